#include "maze/generate.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/procedure_trace.h"
#include "maze/fit.h"
#include "maze/maze_state.h"
#include "maze/random.h"

namespace {
// While carving, each room is one byte: whether it is open, whether the passages to its right
// and below it are, and which of its four neighbour rooms are still free (inside the border and
// closed). The rooms of a large maze then stay in the caches where the grid of 32-bit cells
// would not, which is what sets the speed of the random probes, and a walk reads only the room
// it stands in. Whether a room is open is also one bit apart from the bytes: a probe reads that
// first, and the bits of a large maze stay in the second-level cache where its bytes would not.
constexpr uint8_t Open = 1;
constexpr uint8_t RightOpen = 2;
constexpr uint8_t DownOpen = 4;
constexpr int FreeShift = 3;    // bits 3..6: neighbour i of UnitSteps is free
constexpr uint8_t Ring = 0x80;  // beyond the border: never free, never probed

// The four unit steps, by index: left, right, up, down.
constexpr Step UnitSteps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
constexpr uint8_t FreeBit(int direction) {
    return uint8_t(1u << (FreeShift + direction));
}

// The rooms of a maze of mazeX x mazeY, addressed by their grid position (x, y), both even.
// Room (x, y) is byte (y / 2) * width + x / 2. A ring of Ring bytes around the rooms stands at
// the positions just beyond the border, 0 and mazeX + 1 (likewise for y).
struct RoomCells {
    uint8_t* bytes;
    uint64_t* openBits;  // bit i for byte i
    size_t width;
    int32_t mazeX;
    int32_t mazeY;

    // The offset from a room to its neighbour room in direction i of UnitSteps.
    ptrdiff_t offsets[4];

    void markOpen(const uint8_t* at) const {
        const size_t index = size_t(at - bytes);
        openBits[index >> 6] |= uint64_t(1) << (index & 63);
    }
    bool isOpen(const uint8_t* at) const {
        const size_t index = size_t(at - bytes);
        return openBits[index >> 6] >> (index & 63) & 1;
    }
};

// ISFREE's view of the four neighbours of one room, (x, y): a neighbour is free when the room's
// free bit for it is set. The bits answer the bounds too, so only they are read. They are taken
// from the room's byte once, bit i for direction i of UnitSteps, so that the four answers fold
// back into them.
struct NeighbourRooms {
    static constexpr bool BorderRing = true;
    unsigned freeBits;
    int32_t x;
    int32_t y;
    NeighbourRooms(uint8_t room, int32_t x, int32_t y)
        : freeBits(unsigned(room >> FreeShift) & 15), x(x), y(y) {}
    int32_t operator()(int32_t nx, int32_t ny) const {
        const int direction = nx < x ? 0 : nx > x ? 1 : ny < y ? 2 : 3;
        return (freeBits >> direction & 1) ? 0 : 1;
    }
};

// The rooms' bytes and open bits, kept from one generation to the next (a border drag generates
// at every step) unless they hold far more than the maze needs.
std::vector<uint8_t> RoomMemory;
std::vector<uint64_t> OpenBitMemory;

// Every room closed, each with the free bits of the neighbours inside the border.
RoomCells ClosedRooms(int32_t mazeX, int32_t mazeY) {
    const size_t width = size_t(mazeX - 1) / 2 + 2, height = size_t(mazeY - 1) / 2 + 2;
    ResizeKeepingMemory(RoomMemory, width * height);
    ResizeKeepingMemory(OpenBitMemory, (width * height + 63) / 64);
    uint8_t* bytes = RoomMemory.data();
    std::fill(bytes, bytes + width, Ring);
    std::fill(bytes + (height - 1) * width, bytes + height * width, Ring);
    const uint8_t all = FreeBit(0) | FreeBit(1) | FreeBit(2) | FreeBit(3);
    for (size_t row = 1; row + 1 < height; ++row) {
        uint8_t* line = bytes + row * width;
        const uint8_t vertical =
            uint8_t(all & ~(row == 1 ? FreeBit(2) : 0) & ~(row + 2 == height ? FreeBit(3) : 0));
        std::fill(line + 1, line + width - 1, vertical);
        line[1] &= uint8_t(~FreeBit(0));
        line[width - 2] &= uint8_t(~FreeBit(1));
        line[0] = line[width - 1] = Ring;
    }
    const ptrdiff_t row = ptrdiff_t(width);
    return {bytes, OpenBitMemory.data(), width, mazeX, mazeY, {-1, 1, -row, row}};
}

constexpr int None = 4;

constexpr int UnitStepIndex(Step d) {
    for (int i = 0; i < 4; ++i)
        if (UnitSteps[i].dx == d.dx && UnitSteps[i].dy == d.dy) return i;
    return None;
}

// FirstFree[k][mask]: the UnitSteps index of the first entry of order k whose bit is set in
// mask, or None.
constexpr auto FirstFree = [] {
    std::array<std::array<uint8_t, 16>, 4> table{};
    for (int k = 0; k < 4; ++k)
        for (unsigned mask = 0; mask < 16; ++mask) {
            table[k][mask] = None;
            for (int i = 3; i >= 0; --i)
                if (mask & (1u << UnitStepIndex(DirectionOrders[k][i])))
                    table[k][mask] = uint8_t(UnitStepIndex(DirectionOrders[k][i]));
        }
    return table;
}();

// A probe's room coordinate 2, 4, ..., size - 1 from a draw r: 2 * floor(r * (size - 1) / 2) + 2,
// with the product taken exactly. (size - 1) / 2, the rooms along the axis, is whole for odd
// sizes and worked out once per generation. Small: no axis has more than SmallFactor rooms,
// which is every window of today's screens, and the product needs no more than 64 bits.
template <bool Small>
struct RoomCoordinates {
    uint64_t rooms;
    explicit RoomCoordinates(int32_t size) : rooms(uint64_t(size - 1) / 2) {}
    // The room's index along the axis, 1, 2, ...: its coordinate divided by 2, from the
    // source's next output.
    int32_t index(uint64_t output) const {
        const uint64_t whole = Small ? RandomSource::WholePartOfSmallProduct(output, rooms)
                                     : RandomSource::WholePartOfProduct(output, rooms);
        return static_cast<int32_t>(whole) + 1;
    }
};

// One generation's working state, held in locals so that the hot loop keeps it in registers:
// the rooms, copies of the random source and of the step table written back at the end, and the
// step count.
template <bool Small>
struct Carver {
    RoomCells cells;
    RoomCoordinates<Small> across, down;
    RandomSource rng;
    StepOrder directions;
    int64_t steps = 0;

    // Opens room at: no neighbour of it takes it for free any more.
    void open(uint8_t* at) {
        *at |= Open;
        cells.markOpen(at);
        closeTo(at);
    }
    // The neighbours of room at, which has just opened, no longer take it for free.
    void closeTo(uint8_t* at) const {
        const ptrdiff_t row = ptrdiff_t(cells.width);
        at[-1] &= uint8_t(~FreeBit(1));
        at[1] &= uint8_t(~FreeBit(0));
        at[-row] &= uint8_t(~FreeBit(3));
        at[row] &= uint8_t(~FreeBit(2));
    }

    // Bit i set when ISFREE holds for the room two cells away from (x, y) in direction i of
    // UnitSteps.
    static unsigned freeRooms(int32_t x, int32_t y, uint8_t room) {
        const NeighbourRooms n(room, x, y);
        return unsigned(ISFREE(x - 2, y, n) & 1) | unsigned(ISFREE(x + 2, y, n) & 2) |
               unsigned(ISFREE(x, y - 2, n) & 4) | unsigned(ISFREE(x, y + 2, n) & 8);
    }

    // Walks from the open room (x, y) at, whose step table was just refilled with order,
    // until no neighbour room is free. Each step moves to the first entry of the table whose
    // room is free (FirstFree picks it from ISFREE's answers for all four, which is the same
    // choice as trying the entries in turn), then refills the table. The byte of the room the
    // walk stands in is kept in a register.
    void walk(int32_t x, int32_t y, uint8_t* at, int order) {
        uint8_t room = *at;
        for (;;) {
            const int direction = FirstFree[order][freeRooms(x, y, room)];
            if (direction == None) return;
            const Step d = UnitSteps[direction];
            const ptrdiff_t offset = cells.offsets[direction];
            uint8_t* next = at + offset;
            // The passage belongs to whichever of the two rooms lies to the left of or above
            // it: the next room when the step goes left or up.
            const uint8_t passage = uint8_t(RightOpen << (direction >> 1));
            const uint8_t forNext = offset < 0 ? passage : 0;
            *at |= uint8_t(passage ^ forNext);
            room = uint8_t(*next | Open | forNext);
            *next = room;
            cells.markOpen(next);
            closeTo(next);
            ++steps;
            x += 2 * d.dx;
            y += 2 * d.dy;
            at = next;
            order = RANDOMDIRECTIONS(rng, directions);
        }
    }

    // One probe: two draws pick a room; while no step is made yet it is opened; from an open
    // room, a walk. A walk refills the step table first; from a room with no free neighbour,
    // the common case late in a generation, that refill is all it does, and the room's own byte
    // tells so without a look at its neighbours. True when a step may have been made: after a
    // walk, and after the first probe, which opens a room.
    template <bool First>
    bool probe() {
        const int32_t column = across.index(rng.next());
        const int32_t row = down.index(rng.next());
        uint8_t* at = cells.bytes + size_t(row) * cells.width + size_t(column);
        if constexpr (First) open(at);
        if (!cells.isOpen(at)) return false;
        const int order = RANDOMDIRECTIONS(rng, directions);
        if (!(*at >> FreeShift & 15)) return First;
        walk(2 * column, 2 * row, at, order);
        return true;
    }
};

// Two cells for each of count rooms: bit shift of the room's byte, then the bit above it kept by
// secondMask (1 to keep it, 0 for a pillar).
void WriteRoomCells(int32_t* out, const uint8_t* rooms, int32_t count, int shift,
                    int32_t secondMask) {
    int32_t i = 0;
#if defined(__SSE2__)
    // Sixteen rooms at a time: their bits spread to bytes, then widened to 32 cells.
    const __m128i ones = _mm_set1_epi8(1), seconds = _mm_set1_epi8(char(secondMask));
    const __m128i zero = _mm_setzero_si128(), by = _mm_cvtsi32_si128(shift);
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes =
            _mm_srl_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rooms + i)), by);
        const __m128i first = _mm_and_si128(bytes, ones);
        const __m128i second = _mm_and_si128(_mm_srli_epi16(bytes, 1), seconds);
        int32_t* to = out + 2 * i;
        for (const __m128i pairs :
             {_mm_unpacklo_epi8(first, second), _mm_unpackhi_epi8(first, second)}) {
            const __m128i low = _mm_unpacklo_epi8(pairs, zero),
                          high = _mm_unpackhi_epi8(pairs, zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi16(low, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_unpackhi_epi16(low, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpacklo_epi16(high, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 12), _mm_unpackhi_epi16(high, zero));
            to += 16;
        }
    }
#endif
    for (; i < count; ++i) {
        out[2 * i] = rooms[i] >> shift & 1;
        out[2 * i + 1] = rooms[i] >> (shift + 1) & secondMask;
    }
}

// One grid row y from the rooms, each cell written once: the border, rooms and passages of a
// room row (cell x + 1 is the passage to the right; after the last room, the border), or the
// passages down and the pillars of the row between two room rows.
void WriteRow(int32_t* out, const RoomCells& cells, int32_t y) {
    const int32_t mazeX = cells.mazeX;
    if (y < 2 || y >= cells.mazeY) {
        std::fill(out, out + mazeX + 1, 0);
        return;
    }
    out[0] = 0;
    out[1] = 0;
    // The passage right of the last room and the one below the last room row are never set.
    const uint8_t* rooms = cells.bytes + size_t(y >> 1) * cells.width + 1;
    constexpr int DownShift = std::countr_zero(DownOpen);
    static_assert(RightOpen == Open << 1, "a room's bit and its right passage's are adjacent");
    if (y % 2 == 0)
        WriteRoomCells(out + 2, rooms, (mazeX - 1) / 2, 0, 1);
    else
        WriteRoomCells(out + 2, rooms, (mazeX - 1) / 2, DownShift, 0);
}

// Writes every cell of the grid from the rooms, in one pass in memory order.
void WriteGrid(const RoomCells& cells, CellGrid& grid) {
    for (int32_t y = 0; y <= cells.mazeY; ++y)
        WriteRow(grid.cells.data() + grid.index(0, y), cells, y);
}

// ISFREE's view of the process-wide grid.
struct MazeGridCells {
    static constexpr bool BorderRing = false;
    int32_t mazeX;
    int32_t mazeY;
    int32_t operator()(int32_t x, int32_t y) const { return MazeGrid(x, y); }
};
}  // namespace

void RANDOMDIRECTIONS() {
    ENTER_PROCEDURE("RANDOMDIRECTIONS");
    RANDOMDIRECTIONS(Random, Directions);
}

int32_t ISFREE(int32_t x, int32_t y) {
    return ISFREE(x, y, MazeGridCells{MazeX, MazeY});
}

namespace {
// The probes and walks of one generation from the seeded source, then the grid written from
// the rooms.
template <bool Small>
void Carve() {
    Carver<Small> carver{ClosedRooms(MazeX, MazeY),
                         RoomCoordinates<Small>(MazeX),
                         RoomCoordinates<Small>(MazeY),
                         Random,
                         {}};
    // The end test in integers: with odd sizes (MazeX - 1) * (MazeY - 1) / 4 is whole. Its
    // answer changes only where a step may have been made, so only there is it asked. One place
    // probes after the first, so that the walk is compiled into this loop.
    const int64_t rooms = int64_t(MazeX - 1) / 2 * (int64_t(MazeY - 1) / 2);
    bool ended = carver.template probe<true>() && rooms <= carver.steps + 1;
    while (!ended)
        ended = carver.template probe<false>() && rooms <= carver.steps + 1;

    // What the walks leave behind: the cells, the source's state and the last refill's order
    // (every generation refills at least once, in the first probe).
    WriteGrid(carver.cells, MazeGrid);
    Random = carver.rng;
    Directions = carver.directions.steps();
}
}  // namespace

void GenerateWithSeed(float seed) {
    ENTER_PROCEDURE("GENERATE");
    // With an even size the end test counts rooms no walk can enter and is in general never
    // met; the fit's rule keeps sizes odd. Outside the invariant (sizes changed here, or a grid
    // of other bounds) carving would run off the grid; a matching grid keeps every access in
    // bounds.
    MazeX = OddAtLeastThree(MazeX);
    MazeY = OddAtLeastThree(MazeY);
    if (MazeGrid.boundX != MazeX || MazeGrid.boundY != MazeY) RecreateGrid();
    SeedRandom(seed);

    const int64_t largestAxis = std::max(MazeX - 1, MazeY - 1) / 2;
    if (largestAxis <= int64_t(RandomSource::SmallFactor))
        Carve<true>();
    else
        Carve<false>();
}

void GENERATE() {
    GenerateWithSeed(SeedClock());
}

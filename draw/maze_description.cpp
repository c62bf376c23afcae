// The maze described: its size, the entrance and exit, the way through, its colours and lock.
#include "draw/maze_description.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <new>

#include "maze/maze_state.h"
#include "maze/way_through.h"
#include "settings/colors.h"

namespace {

struct NamedColor {
    int32_t color;  // 0x00BBGGRR
    const char* name;
};

// The sixteen colours of the basic palette, and orange, by the names people use for them.
constexpr NamedColor BasicColors[] = {
    {0x000000, "black"},  {0xFFFFFF, "white"},  {0x808080, "grey"},    {0xC0C0C0, "silver"},
    {0x0000FF, "red"},    {0x000080, "maroon"}, {0x00FF00, "green"},   {0x008000, "dark green"},
    {0xFF0000, "blue"},   {0x800000, "navy"},   {0x00FFFF, "yellow"},  {0x008080, "olive"},
    {0xFFFF00, "cyan"},   {0x808000, "teal"},   {0xFF00FF, "magenta"}, {0x800080, "purple"},
    {0x00A5FF, "orange"},
};

int32_t Channel(int32_t color, int shift) {
    return (color >> shift) & 0xFF;
}

int64_t Distance(int32_t a, int32_t b) {
    int64_t sum = 0;
    for (int shift : {0, 8, 16}) {
        const int64_t d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return sum;
}

std::string Capitalised(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

uint64_t DrawSerial = 0;
// The way through of the maze last drawn, found once per draw when first asked for.
uint64_t WaySerial = 0;
int32_t WayCells = 0;
bool Carved = false;

const NamedColor& NearestColor(int32_t color) {
    const NamedColor* nearest = std::begin(BasicColors);
    for (const NamedColor& named : BasicColors)
        if (Distance(color & 0xFFFFFF, named.color) < Distance(color & 0xFFFFFF, nearest->color))
            nearest = &named;
    return *nearest;
}

}  // namespace

std::string ColorName(int32_t color) {
    return NearestColor(color).name;
}

std::string ColorWords(int32_t color) {
    const NamedColor& nearest = NearestColor(color);
    return (nearest.color == (color & 0xFFFFFF) ? "" : "near ") + std::string(nearest.name);
}

std::string MazeDescription(const MazeFacts& f) {
    const char* lock = f.locked ? "Locked." : "Not locked.";
    if (!f.drawn) return std::string("The maze area is empty. ") + lock;
    const std::string size = std::to_string(f.columns) + " by " + std::to_string(f.rows) +
                             " cells, " + std::to_string(f.cellSize) + " pixels each";
    std::string text;
    if (f.carved) {
        text = "Maze of " + size + ". Entrance at the top left, exit at the bottom right";
        if (f.wayCells > 0)
            text += ", the way through " + std::to_string(f.wayCells) + " cells long";
    } else {
        text = "Grid of " + size + ", all walls, with no way through. Entrance at the top left, " +
               "exit at the bottom right";
    }
    text += ". " + Capitalised(ColorName(f.wallColor)) + " walls on " +
            ColorName(f.backgroundColor) + ". ";
    return text + lock;
}

void MazeDrawn() {
    ++DrawSerial;
}

uint64_t MazeDrawSerial() {
    return DrawSerial;
}

MazeFacts ShownMazeFacts() {
    if (WaySerial != DrawSerial) {
        WaySerial = DrawSerial;
        Carved = std::find(MazeGrid.cells.begin(), MazeGrid.cells.end(), 1) != MazeGrid.cells.end();
        try {
            WayCells = DrawSerial == 0 ? 0 : WayThroughLength(MazeGrid, MazeX, MazeY);
        } catch (const std::bad_alloc&) {
            WayCells = 0;  // the description then leaves the way out
        }
    }
    const bool drawn = DrawSerial != 0;
    return {MazeX,           MazeY,     WallSize, WayCells,      drawn,
            drawn && Carved, WallColor, BGColor,  LockSize != 0, DrawSerial};
}

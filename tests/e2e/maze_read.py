"""Reads a maze back from its picture and checks what a user would see in it: square cells of
one colour each, the markers, the margins, and a perfect maze (every room open, one path
between any two rooms)."""

# The default colours as the screen shows them (R, G, B).
BLUE, YELLOW, GREEN, RED = (0, 0, 255), (255, 255, 0), (0, 255, 0), (255, 0, 0)
TOOLBAR_BAND = 60


def fit(width, height, wall, band=TOOLBAR_BAND):
    """The maze size in cells for a client area of width x height and cells of wall pixels,
    below a toolbar band of band pixels."""
    def one(available):
        n = round(available / wall)  # Python rounds a half to the even neighbour
        if n % 2 == 0:
            n -= 1
        return max(3, n)
    return one(width - 2 * wall), one(height - 2 * wall - band)


def bgr_to_rgb(value):
    """A colour of the settings file (0x00BBGGRR) as (R, G, B)."""
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


class CellError(AssertionError):
    pass


def read_cells(pic, wall, width, height, origin=(0, 0)):
    """The colours of cells (1, 1) to (width, height) of a surface picture whose cell (0, 0)
    starts at origin; grid[y][x] with x and y counted from 1 (index 0 unused)."""
    ox, oy = origin
    grid = [[None] * (width + 1) for _ in range(height + 1)]
    for y in range(1, height + 1):
        for x in range(1, width + 1):
            px, py = ox + x * wall, oy + y * wall
            if px + wall > pic.width or py + wall > pic.height:
                raise CellError(f"cell ({x}, {y}) lies outside the {pic.width} x {pic.height} "
                                "picture")
            colour = pic.uniform(px, py, wall, wall)
            if colour is None:
                raise CellError(f"cell ({x}, {y}) at pixel ({px}, {py}) is not one colour "
                                f"(cell size {wall})")
            grid[y][x] = colour
    return grid


def extent(pic, wall, background):
    """The maze size in cells seen on a surface picture: cells along the top row and down the
    left column until the background shows."""
    def count(step):
        n = 0
        while True:
            x, y = step(n + 1)
            if x + wall > pic.width or y + wall > pic.height:
                return n
            if pic.uniform(x, y, wall, wall) in (None, background):
                return n
            n += 1
    return count(lambda j: (j * wall, wall)), count(lambda i: (wall, i * wall))


def margin_problems(pic, wall, width, height, background):
    """What is wrong with the background around a maze of width x height cells."""
    problems = []
    right, bottom = wall * (width + 1), wall * (height + 1)
    areas = [("left margin", 0, 0, wall, pic.height), ("top margin", 0, 0, pic.width, wall),
             ("area right of the maze", right, 0, pic.width - right, pic.height),
             ("area below the maze", 0, bottom, pic.width, pic.height - bottom)]
    for name, x, y, w, h in areas:
        if w > 0 and h > 0 and pic.uniform(x, y, w, h) != background:
            problems.append(f"{name} ({w} x {h} at ({x}, {y})) is not all {background}")
    return problems


def open_cells(grid, colours):
    """The cells as 1 (open) and 0 (wall), checking the markers; colours has wall, open, start,
    stop as (R, G, B). Raises CellError on a colour that is none of them."""
    height, width = len(grid) - 1, len(grid[1]) - 1
    markers = {(2, 1): ("entrance", colours["start"]),
               (width - 1, height): ("exit", colours["stop"])}
    cells = {}
    for y in range(1, height + 1):
        for x in range(1, width + 1):
            colour = grid[y][x]
            if (x, y) in markers:
                name, want = markers[(x, y)]
                if colour != want:
                    raise CellError(f"{name} ({x}, {y}) is {colour}, not {want}")
                cells[(x, y)] = 0
            elif colour == colours["open"]:
                cells[(x, y)] = 1
            elif colour == colours["wall"]:
                cells[(x, y)] = 0
            else:
                raise CellError(f"cell ({x}, {y}) is {colour}: neither wall nor open colour")
    return cells


def tree_problems(cells, width, height):
    """What keeps the open cells from being a perfect maze of width x height cells."""
    problems = []
    rooms = [(x, y) for y in range(2, height, 2) for x in range(2, width, 2)]
    for (x, y), value in cells.items():
        border = x in (1, width) or y in (1, height)
        pillar = x % 2 == 1 and y % 2 == 1
        if (border or pillar) and value:
            problems.append(f"{'border' if border else 'pillar'} cell ({x}, {y}) is open")
        if x % 2 == 0 and y % 2 == 0 and not value:
            problems.append(f"room ({x}, {y}) is closed")
    passages = sum(v for (x, y), v in cells.items() if (x + y) % 2 == 1)
    if passages != len(rooms) - 1:
        problems.append(f"{passages} open passages for {len(rooms)} rooms (a tree has "
                        f"{len(rooms) - 1})")
    reached, todo = {(2, 2)}, [(2, 2)]
    while todo:
        x, y = todo.pop()
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            room = (x + 2 * dx, y + 2 * dy)
            if cells.get((x + dx, y + dy)) == 1 and room not in reached:
                reached.add(room)
                todo.append(room)
    if len(reached) != len(rooms):
        problems.append(f"{len(reached)} of {len(rooms)} rooms reachable from (2, 2)")
    return problems[:10]

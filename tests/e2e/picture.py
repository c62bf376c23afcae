"""RGB pictures read from the screen, the clipboard or a printed page, as plain bytes."""

import subprocess

CONVERT = "/usr/bin/convert"  # /usr/local/bin/convert may be a stand-in
IMPORT = "/usr/bin/import"


class Picture:
    """width x height pixels, 3 bytes (R, G, B) each, rows top to bottom."""

    def __init__(self, width, height, data):
        if len(data) != width * height * 3:
            raise ValueError(f"{len(data)} bytes for a {width} x {height} picture")
        self.width, self.height, self.data = width, height, bytes(data)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def row(self, y, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        start = (y * self.width + x0) * 3
        return self.data[start:start + (x1 - x0) * 3]

    def crop(self, x, y, w, h):
        if x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            raise ValueError(f"crop {w}x{h}+{x}+{y} outside {self.width}x{self.height}")
        return Picture(w, h, b"".join(self.row(yy, x, x + w) for yy in range(y, y + h)))

    def uniform(self, x, y, w, h):
        """The one colour of the rectangle, or None when it holds more than one."""
        colour = self.pixel(x, y)
        line = bytes(colour) * w
        if all(self.row(yy, x, x + w) == line for yy in range(y, y + h)):
            return colour
        return None

    def __eq__(self, other):
        return (isinstance(other, Picture) and (self.width, self.height, self.data) ==
                (other.width, other.height, other.data))

    def first_difference(self, other):
        """The first pixel where two pictures of one size differ, as text, or None."""
        if (self.width, self.height) != (other.width, other.height):
            return f"sizes {self.width}x{self.height} and {other.width}x{other.height}"
        for y in range(self.height):
            if self.row(y) != other.row(y):
                for x in range(self.width):
                    if self.pixel(x, y) != other.pixel(x, y):
                        return f"pixel ({x}, {y}): {self.pixel(x, y)} vs {other.pixel(x, y)}"
        return None

    def save_png(self, path):
        header = f"P6\n{self.width} {self.height}\n255\n".encode()
        subprocess.run([CONVERT, "ppm:-", path], input=header + self.data, check=True,
                       timeout=30)


def parse_ppm(data):
    """A binary PPM (P6, maxval 255) as a Picture."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return Picture(width, height, data[pos + 1:pos + 1 + width * height * 3])


def decode(data, kind=""):
    """Decodes image bytes (PNG, BMP, ...; kind is an ImageMagick format prefix) to a Picture."""
    source = f"{kind}:-" if kind else "-"
    out = subprocess.run([CONVERT, source, "-depth", "8", "-alpha", "off", "ppm:-"], input=data,
                         capture_output=True, check=True, timeout=30).stdout
    return parse_ppm(out)


def grab(env, x, y, w, h):
    """The screen rectangle w x h at (x, y) of the display in env."""
    out = subprocess.run([IMPORT, "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                          "-depth", "8", "ppm:-"], env=env, capture_output=True, check=True,
                         timeout=30).stdout
    return parse_ppm(out)

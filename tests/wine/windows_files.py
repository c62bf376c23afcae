"""Reads what the Windows packages leave: the icon groups of an executable (the first is the one
the shell shows for it) and the target and icon of a shell link (.lnk) file."""

import struct

RT_GROUP_ICON = 14


def _sections(data):
    """(virtual address, virtual size, file offset) of each section of a PE file, and the
    resource directory's RVA."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    sections = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(count)]
    return [(va, max(vsize, raw), offset) for vsize, va, raw, offset in sections], resource_rva


def icon_groups(path):
    """Names (or numbers) of an executable's icon groups in resource directory order."""
    with open(path, "rb") as f:
        data = f.read()
    sections, rva = _sections(data)
    base = next(offset + rva - va for va, size, offset in sections if va <= rva < va + size)

    def entries(directory):
        named, numbered = struct.unpack_from("<12xHH", data, base + directory)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            yield name, target

    def name_of(name):
        if not name & 0x80000000:
            return name
        at = base + (name & 0x7FFFFFFF)
        length = struct.unpack_from("<H", data, at)[0]
        return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")

    groups = next((t for n, t in entries(0) if n == RT_GROUP_ICON), None)
    if groups is None:
        return []
    return [name_of(n) for n, _ in entries(groups & 0x7FFFFFFF)]


def shell_link(path):
    """(target path, icon location, icon index) of a .lnk file."""
    with open(path, "rb") as f:
        data = f.read()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError("not a shell link")
    flags, icon_index = struct.unpack_from("<I", data, 0x14)[0], struct.unpack_from(
        "<i", data, 0x38)[0]
    at = 0x4C
    if flags & 0x01:  # item id list
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x02:  # link info, with the target's local path
        size, _, info_flags, _, base_path = struct.unpack_from("<IIIII", data, at)
        if info_flags & 1:
            end = data.index(b"\0", at + base_path)
            target = data[at + base_path:end].decode("latin-1")
        at += size
    strings = []
    for bit in (0x04, 0x08, 0x10, 0x20, 0x40):  # name, relative path, folder, arguments, icon
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            unicode = flags & 0x80
            width = 2 if unicode else 1
            raw = data[at + 2:at + 2 + count * width]
            strings.append((bit, raw.decode("utf-16-le" if unicode else "latin-1")))
            at += 2 + count * width
    icon = dict(strings).get(0x40)
    return target, icon and icon.rstrip("\0"), icon_index

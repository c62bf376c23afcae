#!/usr/bin/env python3
"""The order of a Windows save's file calls, seen in Wine's relay trace of a program that saves
once (replace_once.exe): the new file is written, flushed to the disk, and only then renamed to
its complete name and then over the settings file; after that rename it is flushed once more, as a
write-through move would be. Each call counted is one the program's own code made (its return
address lies in the program) on the handle of the new file.

    replace_order.py REPLACE_ONCE.EXE
"""

import os
import re
import subprocess
import sys
import tempfile

CALL = re.compile(r"^[0-9a-f]+:Call (?:KERNEL32|KERNELBASE)\.(\w+)\((.*)\) ret=([0-9a-f]+)$")
RET = re.compile(r"^[0-9a-f]+:Ret  (?:KERNEL32|KERNELBASE)\.(\w+)\(\) retval=([0-9a-f]+) "
                 r"ret=([0-9a-f]+)$")
WATCHED = ("CreateFileW", "WriteFile", "FlushFileBuffers", "SetFileInformationByHandle")
RENAME_CLASSES = (3, 22)  # FileRenameInfo, FileRenameInfoEx
IMAGE = re.compile(r"^14[0-9a-f]{7}$")  # the program's own code (image base 0x140000000)


def calls(trace):
    """(name, arguments, result) of each watched call the program's own code made, in order."""
    found, pending = [], {}
    for line in trace.splitlines():
        call = CALL.match(line)
        if call and call[1] in WATCHED and IMAGE.match(call[3]):
            pending[call[1]] = call[2]
            continue
        ret = RET.match(line)
        if ret and ret[1] in pending and IMAGE.match(ret[3]):
            found.append((ret[1], pending.pop(ret[1]), int(ret[2], 16)))
    return found


def steps(found):
    """The save's steps on its new file's handle: write, flush, rename (successful calls)."""
    handle, order = None, []
    for name, args, result in found:
        first = args.split(",")[0]
        if name == "CreateFileW" and ".tmp\"" in args and result != 0xFFFFFFFFFFFFFFFF:
            handle = result
        elif handle is not None and int(first, 16) == handle and result:
            if name == "WriteFile":
                order.append("write")
            elif name == "FlushFileBuffers":
                order.append("flush")
            elif name == "SetFileInformationByHandle" and int(args.split(",")[1], 16) in \
                    RENAME_CLASSES:
                order.append("rename")
    return order


def collapse(order):
    """Each run of writes as one: ["write", "write", "flush"] gives ["write", "flush"]."""
    return [step for i, step in enumerate(order)
            if step != "write" or i == 0 or order[i - 1] != "write"]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="tarnel-order-") as folder:
        target = "Z:" + os.path.join(folder, "tarnel.ini").replace("/", "\\")
        with open(os.path.join(folder, "tarnel.ini"), "w") as f:
            f.write("[All]\r\nWallSize= 12\r\n")
        env = dict(os.environ, WINEDEBUG="+relay")
        run = subprocess.run(["wine", sys.argv[1], target], env=env, capture_output=True,
                             text=True, errors="replace", timeout=120)
        with open(os.path.join(folder, "tarnel.ini")) as f:
            saved = f.read()
    if run.returncode != 0 or "WallSize= 17" not in saved:
        print(f"replace_order: the save failed (exit code {run.returncode})", file=sys.stderr)
        return 1
    order = collapse(steps(calls(run.stderr)))
    # Renamed to its complete name, then over the settings file.
    expected = ["write", "flush", "rename", "rename", "flush"]
    print(f"replace_order: the new file's steps: {order}")
    if order != expected:
        print(f"replace_order: expected {expected}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

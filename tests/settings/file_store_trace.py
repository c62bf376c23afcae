#!/usr/bin/env python3
"""A save of the settings file seen from outside, through strace.

Durability: the new file is flushed to the disk after its last write and before it is renamed
into place, and its folder is flushed after the rename, so that a power cut leaves the old file
or the new one, never an empty or missing one. An access control list the file system refuses
to copy: the new file grants no one more than the old one did. A new file made without a name
that cannot be named: the save goes on under a name.

    file_store_trace.py --tool build/tests/settings/replace_file
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

NAME = "tarnel.ini"
OLD = "[All]\nWallSize= 12\n"
NEW = "[All]\nWallSize= 17\n"
TOOL = None
# A call as strace -y writes it: name(arguments) = result, each descriptor as N</its/path>.
CALL = re.compile(r"^(?:\d+\s+)?(\w+)\((.*)\)\s+=\s+(-?\d+)")
DESCRIPTOR = re.compile(r"(\d+)<(.*?)>")


def traced_save(folder, *strace_options):
    """Runs one save of folder/NAME under strace; the calls made, as (name, arguments, result)."""
    log = os.path.join(folder, "..", "trace")
    subprocess.run(["strace", "-f", "-y", "-qq", "-s", "256", "-o", log, *strace_options,
                    TOOL, os.path.join(folder, NAME), NEW], check=True, timeout=60)
    with open(log) as f:
        return [m.groups() for m in map(CALL.match, f) if m]


def descriptor(arguments):
    """The first descriptor among a call's arguments: (number, path)."""
    m = DESCRIPTOR.search(arguments)
    return (m.group(1), m.group(2)) if m else (None, None)


def renamed_to(arguments):
    """The name a rename call gives: its last quoted argument."""
    names = re.findall(r'"((?:[^"\\]|\\.)*)"', arguments)
    return names[-1] if names else None


class Durability(unittest.TestCase):
    """The order on the disk: write, flush the new file, rename it into place, flush the folder."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tarnel-trace-")
        self.addCleanup(shutil.rmtree, self.root)
        self.folder = os.path.realpath(os.path.join(self.root, "place"))
        os.mkdir(self.folder)
        with open(os.path.join(self.folder, NAME), "w") as f:
            f.write(OLD)

    def test_new_file_flushed_before_rename_and_folder_after(self):
        calls = traced_save(self.folder, "-e",
                            "trace=write,fsync,fdatasync,link,linkat,rename,renameat,renameat2")
        with open(os.path.join(self.folder, NAME)) as f:
            self.assertEqual(f.read(), NEW)
        writes = [i for i, (name, args, _) in enumerate(calls)
                  if name == "write" and NEW.encode("unicode_escape").decode() in args]
        self.assertEqual(len(writes), 1, f"one write of the new text: {calls}")
        new_fd, new_path = descriptor(calls[writes[0]][1])
        self.assertTrue(new_path.startswith(self.folder + "/"), new_path)
        renames = [i for i, (name, args, result) in enumerate(calls)
                   if name.startswith("rename") and result == "0" and renamed_to(args) == NAME]
        self.assertEqual(len(renames), 1, f"one rename into place: {calls}")
        rename = renames[0]
        flushes = [i for i, (name, args, result) in enumerate(calls)
                   if name in ("fsync", "fdatasync") and result == "0"]
        file_flushes = [i for i in flushes if descriptor(calls[i][1])[0] == new_fd and
                        descriptor(calls[i][1])[1].startswith(self.folder + "/")]
        self.assertTrue(any(writes[-1] < i < rename for i in file_flushes),
                        f"the new file flushed after its last write, before the rename: {calls}")
        folder_flushes = [i for i in flushes if descriptor(calls[i][1])[1] == self.folder]
        self.assertTrue(any(i > rename for i in folder_flushes),
                        f"the folder flushed after the rename: {calls}")


class UnnamedFileNotNamed(unittest.TestCase):
    """Where the new file, made without a name, cannot be given one (an ordinary user without
    /proc on an older kernel: every link of it fails), the save writes it again under a name
    from the start, and leaves nothing else behind."""

    def test_saved_all_the_same(self):
        root = tempfile.mkdtemp(prefix="tarnel-trace-")
        self.addCleanup(shutil.rmtree, root)
        folder = os.path.join(root, "place")
        os.mkdir(folder)
        with open(os.path.join(folder, NAME), "w") as f:
            f.write(OLD)
        traced_save(folder, "-e", "trace=linkat", "-e", "inject=linkat:error=ENOENT")
        with open(os.path.join(folder, NAME)) as f:
            self.assertEqual(f.read(), NEW)
        self.assertEqual(os.listdir(folder), [NAME])


def access_list(path):
    """The access control list of path, one entry a line, without comments."""
    return subprocess.run(["getfacl", "-c", "-p", "-E", path], check=True, capture_output=True,
                          text=True).stdout.split()


class AccessListRefused(unittest.TestCase):
    """Where the file system refuses the old file's access list on the new file (each set of an
    extended attribute fails, as on a file system without them), the new file still grants no
    one more than the old one did: not the mask to the owning group."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tarnel-trace-")
        self.addCleanup(shutil.rmtree, self.root)
        self.folder = os.path.join(self.root, "place")
        os.mkdir(self.folder)
        self.path = os.path.join(self.folder, NAME)
        with open(self.path, "w") as f:
            f.write(OLD)
        made = subprocess.run(["setfacl", "--set", "u::rw-,u:1:rw-,g::---,m::rw-,o::---",
                               self.path], capture_output=True, text=True)
        if made.returncode != 0:
            self.skipTest(f"the file system of {self.folder} takes no access lists: "
                          f"{made.stderr.strip()}")

    def test_no_one_gains_access(self):
        traced_save(self.folder, "-e", "trace=fsetxattr",
                    "-e", "inject=fsetxattr:error=EOPNOTSUPP")
        with open(self.path) as f:
            self.assertEqual(f.read(), NEW)
        # The owner keeps its access; the group had none (its entry under the mask), nor
        # anyone else; user 1's entry could not be given.
        self.assertEqual(access_list(self.path), ["user::rw-", "group::---", "other::---"])


def main():
    global TOOL
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    args, rest = parser.parse_known_args()
    TOOL = os.path.abspath(args.tool)
    missing = [t for t in ("strace", "getfacl", "setfacl") if not shutil.which(t)]
    if missing:
        print(f"file_store_trace: missing tools {missing} (Debian packages strace, acl)",
              file=sys.stderr)
        return 1
    result = unittest.main(argv=[sys.argv[0], "-v", *rest], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())

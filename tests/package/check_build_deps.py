#!/usr/bin/env python3
"""Holds a package build to its declared build dependencies without a fresh root: the packages
allowed are the essential ones, build-essential and debian/control's Build-Depends with
everything they depend on (among the installed packages).

  check_build_deps.py path-dir SOURCE_DIR DIR
      fills DIR with links to the programs those packages install, for a PATH that finds no
      other program (a test calling a program of an undeclared package fails);
  check_build_deps.py files SOURCE_DIR BUILD_DIR
      checks every header the compiler read, every tool and library the build ran or linked
      (from the Ninja build's records) against them.
"""
import os
import re
import subprocess
import sys


def declared_build_deps(source_dir):
    """The package names of Build-Depends, alternatives included, versions and profiles dropped."""
    with open(os.path.join(source_dir, "debian", "control"), encoding="utf-8") as control:
        text = control.read().split("\n\n")[0]
    field = re.search(r"^Build-Depends:(.*(?:\n[ \t].*)*)", text, re.M).group(1)
    names = set()
    for entry in field.replace("|", ",").split(","):
        entry = re.sub(r"\(.*?\)|<.*?>|\[.*?\]", "", entry).strip()
        if entry:
            names.add(entry.split(":")[0])
    return names


def installed_packages():
    """name -> (depended-on names, provided names, essential) for every installed package."""
    fmt = "${Package}\t${Status}\t${Essential}\t${Pre-Depends}, ${Depends}\t${Provides}\n"
    out = subprocess.run(["dpkg-query", "-W", "-f", fmt], check=True, capture_output=True,
                         text=True).stdout
    packages = {}
    for line in out.splitlines():
        name, status, essential, depends, provides = line.split("\t")
        if not status.endswith(" installed"):
            continue
        packages[name] = (package_names(depends), package_names(provides), essential == "yes")
    return packages


def package_names(field):
    return {re.sub(r"\(.*?\)", "", alt).strip().split(":")[0]
            for entry in field.split(",") for alt in entry.split("|") if alt.strip()}


def allowed_packages(source_dir):
    packages = installed_packages()
    providers = {}
    for name, (_, provides, _) in packages.items():
        for virtual in provides | {name}:
            providers.setdefault(virtual, set()).add(name)
    wanted = declared_build_deps(source_dir) | {"build-essential"}
    wanted |= {name for name, (_, _, essential) in packages.items() if essential}
    allowed, todo = set(), list(wanted)
    while todo:
        for name in providers.get(todo.pop(), ()):
            if name not in allowed:
                allowed.add(name)
                todo.extend(packages[name][0])
    return allowed


def file_owners():
    """path -> the installed package that holds it, from dpkg's file lists."""
    info = "/var/lib/dpkg/info"
    owners = {}
    for list_name in os.listdir(info):
        if list_name.endswith(".list"):
            with open(os.path.join(info, list_name), encoding="utf-8", errors="replace") as f:
                name = list_name[:-len(".list")].split(":")[0]
                owners.update((line.rstrip("\n"), name) for line in f)
    return owners


def owner(path, owners):
    """The package holding the path; as dpkg may list it under its merged-/usr spelling, and a
    link no package holds (an alternative such as c++) under the file it leads to."""
    for p in dict.fromkeys((path, os.path.realpath(path))):
        for spelling in (p, re.sub(r"^/usr/(lib|bin|sbin)/", r"/\1/", p)):
            if spelling in owners:
                return owners[spelling]
    return None


def used_files(build_dir):
    """Files outside the source and build tree that the build read, ran or linked."""
    ninja = ["ninja", "-C", build_dir, "-t"]
    deps = subprocess.run(ninja + ["deps"], check=True, capture_output=True, text=True).stdout
    commands = subprocess.run(ninja + ["commands"], check=True, capture_output=True, text=True).stdout
    paths = {line.strip() for line in deps.splitlines() if line.startswith("    /")}
    paths |= set(re.findall(r"(?<![\w=/.-])(/usr/[^\s:;'\"]+)", commands))
    return {os.path.normpath(p) for p in paths if p.startswith("/usr/") and os.path.isfile(p)}


def check_files(source_dir, build_dir):
    allowed, owners = allowed_packages(source_dir), file_owners()
    files = used_files(build_dir)
    bad = [f"{path} ({owner(path, owners) or 'no package'})" for path in sorted(files)
           if owner(path, owners) not in allowed]
    if bad:
        print("FAIL: the build used files of packages debian/control does not bring in:\n  "
              + "\n  ".join(bad), file=sys.stderr)
        return 1
    print(f"ok: the {len(files)} system files the build used all come from its build dependencies")
    return 0


def fill_path_dir(source_dir, target):
    allowed, owners = allowed_packages(source_dir), file_owners()
    os.makedirs(target, exist_ok=True)
    for folder in ("/usr/bin", "/usr/sbin", "/bin", "/sbin"):
        for name in sorted(os.listdir(folder)):
            path, link = os.path.join(folder, name), os.path.join(target, name)
            if (os.path.isfile(path) and os.access(path, os.X_OK) and not os.path.lexists(link)
                    and owner(path, owners) in allowed):
                os.symlink(path, link)
    return 0


if __name__ == "__main__":
    mode, source, folder = sys.argv[1:4]
    sys.exit(check_files(source, folder) if mode == "files" else fill_path_dir(source, folder))

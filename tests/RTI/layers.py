#!/usr/bin/env python3
"""Fails when an include of libsrc/RTI goes against the layering written in libsrc/RTI/LAYERS: a file includes a
header of a folder above its own, or of a folder the layering does not name, and the include is not in the list of
known upward includes; or an entry of that list no longer stands in the code (the list only shrinks). Each fault is
reported as FILE:LINE with the include and the rule. With --count it prints the number of upward includes, listed
ones among them, and the pairs of folders that include each other both ways.

    layers.py [--count] SOURCE
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')
FOLDER_LIST = re.compile(r"set\(QOR_RTI_FOLDERS([^)]*)\)")


class Layering:
    """The folders bottom first, and the listed upward includes as (file, header) with their line in LAYERS."""

    def __init__(self, path):
        self.path = path
        self.rank = {}
        self.exceptions = {}
        self.errors = []
        with open(path) as f:
            for number, line in enumerate(f, 1):
                words = line.split("#", 1)[0].split()
                if not words:
                    continue
                if words[0] == "except":
                    if len(words) != 3:
                        self.errors.append("%s:%d: an exception is 'except FILE HEADER'" % (path, number))
                    elif (words[1], words[2]) in self.exceptions:
                        self.errors.append("%s:%d: %s %s is listed twice" % (path, number, words[1], words[2]))
                    else:
                        self.exceptions[(words[1], words[2])] = number
                elif words[0] == "layer" and len(words) == 2:
                    if words[1] in self.rank:
                        self.errors.append("%s:%d: the folder %s has a layer already" % (path, number, words[1]))
                    self.rank[words[1]] = len(self.rank)
                else:
                    self.errors.append("%s:%d: neither 'layer FOLDER' nor 'except FILE HEADER'" % (path, number))


def search_folders(source):
    """The engine's include folders in the order the compiler searches them (cmake/QorTargets.cmake)."""
    with open(os.path.join(source, "cmake", "QorTargets.cmake")) as f:
        found = FOLDER_LIST.search(f.read())
    return found.group(1).split() if found else []


def engine_files(engine):
    for directory, folders, names in os.walk(engine):
        folders.sort()
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(directory, name), engine)


def resolve(engine, search, including, header):
    """The file of the engine a quoted or bracketed include names, as the compiler finds it: beside the including
    file, then along the engine's include folders; None for a header from outside the engine."""
    for directory in [os.path.dirname(including)] + search:
        candidate = os.path.normpath(os.path.join(directory, header))
        if os.path.isfile(os.path.join(engine, candidate)) and not candidate.startswith(".."):
            return candidate
    return None


def top_folder(relative):
    return relative.split("/", 1)[0]


def check(source, layers_path=None):
    """Returns (faults, upward includes as (file, line, header, its folder), two-way folder pairs)."""
    engine = os.path.join(source, "libsrc", "RTI")
    layering = Layering(layers_path or os.path.join(engine, "LAYERS"))
    faults = list(layering.errors)
    search = search_folders(source)
    if not search:
        faults.append("cmake/QorTargets.cmake: no QOR_RTI_FOLDERS list to resolve includes along")
    upward = []
    seen = set()
    pairs = set()
    for relative in engine_files(engine):
        own = top_folder(relative)
        if "/" not in relative:
            continue  # the top folder holds no sources (its CMakeLists.txt refuses them)
        if own not in layering.rank:
            faults.append("libsrc/RTI/%s: the folder %s has no layer in LAYERS" % (relative, own))
            continue
        with open(os.path.join(engine, relative), errors="replace") as f:
            for number, line in enumerate(f, 1):
                found = INCLUDE.match(line)
                if not found:
                    continue
                target = resolve(engine, search, relative, found.group(1))
                if target is None or "/" not in target:
                    continue
                folder = top_folder(target)
                if folder == own:
                    continue
                pairs.add((own, folder))
                if folder not in layering.rank:
                    faults.append("libsrc/RTI/%s:%d: includes %s of the folder %s, which has no layer in LAYERS" %
                                  (relative, number, found.group(1), folder))
                    continue
                if layering.rank[folder] < layering.rank[own]:
                    continue
                upward.append((relative, number, found.group(1), folder))
                key = (relative, found.group(1))
                seen.add(key)
                if key not in layering.exceptions:
                    faults.append("libsrc/RTI/%s:%d: includes %s of %s, which is not below %s: a folder includes "
                                  "only folders below it (a lower one reaches an upper one through an interface it "
                                  "declares)" % (relative, number, found.group(1), folder, own))
    for key, number in sorted(layering.exceptions.items(), key=lambda item: item[1]):
        if key not in seen:
            faults.append("%s:%d: %s no longer includes %s upward: remove the exception" %
                          (layering.path, number, key[0], key[1]))
    two_way = sorted((a, b) for (a, b) in pairs if a < b and (b, a) in pairs)
    return faults, upward, two_way


def main(arguments):
    count = "--count" in arguments
    arguments = [a for a in arguments if a != "--count"]
    if len(arguments) != 1:
        print(__doc__.strip())
        return 2
    faults, upward, two_way = check(arguments[0])
    if count:
        print("%d upward includes; %d pairs of folders include each other: %s" %
              (len(upward), len(two_way), " ".join("%s/%s" % pair for pair in two_way)))
    for fault in faults:
        print(fault)
    if faults:
        print("%d layering faults" % len(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

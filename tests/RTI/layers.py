#!/usr/bin/env python3
"""Fails when an include of libsrc/RTI goes against the layering written in libsrc/RTI/LAYERS: a file includes a
header of a folder above its own, or of a folder the layering does not name, and the include is not in the list of
known upward includes; or an entry of that list no longer stands in the code (the list only shrinks). Each fault is
reported as FILE:LINE with the include and the rule. With --count it prints the number of upward includes, listed
ones among them, and the pairs of folders that include each other both ways.

It also draws the tree's structure: a component is a header with its source (name.h and name.cpp), and a circle is a
set of components that reach each other through includes. A circle through more than one folder fails unless LAYERS
lists it ('circle FOLDER FOLDER ...', its folders); a listed circle that no longer stands as listed fails too, so the
list only shrinks. With --drawing it prints the folder graph (each folder's includes of the others, upward ones
marked) and the circles.

    layers.py [--count] [--drawing] SOURCE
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
        self.circles = {}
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
                elif words[0] == "circle" and len(words) >= 3:
                    folders = tuple(sorted(set(words[1:])))
                    if folders in self.circles:
                        self.errors.append("%s:%d: the circle %s is listed twice" % (path, number, " ".join(folders)))
                    else:
                        self.circles[folders] = number
                elif words[0] == "layer" and len(words) == 2:
                    if words[1] in self.rank:
                        self.errors.append("%s:%d: the folder %s has a layer already" % (path, number, words[1]))
                    self.rank[words[1]] = len(self.rank)
                else:
                    self.errors.append("%s:%d: neither 'layer FOLDER', 'except FILE HEADER' nor 'circle FOLDER "
                                       "FOLDER ...'" % (path, number))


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


def component(relative):
    return os.path.splitext(relative)[0]


def circles_of(edges):
    """The strongly connected sets of a graph {node: set of nodes} with more than one node, each sorted, found
    without recursion (Tarjan)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for root in sorted(edges):
        if root in index:
            continue
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = len(index)
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(edges.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    found.append(sorted(members))
    return sorted(found)


class Drawing:
    """The tree's structure: the folder graph with its include counts, and the circles of components."""

    def __init__(self):
        self.folder_edges = {}
        self.component_edges = {}

    def add(self, including, target):
        pair = (top_folder(including), top_folder(target))
        if pair[0] != pair[1]:
            self.folder_edges[pair] = self.folder_edges.get(pair, 0) + 1
        a, b = component(including), component(target)
        if a != b:
            self.component_edges.setdefault(a, set()).add(b)

    def circles(self):
        """The circles through more than one folder, as (their folders, their components)."""
        result = []
        for members in circles_of(self.component_edges):
            folders = tuple(sorted(set(top_folder(m) for m in members)))
            if len(folders) > 1:
                result.append((folders, members))
        return result

    def folder_circles(self):
        edges = {}
        for (a, b) in self.folder_edges:
            edges.setdefault(a, set()).add(b)
        return circles_of(edges)

    def print(self, rank, out=sys.stdout):
        out.write("folder graph (including -> included: includes; ^ marks an upward edge):\n")
        for folder in sorted(set(a for a, _ in self.folder_edges), key=lambda f: (rank.get(f, len(rank)), f)):
            targets = sorted((b for a, b in self.folder_edges if a == folder), key=lambda f: (rank.get(f, -1), f))
            out.write("  %s -> %s\n" % (folder, " ".join(
                "%s%s:%d" % ("^" if rank.get(b, len(rank)) >= rank.get(folder, len(rank)) else "", b,
                             self.folder_edges[(folder, b)]) for b in targets)))
        folder_circles = self.folder_circles()
        out.write("%d circles of folders%s\n" % (len(folder_circles), "".join(
            "\n  " + " ".join(c) for c in folder_circles)))
        circles = self.circles()
        out.write("%d circles of components through more than one folder%s\n" % (len(circles), "".join(
            "\n  %d components in %s" % (len(members), " ".join(folders)) for folders, members in circles)))


def check(source, layers_path=None, drawing=None):
    """Returns (faults, upward includes as (file, line, header, its folder), two-way folder pairs). The includes are
    also drawn into the drawing given."""
    drawing = drawing if drawing is not None else Drawing()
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
                drawing.add(relative, target)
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
    standing = set()
    for folders, members in drawing.circles():
        standing.add(folders)
        if folders not in layering.circles:
            faults.append("libsrc/RTI: a circle of %d components through %s (%s ...), which LAYERS does not list: "
                          "a circle through more than one folder is broken by an interface the lower folder "
                          "declares" % (len(members), " ".join(folders), " ".join(members[:4])))
    for folders, number in sorted(layering.circles.items(), key=lambda item: item[1]):
        if folders not in standing:
            faults.append("%s:%d: no circle goes through exactly %s any more: list the circles that stand" %
                          (layering.path, number, " ".join(folders)))
    two_way = sorted((a, b) for (a, b) in pairs if a < b and (b, a) in pairs)
    return faults, upward, two_way


def main(arguments):
    count = "--count" in arguments
    draw = "--drawing" in arguments
    arguments = [a for a in arguments if a not in ("--count", "--drawing")]
    if len(arguments) != 1:
        print(__doc__.strip())
        return 2
    drawing = Drawing()
    faults, upward, two_way = check(arguments[0], drawing=drawing)
    if draw:
        drawing.print(Layering(os.path.join(arguments[0], "libsrc", "RTI", "LAYERS")).rank)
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

#!/usr/bin/env python3
"""Writes a valid IEEE 1516-2010 FOM module of N classes for measuring how object model reading scales.

Usage: largeFom.py CLASSES OUT.xml [--fanout K]

Four in five classes are object classes, the rest interaction classes; each class has one attribute or
parameter, and the classes form trees of K children per class (8 by default), as large models do.
"""
import sys


def tree(out, kind, member, count, fanout, prefix, indent):
    # Class i's parent is (i - 1) // fanout: written depth first so that every class closes inside its parent.
    children = [[] for _ in range(count)]
    for i in range(1, count):
        children[(i - 1) // fanout].append(i)
    stack = [(0, 0, False)]
    while stack:
        i, depth, closing = stack.pop()
        pad = " " * (indent + depth)
        if closing:
            out.write(pad + "</%s>\n" % kind)
            continue
        out.write(pad + "<%s>\n" % kind)
        out.write(pad + "  <name>%s%d</name>\n" % (prefix, i))
        out.write(pad + "  <sharing>PublishSubscribe</sharing>\n")
        if kind == "interactionClass":
            out.write(pad + "  <transportation>HLAreliable</transportation>\n  %s<order>Receive</order>\n" % pad)
        out.write(pad + "  <%s>\n" % member)
        out.write(pad + "    <name>%s%dv</name>\n" % (prefix.lower(), i))
        out.write(pad + "    <dataType>HLAinteger32BE</dataType>\n")
        if member == "attribute":
            out.write(pad + "    <transportation>HLAreliable</transportation>\n")
            out.write(pad + "    <order>Receive</order>\n")
        out.write(pad + "  </%s>\n" % member)
        stack.append((i, depth, True))
        for c in reversed(children[i]):
            stack.append((c, depth + 1, False))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    count = int(sys.argv[1])
    fanout = int(sys.argv[sys.argv.index("--fanout") + 1]) if "--fanout" in sys.argv else 8
    objects = max(1, count * 4 // 5)
    interactions = max(1, count - objects)
    with open(sys.argv[2], "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        out.write('<objectModel xmlns="http://standards.ieee.org/IEEE1516-2010">\n')
        out.write("  <modelIdentification>\n    <name>Large%d</name>\n  </modelIdentification>\n" % count)
        out.write("  <objects>\n    <objectClass>\n      <name>HLAobjectRoot</name>\n")
        tree(out, "objectClass", "attribute", objects, fanout, "O", 6)
        out.write("    </objectClass>\n  </objects>\n")
        out.write("  <interactions>\n    <interactionClass>\n      <name>HLAinteractionRoot</name>\n")
        tree(out, "interactionClass", "parameter", interactions, fanout, "I", 6)
        out.write("    </interactionClass>\n  </interactions>\n")
        out.write("</objectModel>\n")


if __name__ == "__main__":
    main()

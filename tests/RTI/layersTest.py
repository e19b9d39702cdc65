#!/usr/bin/env python3
"""The layering check on small trees: it names a new upward include by file and line, accepts a listed one, names a
listed one that no longer stands, a folder without a layer, and resolves an include as the compiler does (beside the
including file first, then along the search path); it names a circle of components through more than one folder that
LAYERS does not list, and a listed one that no longer stands, and draws the folder graph. Ends with "N passed, N
failed".

    layersTest.py
"""
import io
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layers  # noqa: E402

LAYERS = "layer low\nlayer high\n"


def tree(root, files, layering=LAYERS, folders="low high"):
    os.makedirs(os.path.join(root, "cmake"))
    with open(os.path.join(root, "cmake", "QorTargets.cmake"), "w") as f:
        f.write("set(QOR_RTI_FOLDERS %s\n    )\n" % folders)
    files = dict({"low/low.h": "#pragma once\n", "high/high.h": "#pragma once\n#include \"low.h\"\n"}, **files)
    for name, text in files.items():
        path = os.path.join(root, "libsrc", "RTI", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    with open(os.path.join(root, "libsrc", "RTI", "LAYERS"), "w") as f:
        f.write(layering)


# (case, extra files, LAYERS text, folders searched, texts every fault list must hold; empty: no fault)
CASES = [
    ("a downward include", {"high/use.cpp": "#include <vector>\n#include \"low.h\"\n"}, LAYERS, "low high", []),
    ("a new upward include", {"low/use.cpp": "#include \"low.h\"\n#include \"high.h\"\n"}, LAYERS, "low high",
     ["libsrc/RTI/low/use.cpp:2: includes high.h of high, which is not below low"]),
    ("a listed upward include", {"low/use.cpp": "#include \"high.h\"\n"},
     LAYERS + "except low/use.cpp high.h\n", "low high", []),
    ("a listed include that no longer stands", {"low/use.cpp": "#include \"low.h\"\n"},
     LAYERS + "# known\nexcept low/use.cpp high.h\n", "low high",
     ["LAYERS:4: low/use.cpp no longer includes high.h upward: remove the exception"]),
    ("a folder without a layer", {"side/side.cpp": "#include \"low.h\"\n"}, LAYERS, "low high side",
     ["libsrc/RTI/side/side.cpp: the folder side has no layer in LAYERS"]),
    ("an include of a folder without a layer", {"side/side.h": "", "low/use.cpp": "#include \"side.h\"\n"}, LAYERS,
     "low high side", ["libsrc/RTI/low/use.cpp:1: includes side.h of the folder side, which has no layer"]),
    ("a header beside the file before the search path",
     {"low/high.h": "#pragma once\n", "low/use.cpp": "#include \"high.h\"\n"}, LAYERS, "high low", []),
    ("the first of the search path", {"base/dup.h": "", "high/dup.h": "", "low/use.cpp": "#include \"dup.h\"\n"},
     "layer base\n" + LAYERS, "base low high", []),
    ("the first of the search path, above", {"base/dup.h": "", "high/dup.h": "",
                                             "low/use.cpp": "#include \"dup.h\"\n"},
     "layer base\n" + LAYERS, "high base low", ["libsrc/RTI/low/use.cpp:1: includes dup.h of high"]),
    ("an upward include from a subfolder", {"low/sub/use.cpp": "#include \"high.h\"\n"}, LAYERS, "low low/sub high",
     ["libsrc/RTI/low/sub/use.cpp:1: includes high.h of high, which is not below low"]),
    ("a circle through two folders", {"low/use.h": "#include \"high.h\"\n", "high/high.h": "#include \"use.h\"\n"},
     LAYERS + "except low/use.h high.h\n", "low high",
     ["libsrc/RTI: a circle of 2 components through high low (high/high low/use ...), which LAYERS does not list"]),
    ("a circle through a header and its source", {"low/use.h": "", "low/use.cpp": "#include \"high.h\"\n",
                                                   "high/high.cpp": "#include \"use.h\"\n"},
     LAYERS + "except low/use.cpp high.h\n", "low high", ["a circle of 2 components through high low"]),
    ("a listed circle", {"low/use.h": "#include \"high.h\"\n", "high/high.h": "#include \"use.h\"\n"},
     LAYERS + "except low/use.h high.h\ncircle low high\n", "low high", []),
    ("a listed circle that no longer stands", {"low/use.h": "#include \"high.h\"\n"},
     LAYERS + "except low/use.h high.h\ncircle high low\n", "low high",
     ["LAYERS:4: no circle goes through exactly high low any more"]),
    ("a circle within one folder", {"low/a.h": "#include \"b.h\"\n", "low/b.h": "#include \"a.h\"\n"}, LAYERS,
     "low high", []),
    ("a malformed line", {}, LAYERS + "except low/use.cpp\n", "low high",
     ["LAYERS:3: an exception is 'except FILE HEADER'"]),
]


def main():
    passed = failed = 0
    for name, files, layering, folders, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            tree(root, files, layering, folders)
            faults, _, _ = layers.check(root)
        missing = [text for text in expected if not any(text in fault for fault in faults)]
        if (not expected and faults) or missing:
            failed += 1
            print("FAILED %s: faults %s, missing %s" % (name, faults, missing))
        else:
            passed += 1
    # The drawing names each folder's includes of the others, marking an upward one, and counts the circles.
    with tempfile.TemporaryDirectory() as root:
        tree(root, {"low/use.h": "#include \"high.h\"\n", "high/high.h": "#include \"use.h\"\n"},
             LAYERS + "except low/use.h high.h\ncircle low high\n")
        drawing = layers.Drawing()
        layers.check(root, drawing=drawing)
        out = io.StringIO()
        drawing.print(layers.Layering(os.path.join(root, "libsrc", "RTI", "LAYERS")).rank, out)
    for text in ("  low -> ^high:1\n", "  high -> low:1\n", "1 circles of folders\n  high low\n",
                 "1 circles of components through more than one folder\n  2 components in high low\n"):
        if text in out.getvalue():
            passed += 1
        else:
            failed += 1
            print("FAILED the drawing: no %r in %r" % (text, out.getvalue()))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when the README names, in a code span, something the build does not have: a program (in the build's or
the installed tree's bin), a path under bin/, an option of a program named in the same span (its --help), a
library or jar of the installed tree, or an RTI_ name that is neither a RID parameter (the table ridParamDoc
prints) nor a variable the code reads. Each miss is reported as README.md:LINE with the name and what was looked
for.

    readmeNames.py BUILD SOURCE
"""
import os
import re
import subprocess
import sys
import tempfile

# The names of this system's programs, as the README uses them (the test programs of a build are named *_tests).
PROGRAM = re.compile(r"^(example-[a-z0-9-]+|shmqueued[0-9e]*|stewardd?|hubrelay|dorazad|rti(-[a-z]+)?|ridParamDoc|"
                     r"[a-z0-9]+_tests)$")
OPTION = re.compile(r"^-{1,2}[A-Za-z][A-Za-z0-9-]*$")
LIBRARY = re.compile(r"^(?:lib|-l)([a-z][a-z0-9_]*)$")
JAR = re.compile(r"^([A-Za-z0-9_]+\.jar)$")
RTI_NAME = re.compile(r"\bRTI_[A-Za-z0-9_]+\b")
CODE_SPAN = re.compile(r"`([^`\n]+)`")


def files_below(root):
    found = set()
    for directory, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(directory, name), root))
    return found


def help_text(program, cache):
    if program not in cache:
        text = ""
        environment = dict(os.environ, RTI_ASSISTANT_DISABLE="1", QT_QPA_PLATFORM="offscreen")
        for flag in ("--help", "-h"):
            try:
                run = subprocess.run([program, flag], capture_output=True, text=True, errors="replace", timeout=20,
                                     env=environment, stdin=subprocess.DEVNULL)
                text += run.stdout + run.stderr
            except (OSError, subprocess.TimeoutExpired) as failed:
                text += str(failed)
        cache[program] = text
    return cache[program]


def answers_version(program, option):
    """Whether the program answers the option with its version line (a usage text need not list it)."""
    environment = dict(os.environ, RTI_ASSISTANT_DISABLE="1", QT_QPA_PLATFORM="offscreen")
    try:
        run = subprocess.run([program, option], capture_output=True, text=True, errors="replace", timeout=20,
                             env=environment, stdin=subprocess.DEVNULL)
    except (OSError, subprocess.TimeoutExpired):
        return False
    return run.returncode == 0 and "version" in run.stdout


def code_names(source):
    """The RTI_ names the code of the tree holds as string literals: the variables it reads among them."""
    names = set()
    literal = re.compile(r'"(RTI_[A-Za-z0-9_]+)"')
    for top in ("libsrc", "appsrc", "javaBinding", "plugins"):
        for directory, _, files in os.walk(os.path.join(source, top)):
            for name in files:
                if name.endswith((".cpp", ".h", ".hh", ".java", ".sh", ".cmake", ".txt")):
                    with open(os.path.join(directory, name), errors="replace") as f:
                        names.update(literal.findall(f.read()))
    return names


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, source = (os.path.abspath(a) for a in sys.argv[1:])
    with tempfile.TemporaryDirectory() as prefix:
        install = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
        if install.returncode != 0:
            print("cmake --install failed:\n" + install.stdout + install.stderr)
            return 1
        installed = files_below(prefix)
        built = files_below(os.path.join(build, "bin"))
        programs = {os.path.basename(p): os.path.join(prefix, p) for p in installed if p.split(os.sep)[0] == "bin"}
        for p in built:
            programs.setdefault(os.path.basename(p), os.path.join(build, "bin", p))
        libraries = {m.group(1) for p in installed for m in [re.match(r"lib([a-z0-9_]+)\.(so|a)", os.path.basename(p))]
                     if m}
        jars = {os.path.basename(p) for p in installed if p.endswith(".jar")}
        table = subprocess.run([os.path.join(build, "bin", "ridParamDoc")], capture_output=True, text=True).stdout
        parameters = set(re.findall(r"^\| `(RTI_[A-Za-z0-9_]+)`", table, re.M))
        if not parameters:
            print("ridParamDoc printed no parameter table")
            return 1
        known_names = parameters | code_names(source)

        misses = []
        helps = {}
        with open(os.path.join(source, "README.md")) as readme:
            lines = readme.read().split("\n")
        for number, line in enumerate(lines, 1):
            for span in CODE_SPAN.findall(line):
                words = [w.strip("[]()<>,;:") for w in span.split()]
                words = [w for w in words if w]
                for name in RTI_NAME.findall(span):
                    if name not in known_names:
                        misses.append((number, f"`{name}` is neither a RID parameter of the table nor a name the code reads"))
                if not words:
                    continue
                first = words[0]
                if first.startswith("bin/"):
                    path = first[len("bin/"):].rstrip("/")
                    if path and path not in built and os.path.join("bin", path) not in installed:
                        misses.append((number, f"`{first}` is in neither the build's nor the installed tree's bin"))
                if PROGRAM.match(first):
                    if first not in programs:
                        misses.append((number, f"the program `{first}` is not built"))
                    else:
                        for option in words[1:]:
                            if option in ("--version", "-v") and answers_version(programs[first], option):
                                continue
                            if OPTION.match(option) and not re.search(r"(?<![\w-])" + re.escape(option) + r"(?![\w-])",
                                                                      help_text(programs[first], helps)):
                                misses.append((number, f"`{first}` has no option `{option}` (its --help)"))
                for word in words:
                    if "/" in word:
                        continue
                    library = LIBRARY.match(word)
                    if library and library.group(1) not in libraries:
                        misses.append((number, f"the library `{word}` is not in the installed tree"))
                    jar = JAR.match(word)
                    if jar and jar.group(1) not in jars:
                        misses.append((number, f"the jar `{word}` is not in the installed tree"))
        for number, what in misses:
            print(f"README.md:{number}: {what}")
        print(f"{len(misses)} names of the README the build does not have")
        return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main())

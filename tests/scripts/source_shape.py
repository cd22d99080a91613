#!/usr/bin/env python3
"""Keeps the source tree in the shape a newcomer can read.

- No function of the product is longer than 80 lines, from the line of its
  name to its closing brace: longer ones are split into named steps.
- Every program names the libraries that go into it in its own CMake file:
  no CMake file gathers a program's parts through a global property or a
  deferred call, nor builds in placeholder sources found by a glob.

Prints each offence and exits 1 when there is any. Usage: source_shape.py <source root>
"""
import os
import re
import sys

LONGEST = 80
PRODUCT = ("formats", "framework", "hook", "capture", "print", "ui", "browser", "convert", "setup")
NOT_A_FUNCTION = {"if", "for", "while", "switch", "catch", "return", "sizeof", "do", "else"}
# Built so that this file does not name the word it looks for.
PLACEHOLDER = "stand" + "in"
HIDDEN_PARTS = re.compile(r"PROPERTY\s+(KAPTURA_|NATIVE_TEST_LIBS)|cmake_language\s*\(\s*DEFER.*kaptura|" + PLACEHOLDER,
                          re.I)


def blank_comments_and_strings(text):
    """The text with comments and literals emptied, lines kept."""
    keep_lines = lambda m: "\n" * m.group(0).count("\n")
    text = re.sub(r"/\*.*?\*/", keep_lines, text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"'(\\.|[^'\\\n])*'", "''", text)


def function_name_before(text, brace):
    """The name of the function whose body opens at `brace`, or None."""
    before = text[max(0, brace - 400):brace]
    head = re.search(r"\)\s*(const\s*)?(override\s*)?(noexcept\s*)?(->\s*[\w:<>*& ]+)?$", before) or \
        re.search(r"\)\s*:[^;{}]*$", before)
    if not head:
        return None
    close = before.rfind(")")
    depth = 0
    for at in range(close, -1, -1):
        depth += before[at] == ")"
        depth -= before[at] == "("
        if depth == 0:
            break
    name = re.search(r"([\w:~]+)\s*$", before[:at])
    if not name or name.group(1) in NOT_A_FUNCTION:
        return None
    return name.group(1), before[name.start(1):].count("\n")


def long_functions(path):
    text = blank_comments_and_strings(open(path, encoding="latin-1").read())
    found, opened, line = [], [], 1
    inside = 0
    for at, char in enumerate(text):
        if char == "\n":
            line += 1
        elif char == "{":
            named = None if inside else function_name_before(text, at)
            opened.append((named, line - named[1]) if named else None)
            inside += bool(named)
        elif char == "}" and opened:
            top = opened.pop()
            if top:
                inside -= 1
                (name, _), first = top
                if line - first + 1 > LONGEST:
                    found.append((first, name, line - first + 1))
    return found


def main(root):
    offences = []
    for folder in PRODUCT:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".c", ".h")):
                    path = os.path.join(base, name)
                    for first, function, length in long_functions(path):
                        offences.append(f"{os.path.relpath(path, root)}:{first}: {function} has {length} lines "
                                        f"(at most {LONGEST})")
    for base, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".") and d != "build"]
        for name in files:
            path = os.path.join(base, name)
            if PLACEHOLDER in name.lower():
                offences.append(f"{os.path.relpath(path, root)}: a placeholder source")
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                text = open(path, encoding="latin-1").read()
                for number, row in enumerate(text.splitlines(), 1):
                    if HIDDEN_PARTS.search(row):
                        offences.append(f"{os.path.relpath(path, root)}:{number}: a program's parts gathered "
                                        f"out of sight: {row.strip()}")
    for offence in offences:
        print(offence)
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

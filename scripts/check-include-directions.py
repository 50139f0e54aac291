#!/usr/bin/env python3
"""Fails on an #include that goes against the direction of the source tree's layers.

Usage: check-include-directions.py SRC

The engine's stage folders (SRC/engine/*/) may include each other in no cycle, and its records
(SRC/engine/model/) include no other folder of the engine. Libraries include only those below them:
platform nothing of ours; engine and cards platform; app, progress and scene what is below them; ui and
cli anything but each other. Each offending line is printed as FILE:LINE: the include, and why.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]+)"')
# What each library may include besides itself.
LAYERS = {
    "platform": set(),
    "engine": {"platform"},
    "cards": {"platform"},
    "app": {"platform", "engine", "cards"},
    "progress": {"platform", "engine"},
    "scene": {"platform", "engine"},
    "ui": {"platform", "engine", "cards", "app", "progress", "scene"},
    "cli": {"platform", "engine", "cards", "app"},
}


def includes(src):
    """(file, line number, library, included path) for every include of ours below src."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                yield path, number, match.group(1), match.group(1) + "/" + match.group(2)


def reaches(graph, start, goal):
    seen, todo = set(), [start]
    while todo:
        folder = todo.pop()
        if folder == goal:
            return True
        if folder not in seen:
            seen.add(folder)
            todo.extend(graph.get(folder, ()))
    return False


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    problems = []
    stage_edges = {}  # (from folder, to folder) -> first place that includes so
    for path, number, library, included in includes(src):
        parts = path.relative_to(src).parts
        here = f"{path}:{number}: {included}"
        own = parts[0]
        if own in LAYERS and library in LAYERS and library != own and library not in LAYERS[own]:
            problems.append(f"{here}: {own} may not include {library}")
        if own != "engine" or library != "engine" or len(parts) < 3:
            continue
        stage, target = parts[1], included.split("/")[1]
        if stage == target:
            continue
        if stage == "model":
            problems.append(f"{here}: model includes nothing else of the engine")
            continue
        stage_edges.setdefault((stage, target), here)
    graph = {}
    for stage, target in stage_edges:
        graph.setdefault(stage, set()).add(target)
    for (stage, target), here in sorted(stage_edges.items()):
        if reaches(graph, target, stage):
            problems.append(f"{here}: closes a cycle, {target} includes {stage} too")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers")
        return 1
    print(f"includes follow the layers ({len(stage_edges)} edges between engine folders)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

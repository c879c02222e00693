#!/usr/bin/env python3
"""Keeps the game's include graph levelized.

Reads every #include "..." line under Classes/ and fails, naming the file,
the line and the include, when
  - an include runs from a lower floor to a higher one, or sideways between
    two folders of the same floor (the scenes meet through the registry and
    owner interfaces, never by including one another);
  - a circle of units appears (a header and its source are one unit, as
    "town/HelloWorld" for HelloWorld.h and HelloWorld.cpp);
  - a circle of folders appears.
A circle that has to stay is listed in KNOWN_CIRCLES with its reason (and
named in docs/architecture.md); one listed but gone is reported, not failed.

Usage: tools/check_layers.py [REPO_ROOT]    (exit 0 clean, 1 with findings)
"""

import os
import re
import sys

# Low to high. A folder may include its own files and any folder of a lower
# floor; docs/architecture.md draws the same order.
FLOORS = [
    ("data", "host"),
    ("units",),
    ("profile",),
    ("progress",),
    ("screenkit",),
    ("dialogs",),
    ("shop",),
    ("battle", "town", "world"),
    ("app",),
]

# Circles of units that remain on purpose: the sorted member list, and why.
KNOWN_CIRCLES = {}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def floor_of(folder):
    for rank, folders in enumerate(FLOORS):
        if folder in folders:
            return rank
    return None


def read_graph(classes):
    """Unit -> {unit: (file, line, include)}: the first include behind each edge."""
    edges = {}
    findings = []
    for directory, _, files in sorted(os.walk(classes)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            rel = os.path.relpath(path, classes).replace(os.sep, "/")
            unit = os.path.splitext(rel)[0]
            folder = rel.split("/")[0]
            if "/" not in rel:
                findings.append(f"Classes/{rel}: a file outside every folder has no floor")
                continue
            if floor_of(folder) is None:
                findings.append(f"Classes/{rel}: folder {folder}/ is on no floor of tools/check_layers.py")
                continue
            edges.setdefault(unit, {})
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, text in enumerate(source, 1):
                    match = INCLUDE.match(text)
                    if not match:
                        continue
                    target = match.group(1)
                    if not os.path.isfile(os.path.join(classes, target)):
                        continue  # engine/, platform/ or a system header
                    target_unit = os.path.splitext(target)[0]
                    if target_unit != unit:
                        edges[unit].setdefault(target_unit, (f"Classes/{rel}", number, target))
    return edges, findings


def check_floors(edges):
    findings = []
    for unit, targets in sorted(edges.items()):
        own = unit.split("/")[0]
        for target, (path, number, include) in sorted(targets.items()):
            other = target.split("/")[0]
            if other == own:
                continue
            low, high = floor_of(own), floor_of(other)
            if high is None or high > low:
                findings.append(f'{path}:{number}: #include "{include}" runs up from {own}/ to {other}/')
            elif high == low:
                findings.append(f'{path}:{number}: #include "{include}" runs sideways from {own}/ to {other}/')
    return findings


def circles(graph):
    """Strongly connected components of more than one node (Tarjan, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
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
                    found.append(tuple(sorted(members)))
    return found


def describe(circle, edges):
    """One include per edge of the circle, so the reader sees where to cut."""
    members = set(circle)
    lines = []
    for unit in circle:
        for target, (path, number, include) in sorted(edges.get(unit, {}).items()):
            if target in members:
                lines.append(f'    {path}:{number}: #include "{include}"')
    return "\n".join(lines)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    classes = os.path.join(root, "Classes")
    if not os.path.isdir(classes):
        print(f"check_layers: no Classes/ under {root}")
        return 1
    edges, findings = read_graph(classes)
    findings += check_floors(edges)

    unit_graph = {unit: set(targets) for unit, targets in edges.items()}
    for circle in circles(unit_graph):
        if circle in KNOWN_CIRCLES:
            continue
        findings.append(f"circle of units: {', '.join(circle)}\n{describe(circle, edges)}")
    present = set(circles(unit_graph))
    for circle in KNOWN_CIRCLES:
        if circle not in present:
            print(f"check_layers: the listed circle {', '.join(circle)} is gone; drop it from KNOWN_CIRCLES")

    folder_graph = {}
    for unit, targets in edges.items():
        own = unit.split("/")[0]
        folder_graph.setdefault(own, set())
        folder_graph[own].update(t.split("/")[0] for t in targets if t.split("/")[0] != own)
    for circle in circles(folder_graph):
        findings.append(f"circle of folders: {', '.join(circle)}")

    for finding in findings:
        print(finding)
    if findings:
        print(f"check_layers: {len(findings)} finding(s); the floors, low to high: "
              + " < ".join("/".join(floor) for floor in FLOORS))
        return 1
    print(f"check_layers: {len(edges)} units, no upward include, no new circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())

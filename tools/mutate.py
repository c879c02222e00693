#!/usr/bin/env python3
"""Mutation round: applies realistic one-line mistakes to the code one at a
time, rebuilds only the test programs that cover it, runs them and reports
which mistakes the tests caught (killed) and which they let through
(survived), as a Markdown table.

    tools/mutate.py [--mutants tools/mutants.json] [--build build/mutate]
                    [--only ID[,ID...]] [--timeout 300] [--report FILE]
    tools/mutate.py --check     only that every mutant still finds its line

A reformat or a refactor moves code under the list; a mutant whose text is no
longer found would drop out of the score unseen, so CTest runs --check.

Each mutant in the list (JSON):
    {"id": "battle-crit-boundary", "area": "battle",
     "file": "Classes/battle/BattleRules.cpp",
     "find": "if (attackerCritical >= r) {",     exact original text, on one line
     "replace": "if (attackerCritical > r) {",
     "occurrence": 2,                             optional: which of the lines holding the text (from 1)
     "tests": ["test_battle", "test_golden:*bronze*"],   programs, with an optional gtest filter
     "equivalent": "why"}                         optional: no test can tell it apart; a survivor is
                                                  then counted apart, not against the tests

The file is changed in place and always restored: on success, failure,
Ctrl-C or a crash of this script (a copy is kept as <file>.mutate-orig and
put back at the next start). The build folder is configured once (Release,
no benchmarks); ninja then rebuilds only what the one changed file touches.
A mutant whose build fails is reported as "build failed" and counted apart.
The programs run in order and stop at the first that fails; a program that
runs past the timeout kills the mutant too (it hung).
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BACKUP = ".mutate-orig"


def restore_leftovers(mutants):
    for mutant in mutants:
        path = os.path.join(ROOT, mutant["file"])
        if os.path.exists(path + BACKUP):
            os.replace(path + BACKUP, path)
            print(f"mutate: restored {mutant['file']} from an interrupted run", file=sys.stderr)


def apply(mutant):
    """Returns the original bytes, or raises ValueError when the text is not found once."""
    path = os.path.join(ROOT, mutant["file"])
    with open(path, encoding="utf-8") as source:
        original = source.read()
    lines = original.split("\n")
    line = find_line(mutant, lines)
    lines[line - 1] = lines[line - 1].replace(mutant["find"], mutant["replace"], 1)
    with open(path + BACKUP, "w", encoding="utf-8") as backup:
        backup.write(original)
    with open(path, "w", encoding="utf-8") as source:
        source.write("\n".join(lines))
    return original, line


def find_line(mutant, lines):
    """The one line of `lines` (the file's) the mutant changes, or raises ValueError naming what it found."""
    hits = [n for n, text in enumerate(lines, 1) if mutant["find"] in text]
    if "occurrence" in mutant:
        hits = hits[mutant["occurrence"] - 1:mutant["occurrence"]]
    if len(hits) != 1:
        raise ValueError(f"{mutant['id']}: \"{mutant['find']}\" found on {len(hits)} lines of {mutant['file']}")
    return hits[0]


def check_list(mutants):
    """Prints each mutant that no longer applies; returns how many."""
    missing = 0
    for mutant in mutants:
        try:
            with open(os.path.join(ROOT, mutant["file"]), encoding="utf-8") as source:
                find_line(mutant, source.read().split("\n"))
        except (ValueError, OSError) as error:
            print(f"mutate: {error}", file=sys.stderr)
            missing += 1
    print(f"mutate: {len(mutants) - missing} of {len(mutants)} mutants find their line")
    return missing


def restore(mutant, original):
    path = os.path.join(ROOT, mutant["file"])
    with open(path, "w", encoding="utf-8") as source:
        source.write(original)
    os.remove(path + BACKUP)


def run(command, timeout, cwd=ROOT):
    started = time.monotonic()
    try:
        done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout, start_new_session=True)
        return done.returncode, done.stdout.decode("utf-8", "replace"), time.monotonic() - started
    except subprocess.TimeoutExpired as expired:
        return None, (expired.stdout or b"").decode("utf-8", "replace"), time.monotonic() - started


def split_test(entry):
    program, _, test_filter = entry.partition(":")
    return program, test_filter


def configure(build):
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DQH_BENCHMARKS=OFF"], check=True, stdout=subprocess.DEVNULL)


def build_targets(build, targets, jobs, timeout):
    return run(["nice", "cmake", "--build", build, "-j", str(jobs), "--target", *targets], timeout)


def failing_test(output):
    for line in output.splitlines():
        if line.startswith("[  FAILED  ]") and "listed below" not in line:
            return line[13:].split(" (")[0].split(",")[0].strip()
    return ""


def check(mutant, build, timeout):
    """Runs the mutant's programs; returns (status, by)."""
    for entry in mutant["tests"]:
        program, test_filter = split_test(entry)
        command = [os.path.join(build, "tests", program), "--gtest_brief=1"]
        if program.endswith(".py"):
            command = ["python3", os.path.join(ROOT, program), "--game",
                       os.path.join(build, "platform", "quillhaven")]
        elif test_filter:
            command.append("--gtest_filter=" + test_filter)
        code, output, _ = run(command, timeout)
        if code is None:
            return "killed", f"{program} (timeout)"
        if code != 0:
            name = failing_test(output)
            return "killed", program + (f" {name}" if name else "")
    return "survived", ""


def main(argv=None):
    parser = argparse.ArgumentParser(description="Applies a list of mutants and reports killed and survived.")
    parser.add_argument("--mutants", default=os.path.join(ROOT, "tools", "mutants.json"))
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "mutate"))
    parser.add_argument("--only", help="comma-separated mutant ids")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=int, default=300, help="seconds per build and per test program")
    parser.add_argument("--report", help="also write the table to this file")
    parser.add_argument("--check", action="store_true", help="only check that every mutant finds its line")
    args = parser.parse_args(argv)

    with open(args.mutants, encoding="utf-8") as listing:
        mutants = json.load(listing)
    if args.check:
        return 1 if check_list(mutants) else 0
    restore_leftovers(mutants)
    if args.only:
        wanted = set(args.only.split(","))
        mutants = [m for m in mutants if m["id"] in wanted]
    build = os.path.abspath(args.build)
    configure(build)

    # Every program once, unmutated: a mutant only counts against tests that pass without it.
    programs = sorted({split_test(entry)[0] for m in mutants for entry in m["tests"] if not entry.endswith(".py")})
    all_targets = programs + (["quillhaven"] if any(s.endswith(".py") for m in mutants for s in m["tests"]) else [])
    # The tests read the generated pictures and skeletons (their skins per
    # language), which a fresh clone only has once the asset step has run.
    all_targets.append("qh_assets")
    code, output, _ = build_targets(build, all_targets, args.jobs, 3600)
    if code != 0:
        print(output[-3000:], file=sys.stderr)
        print("mutate: the unmutated build fails", file=sys.stderr)
        return 2
    baseline = check({"tests": sorted({s for m in mutants for s in m["tests"]})}, build, args.timeout)
    if baseline[0] != "survived":
        print(f"mutate: the tests fail without any mutant ({baseline[1]})", file=sys.stderr)
        return 2

    # Restore the file whatever stops us; SIGTERM becomes an exception like Ctrl-C.
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    rows = []
    for mutant in mutants:
        started = time.monotonic()
        try:
            original, line = apply(mutant)
        except ValueError as error:
            # The code moved under the list: say so and go on with the others.
            rows.append((mutant, 0, "not found", str(error)[:80]))
            print(f"{mutant['id']:34s} not found    {error}", flush=True)
            continue
        try:
            targets = sorted({split_test(entry)[0] for entry in mutant["tests"] if not entry.endswith(".py")})
            if any(entry.endswith(".py") for entry in mutant["tests"]):
                targets.append("quillhaven")
            code, output, _ = build_targets(build, targets, args.jobs, args.timeout * 4)
            if code != 0:
                status, by = "build failed", output.strip().splitlines()[-1][:80] if output.strip() else ""
            else:
                status, by = check(mutant, build, args.timeout)
        finally:
            restore(mutant, original)
        if status == "survived" and mutant.get("equivalent"):
            status, by = "equivalent", mutant["equivalent"]
        seconds = time.monotonic() - started
        rows.append((mutant, line, status, by))
        print(f"{mutant['id']:34s} {status:12s} {by}  ({seconds:.0f} s)", flush=True)
    # Put the objects back to the unmutated code, so the build folder is ready for the next run.
    build_targets(build, all_targets, args.jobs, 3600)

    killed = sum(1 for _, _, status, _ in rows if status == "killed")
    valid = sum(1 for _, _, status, _ in rows if status not in ("build failed", "not found", "equivalent"))
    table = ["| id | area | where | change | result | caught by |", "|---|---|---|---|---|---|"]
    for mutant, line, status, by in rows:
        change = f"`{mutant['find']}` → `{mutant['replace']}`".replace("|", "\\|")
        table.append(f"| {mutant['id']} | {mutant.get('area', '')} | {mutant['file']}:{line} | {change} | "
                     f"{status} | {by.replace('|', '/')} |")
    score = 100.0 * killed / valid if valid else 0.0
    table.append("")
    table.append(f"Killed {killed} of {valid} ({score:.1f} %)" +
                 (f"; {len(rows) - valid} equivalent, not built or not found, counted apart"
                  if valid != len(rows) else "") + ".")
    text = "\n".join(table) + "\n"
    print()
    print(text)
    if args.report:
        with open(args.report, "w", encoding="utf-8") as out:
            out.write(text)
    return 0 if valid and killed == valid else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Balance report of the autoplay bot, for both players (the instant bot and
the human player model).

    autoplay_report.py chain PREFIX
        reads PREFIX-instant.json and PREFIX-human.json (tools/autoplay.py
        --report, tools/autoplay_chain.sh) and writes PREFIX.md
    autoplay_report.py compare DIR
        reads DIR/{before,after}-{instant,human}.json (two chains) and
        DIR/probe-{before,after}.json (tools/autoplay_probe.py --types --json),
        draws DIR/difficulty.png, winrate.png, stages.png, economy.png and
        types.png, and rewrites the tables of DIR/README.md between their
        "<!-- table: NAME -->" and "<!-- end -->" markers

The plots need python3-matplotlib (Debian's); without it only the text is
written. Run it with the system Python when another one is first on PATH.
"""

import json
import os
import re
import sys

PLAYERS = ("instant", "human")
VERSIONS = ("before", "after")


def load(path):
    with open(path) as data:
        return json.load(data)


def pyplot():
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        return plt
    except ImportError:
        print("autoplay_report: python3-matplotlib is missing; no plots drawn", file=sys.stderr)
        return None


def pct(x):
    return f"{100 * x:.0f} %"


def hours(seconds):
    return f"{seconds / 3600:.1f} h"


def main_line(chain):
    """The timeline up to the end of the main line (a chain may play on)."""
    return chain["timeline"][:chain.get("lineEndSample")]


def stage_seconds(chain):
    """Played seconds (battles and everything around them) while each stage was open."""
    spans, last_time, last_stage = {}, 0.0, 0
    for sample in main_line(chain):
        spans[last_stage] = spans.get(last_stage, 0.0) + sample["seconds"] - last_time
        last_time, last_stage = sample["seconds"], sample["stage"]
    return spans


def longest_wait(chain):
    """The most battles in a row with no visible goal progress: neither the
    main-line stage, the account level, the best unit level nor the fifth
    best moved."""
    longest, run, last = 0, 0, None
    for sample in main_line(chain):
        key = (sample["stage"], sample["level"], sample.get("bestLevel"), sample.get("fifthLevel"))
        run = run + 1 if key == last else 0
        longest, last = max(longest, run), key
    return longest


def spent(chain, money):
    return sum(chain.get("spent", {}).get(money, {}).values())


def after_line_rows():
    """(label, figure) rows of the battles played after the main line."""
    def bought(a):
        b = a["bought"]
        return (f"{b['skill upgraded']} skill levels, {b['evolved']} evolutions, "
                f"{b['summon 3']} premium, {b['summon 2']} rare, {b['summon 4'] + b['summon 5']} location summons")

    def grew(a, key, fmt="{:,}"):
        return " -> ".join(fmt.format(v) for v in a[key])

    return [
        ("after the line: battles, time", lambda a: f"{a['battles']}, {hours(a['gameSeconds'])}"),
        ("after the line: gold earned / spent", lambda a: f"{earned(a, 'gold'):,} / {spent(a, 'gold'):,}"),
        ("after the line: cash earned / spent", lambda a: f"{earned(a, 'cash')} / {spent(a, 'cash')}"),
        ("after the line: bought", bought),
        ("after the line: tower floor", lambda a: grew(a, "towerFloor")),
        ("after the line: gold per tower win", lambda a: grew(a, "towerGoldPerWin") or "-"),
        ("after the line: final forms / kinds collected",
         lambda a: f"{grew(a, 'finalForms')} / {grew(a, 'kindsOwned')}"),
        ("after the line: team strength / its passive levels",
         lambda a: f"{grew(a, 'teamStrength')} / {grew(a, 'teamPassiveLevels')}"),
        ("after the line: gold / cash left", lambda a: f"{grew(a, 'gold')} / {grew(a, 'cash')}"),
    ]


def earned(chain, money):
    return chain.get("earnedInBattles", {}).get(money, 0) + sum(
        chain.get("earnedOutsideBattles", {}).get(money, {}).values())


# ---- one chain, both players --------------------------------------------------
def chain_markdown(chains, prefix):
    lines = [f"# Autoplay balance report: {os.path.basename(prefix)}", "",
             "| figure | " + " | ".join(PLAYERS) + " |", "|---|" + "---|" * len(PLAYERS)]

    def row(label, fn):
        lines.append(f"| {label} | " + " | ".join(fn(chains[p]) if p in chains else "-" for p in PLAYERS) + " |")

    row("completed", lambda c: "yes" if c["completed"] else f"**no** (stage {c['final']['stage']})")
    row("travel", lambda c: c.get("travel", "gps"))
    row("battles", lambda c: str(c["battles"]))
    row("time played", lambda c: f"{c['gameSeconds']:.0f} s ({hours(c['gameSeconds'])})")
    row("account level at the end", lambda c: str(c["final"]["level"]))
    row("units / kinds collected", lambda c: f"{c['final']['units']} / {c['final']['kindsOwned']}")
    row("most battles without goal progress", lambda c: str(longest_wait(c)))
    row("gold earned / spent / left", lambda c: f"{earned(c, 'gold')} / {spent(c, 'gold')} / {c['final']['gold']}")
    row("cash earned / spent / left", lambda c: f"{earned(c, 'cash')} / {spent(c, 'cash')} / {c['final']['cash']}")
    for kind in ("silver", "bronze", "gold"):
        row(f"{kind} missions won", lambda c, k=kind: "{won} of {battles}".format(
            **c["perKind"].get(k, {"won": 0, "battles": 0})))
    for label, fn in after_line_rows():
        row(label, lambda c, f=fn: f(c["afterLine"]) if "afterLine" in c else "-")
    lines += ["", "## Battles and time per stage", "",
              "| stage | " + " | ".join(f"{p} battles | {p} minutes | {p} main won/tried" for p in PLAYERS) + " |",
              "|---|" + "---|---|---|" * len(PLAYERS)]
    spans = {p: stage_seconds(c) for p, c in chains.items()}
    for stage in range(15):
        cells = []
        for p in PLAYERS:
            c = chains.get(p)
            r = c["perStage"].get(str(stage)) if c else None
            if r is None:
                cells += ["-", "-", "-"]
            else:
                cells += [str(r["battles"]), f"{spans[p].get(stage, 0) / 60:.0f}", f"{r['mainWon']}/{r['main']}"]
        lines.append(f"| {stage} | " + " | ".join(cells) + " |")
    for p, c in chains.items():
        lines += ["", f"## Gold and cash spent ({p})", "", "| on | gold | cash |", "|---|---|---|"]
        for title, book in (("main line", c), ("after the line", c.get("afterLine"))):
            if not book:
                continue
            things = sorted(set(book.get("spent", {}).get("gold", {})) | set(book.get("spent", {}).get("cash", {})))
            for what in things:
                lines.append(f"| {what}, {title} | {book['spent'].get('gold', {}).get(what, 0)} | "
                             f"{book['spent'].get('cash', {}).get(what, 0)} |")
    lines.append("")
    with open(prefix + ".md", "w") as out:
        out.write("\n".join(lines))


# ---- before and after ------------------------------------------------------------
def probe_rows(probe, player):
    return {row["stage"]: row for row in probe.get(player, [])}


def draw(plt, path, build):
    fig, axis = plt.subplots(figsize=(8, 4))
    build(axis)
    axis.grid(alpha=0.3)
    axis.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)


STYLE = {("before", "instant"): ("tab:blue", "--"), ("before", "human"): ("tab:red", "--"),
         ("after", "instant"): ("tab:blue", "-"), ("after", "human"): ("tab:red", "-")}


def compare_plots(folder, probes, chains):
    plt = pyplot()
    if plt is None:
        return

    def by_stage(key, label):
        def build(axis):
            for version in VERSIONS:
                for player in PLAYERS:
                    rows = probe_rows(probes[version], player)
                    stages = sorted(rows)
                    color, dash = STYLE[(version, player)]
                    axis.errorbar(stages, [100 * rows[s][key] for s in stages],
                                  yerr=[100 * rows[s].get(key + "SE", 0) for s in stages], color=color,
                                  linestyle=dash, marker="o", capsize=2, label=f"{player}, {version}")
            axis.set_xlabel("main-line stage (probe: the expected team, %d seeds)" % probes["after"]["seeds"])
            axis.set_ylabel(label)
            axis.set_ylim(0, 105)
        return build

    draw(plt, os.path.join(folder, "difficulty.png"), by_stage("hpLeft", "team HP left after the battle (%)"))
    draw(plt, os.path.join(folder, "winrate.png"), by_stage("winRate", "win rate (%)"))

    fig, axes = plt.subplots(2, 1, figsize=(8, 6), sharex=True)
    width = 0.2
    for i, (version, player) in enumerate((v, p) for v in VERSIONS for p in PLAYERS):
        chain = chains.get((version, player))
        if chain is None:
            continue
        color, _ = STYLE[(version, player)]
        alpha = 0.45 if version == "before" else 1.0
        stages = list(range(15))
        spans = stage_seconds(chain)
        x = [s + (i - 1.5) * width for s in stages]
        axes[0].bar(x, [chain["perStage"].get(str(s), {}).get("battles", 0) for s in stages], width,
                    color=color, alpha=alpha, label=f"{player}, {version}")
        axes[1].bar(x, [spans.get(s, 0) / 60 for s in stages], width, color=color, alpha=alpha)
    axes[0].set_ylabel("battles")
    axes[0].legend(fontsize=8)
    axes[1].set_ylabel("played minutes")
    axes[1].set_xlabel("main-line stage (the whole chain, seed 1)")
    axes[0].set_title("Battles and time per stage")
    fig.tight_layout()
    fig.savefig(os.path.join(folder, "stages.png"), dpi=90)
    plt.close(fig)

    fig, axes = plt.subplots(2, 1, figsize=(8, 6), sharex=True)
    for (version, player), chain in sorted(chains.items()):
        color, dash = STYLE[(version, player)]
        minutes = [t["seconds"] / 60 for t in chain["timeline"]]
        for axis, money in zip(axes, ("gold", "cash")):
            axis.plot(minutes, [t.get(money + "Earned", 0) for t in chain["timeline"]], color=color,
                      linestyle=dash, label=f"earned, {player}, {version}")
            axis.plot(minutes, [t.get(money + "Spent", 0) for t in chain["timeline"]], color=color,
                      linestyle=dash, alpha=0.5, linewidth=3, label=f"spent, {player}, {version}")
            axis.set_ylabel(money + " (cumulative)")
            if chain.get("lineEndSample"):
                # where the main line was complete and the bot played on
                axis.axvline(minutes[chain["lineEndSample"] - 1], color=color, linestyle=":", linewidth=1)
    axes[0].legend(fontsize=7, ncol=2)
    axes[1].set_xlabel("played time (minutes)")
    axes[0].set_title("Gold and cash, earned (thin) and spent (thick); dotted: the main line complete")
    fig.tight_layout()
    fig.savefig(os.path.join(folder, "economy.png"), dpi=90)
    plt.close(fig)

    def types(axis):
        names = ["melee", "range", "jump", "missile"]
        groups = [(v, p) for v in VERSIONS for p in PLAYERS if probes[v].get("types", {}).get(p)]
        for i, (version, player) in enumerate(groups):
            table = probes[version]["types"][player]
            color, _ = STYLE[(version, player)]
            means = [100 * sum(r["hpLeft"] for r in table[n].values()) / len(table[n]) for n in names]
            axis.bar([k + (i - 1.5) * 0.2 for k in range(4)], means, 0.2, color=color,
                     alpha=0.45 if version == "before" else 1.0, label=f"{player}, {version}")
        axis.set_xticks(range(4))
        axis.set_xticklabels(names)
        axis.set_ylabel("HP left, teams of four of one type (%)")
    draw(plt, os.path.join(folder, "types.png"), types)


def table_difficulty(probes):
    lines = ["| stage | team | level | " + " | ".join(f"{p} win {v} | {p} HP left {v}" for p in PLAYERS
                                                   for v in VERSIONS) + " |",
             "|---|---|---|" + "---|---|" * 4]
    rows = {(v, p): probe_rows(probes[v], p) for v in VERSIONS for p in PLAYERS}
    for stage in sorted(rows[("after", "human")]):
        after = rows[("after", "human")][stage]
        cells = []
        for p in PLAYERS:
            for v in VERSIONS:
                r = rows[(v, p)].get(stage)
                cells += [pct(r["winRate"]), f"{pct(r['hpLeft'])} ± {100 * r['hpLeftSE']:.0f}"] if r else ["-", "-"]
        lines.append(f"| {stage} | {' '.join(map(str, after['team']))} | {after['level']} | " + " | ".join(cells) + " |")
    return lines


def table_types(probes):
    lines = ["| players, version | stage | melee | range | jump | missile | spread |", "|---|---|---|---|---|---|---|"]
    for v in VERSIONS:
        for p in PLAYERS:
            table = probes[v].get("types", {}).get(p)
            if not table:
                continue
            for stage in sorted(table["melee"], key=int):
                values = [table[n][stage]["hpLeft"] for n in ("melee", "range", "jump", "missile")]
                lines.append(f"| {p}, {v} | {stage} | " + " | ".join(pct(x) for x in values) +
                             f" | {100 * (max(values) - min(values)):.0f} |")
    return lines


def table_chain(chains):
    lines = ["| figure | " + " | ".join(f"{p} {v}" for p in PLAYERS for v in VERSIONS) + " |",
             "|---|" + "---|" * 4]
    order = [(v, p) for p in PLAYERS for v in VERSIONS]

    def row(label, fn):
        lines.append(f"| {label} | " + " | ".join(fn(chains[k]) if k in chains else "-" for k in order) + " |")

    row("completed", lambda c: "yes" if c["completed"] else f"**no**: stage {c['final']['stage']} after "
        f"{c['battles']} battles")
    row("travel", lambda c: c.get("travel", "gps"))
    row("battles", lambda c: str(c["battles"]))
    row("time played", lambda c: hours(c["gameSeconds"]))
    row("most battles in a row without goal progress", lambda c: str(longest_wait(c)))
    row("main-line battles lost", lambda c: str(sum(r["main"] - r["mainWon"] for r in c["perStage"].values())))
    for kind in ("bronze", "silver", "gold"):
        row(f"{kind} missions won", lambda c, k=kind: "{won} of {battles}".format(
            **c["perKind"].get(k, {"won": 0, "battles": 0})))
    row("gold earned / spent", lambda c: f"{earned(c, 'gold'):,} / {spent(c, 'gold'):,}")
    row("cash earned / spent", lambda c: f"{earned(c, 'cash')} / {spent(c, 'cash')}")
    row("battles per stage", lambda c: " ".join(str(c["perStage"].get(str(s), {}).get("battles", 0))
                                                 for s in range(15)))
    for label, fn in after_line_rows():
        row(label, lambda c, f=fn: f(c["afterLine"]) if "afterLine" in c else "-")
    return lines


def rewrite_tables(readme, tables):
    with open(readme) as source:
        text = source.read()
    for name, lines in tables.items():
        pattern = re.compile(r"(<!-- table: %s -->\n).*?(<!-- end -->)" % re.escape(name), re.S)
        if not pattern.search(text):
            raise SystemExit(f"autoplay_report: {readme} has no '<!-- table: {name} -->' marker")
        text = pattern.sub(lambda m: m.group(1) + "\n".join(lines) + "\n" + m.group(2), text)
    with open(readme, "w") as out:
        out.write(text)


def compare(folder):
    probes = {v: load(os.path.join(folder, f"probe-{v}.json")) for v in VERSIONS}
    chains = {}
    for v in VERSIONS:
        for p in PLAYERS:
            path = os.path.join(folder, f"{v}-{p}.json")
            if os.path.exists(path):
                chains[(v, p)] = load(path)
    compare_plots(folder, probes, chains)
    rewrite_tables(os.path.join(folder, "README.md"), {
        "difficulty": table_difficulty(probes), "types": table_types(probes), "chain": table_chain(chains)})
    print(f"autoplay_report: wrote the plots and the tables of {folder}/README.md")


def main(argv):
    if len(argv) == 3 and argv[1] == "chain":
        prefix = argv[2]
        chains = {p: load(f"{prefix}-{p}.json") for p in PLAYERS if os.path.exists(f"{prefix}-{p}.json")}
        chain_markdown(chains, prefix)
        print(f"autoplay_report: wrote {prefix}.md")
        return 0
    if len(argv) == 3 and argv[1] == "compare":
        compare(argv[2])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))

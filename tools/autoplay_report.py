#!/usr/bin/env python3
"""Draws an autoplay balance report: reads <prefix>.json written by
tools/autoplay.py and writes <prefix>.md (the summary) and PNG plots beside
it (<prefix>-progress.png, <prefix>-economy.png, <prefix>-stages.png).

The plots need python3-matplotlib (Debian's); without it only the Markdown
is written. Run it with the system Python when another one is first on PATH:
    /usr/bin/python3 tools/autoplay_report.py docs/balance/after
"""

import json
import os
import sys


def load(prefix):
    with open(prefix + ".json") as data:
        return json.load(data)


def plots(report, prefix):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("autoplay_report: python3-matplotlib is missing; no plots drawn", file=sys.stderr)
        return []
    timeline = report["timeline"]
    if not timeline:
        return []
    minutes = [t["seconds"] / 60.0 for t in timeline]
    written = []

    fig, axes = plt.subplots(2, 1, figsize=(8, 6), sharex=True)
    axes[0].step(minutes, [t["stage"] for t in timeline], where="post", label="main-line stage")
    axes[0].step(minutes, [t["level"] for t in timeline], where="post", label="account level")
    axes[0].step(minutes, [t["units"] for t in timeline], where="post", label="units owned")
    axes[0].legend(loc="upper left")
    axes[0].set_title("Progress over played time")
    axes[1].plot(minutes, [t["teamStrength"] for t in timeline], color="tab:red")
    axes[1].set_ylabel("best four: HP x DPS")
    axes[1].set_xlabel("played time (game minutes)")
    fig.tight_layout()
    path = prefix + "-progress.png"
    fig.savefig(path, dpi=90)
    plt.close(fig)
    written.append(path)

    fig, axis = plt.subplots(figsize=(8, 3.5))
    axis.plot(minutes, [t["gold"] for t in timeline], label="gold", color="goldenrod")
    axis.set_ylabel("gold")
    axis.set_xlabel("played time (game minutes)")
    other = axis.twinx()
    other.plot(minutes, [t["cash"] for t in timeline], label="cash", color="tab:green")
    other.set_ylabel("cash")
    axis.set_title("Gold and cash over played time")
    fig.legend(loc="upper left")
    fig.tight_layout()
    path = prefix + "-economy.png"
    fig.savefig(path, dpi=90)
    plt.close(fig)
    written.append(path)

    stages = sorted(report["perStage"], key=int)
    fig, axis = plt.subplots(figsize=(8, 3.5))
    axis.bar([int(s) for s in stages], [report["perStage"][s]["battles"] for s in stages],
             label="battles fought while the stage was open")
    rates = []
    for s in stages:
        row = report["perStage"][s]
        rates.append(100.0 * row["mainWon"] / row["main"] if row["main"] else float("nan"))
    other = axis.twinx()
    other.plot([int(s) for s in stages], rates, "o-", color="tab:red", label="main-line win rate %")
    other.set_ylim(0, 105)
    axis.set_xlabel("main-line stage")
    axis.set_ylabel("battles")
    other.set_ylabel("win rate of the stage's own battle (%)")
    axis.set_title("Battles per stage")
    fig.legend(loc="upper right")
    fig.tight_layout()
    path = prefix + "-stages.png"
    fig.savefig(path, dpi=90)
    plt.close(fig)
    written.append(path)
    return written


def markdown(report, prefix, pictures):
    final = report["final"]
    lines = [
        f"# Autoplay balance report: {os.path.basename(prefix)}",
        "",
        f"Seed {report.get('seed')}, goal: {report.get('stagesAsked')} main-line stages; "
        f"{'reached' if report['completed'] else '**not reached**'}.",
        "",
        "| figure | value |",
        "|---|---|",
        f"| battles | {report['battles']} |",
        f"| time played (game seconds) | {report['gameSeconds']:.0f} ({report['gameSeconds'] / 3600:.2f} h) |",
        f"| three-hour clock jumps (nothing else to do) | {report['clockJumps']} |",
        f"| final main-line stage | {final['stage']} |",
        f"| account level | {final['level']} |",
        f"| gold / cash at the end | {final['gold']} / {final['cash']} |",
        f"| units owned / kinds collected | {final['units']} / {final['kindsOwned']} |",
        f"| wall time of the run | {report['wallSeconds']:.1f} s |",
        f"| peak memory of the game | {(report.get('peakMemoryKB') or 0) / 1024:.1f} MB |",
        "",
        "## Battles per stage",
        "",
        "Battles fought while the stage was the open one (its own battle and the side",
        "missions played to meet its goal), and the win rate of the stage's own battle.",
        "",
        "| stage | battles | main-line tries | main-line wins | all wins |",
        "|---|---|---|---|---|",
    ]
    for stage in sorted(report["perStage"], key=int):
        row = report["perStage"][stage]
        lines.append(f"| {stage} | {row['battles']} | {row['main']} | {row['mainWon']} | {row['won']} |")
    lines += ["", "## Win rate per mission kind", "", "| kind | battles | won | win rate | mean length (s) |",
              "|---|---|---|---|---|"]
    for kind, row in sorted(report["perKind"].items(), key=lambda kv: -kv[1]["battles"]):
        rate = 100.0 * row["won"] / row["battles"] if row["battles"] else 0.0
        mean = row["seconds"] / row["battles"] if row["battles"] else 0.0
        lines.append(f"| {kind} | {row['battles']} | {row['won']} | {rate:.0f} % | {mean:.1f} |")
    lines += ["", "## What the bot did besides fighting", "", "| action | times |", "|---|---|"]
    for action, times in report["actions"].items():
        lines.append(f"| {action} | {times} |")
    if pictures:
        lines += ["", "## Plots", ""]
        for picture in pictures:
            lines.append(f"![{os.path.basename(picture)}]({os.path.basename(picture)})")
    lines.append("")
    with open(prefix + ".md", "w") as out:
        out.write("\n".join(lines))


def main(argv):
    if len(argv) != 2:
        print("usage: autoplay_report.py <prefix>   (reads <prefix>.json)", file=sys.stderr)
        return 2
    prefix = argv[1]
    report = load(prefix)
    pictures = plots(report, prefix)
    markdown(report, prefix, pictures)
    print(f"autoplay_report: wrote {prefix}.md" + (f" and {len(pictures)} plots" if pictures else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

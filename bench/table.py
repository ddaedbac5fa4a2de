#!/usr/bin/env python3
"""Prints the figures of a Google Benchmark JSON file (--benchmark_out) as
Markdown tables.

The first holds every benchmark: the wall-clock and processor time of one
run, and the counters x_copy (the processor time of a run over that of a
plain copy of the same bytes), x_real_time (simulated seconds per processor
second) and states (states searched per processor second), where a benchmark
has them. The second holds the figures the engine is held to, each with its
floor, marked where it is not met. Given a second file, the figures of an
earlier build, both tables show them beside the new ones. The exit status is 1
when a figure is not met.

A file of repeated runs (--benchmark_repetitions) gives the median of each."""
import json
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

# The figures the engine is held to: the benchmark (a name ending in "/"
# takes every argument of it), its counter, and the bound it must keep.
FLOORS = [
    ("BM_ShowPictureRectFullScreen/", "x_copy", "at most", 50),
    ("BM_WholeGame/1", "x_real_time", "at least", 5000),
    ("BM_SearchDemoGame", "states", "at least", 1_000_000),
    ("BM_SearchMillionStates", "bytes_a_state", "at most", 100),
]

COUNTER_NAMES = {
    "x_copy": "× plain copy",
    "x_real_time": "× real time",
    "states": "states a second",
    "bytes_a_state": "bytes a state",
}


def duration(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def ratio(value):
    if value is None:
        return ""
    return f"{value:,.0f}" if value >= 100 else f"{value:.3g}"


def read_runs(path):
    """The runs of a file by benchmark name, in the file's order: the medians
    where the runs were repeated, else the runs themselves."""
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    medians = [r for r in runs if r.get("run_type") == "aggregate" and r.get("aggregate_name") == "median"]
    chosen = medians if medians else [r for r in runs if r.get("run_type") != "aggregate"]
    return {r.get("run_name", r["name"]): r for r in chosen}


def cpu_time(run):
    if run is None or run.get("error_occurred"):
        return ""
    return duration(run["cpu_time"] * UNITS[run["time_unit"]])


def all_figures(runs, before):
    columns = ["benchmark", "wall time per run", "CPU time per run"]
    if before is not None:
        columns.append("CPU time before")
    columns += [COUNTER_NAMES[c] for c in ("x_copy", "x_real_time", "states")]
    print("| " + " | ".join(columns) + " |")
    print("|---|" + "---:|" * (len(columns) - 1))
    for name, run in runs.items():
        if run.get("error_occurred"):
            print(f"| {name} | failed: {run.get('error_message', '')} |" + " |" * (len(columns) - 2))
            continue
        cells = [name, duration(run["real_time"] * UNITS[run["time_unit"]]), cpu_time(run)]
        if before is not None:
            cells.append(cpu_time(before.get(name)))
        cells += [ratio(run.get(c)) for c in ("x_copy", "x_real_time", "states")]
        print("| " + " | ".join(cells) + " |")


def held(value, bound, limit):
    return value <= limit if bound == "at most" else value >= limit


def held_figures(runs, before):
    """The figures with a floor that the file has; false when one is not met."""
    columns = ["benchmark", "figure"] + (["before"] if before is not None else []) + ["now", "floor"]
    print("| " + " | ".join(columns) + " |")
    print("|---|---|" + "---:|" * (len(columns) - 2))
    all_held = True
    for benchmark, counter, bound, limit in FLOORS:
        names = [n for n in runs if n == benchmark or (benchmark.endswith("/") and n.startswith(benchmark))]
        for name in names:
            value = runs[name].get(counter)
            now = ratio(value) if value is not None else "missing"
            if value is None or not held(value, bound, limit):
                now += " (not met)"
                all_held = False
            cells = [name, COUNTER_NAMES[counter]]
            if before is not None:
                cells.append(ratio(before.get(name, {}).get(counter)))
            cells += [now, ("≤ " if bound == "at most" else "≥ ") + ratio(limit)]
            print("| " + " | ".join(cells) + " |")
    return all_held


def main(arguments):
    if len(arguments) not in (1, 2):
        sys.exit("usage: table.py BENCHMARK.json [EARLIER.json]")
    runs = read_runs(arguments[0])
    before = read_runs(arguments[1]) if len(arguments) == 2 else None
    all_figures(runs, before)
    print()
    return 0 if held_figures(runs, before) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

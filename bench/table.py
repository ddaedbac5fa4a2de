#!/usr/bin/env python3
"""Prints the figures of a Google Benchmark JSON file (--benchmark_out) as a
Markdown table: the wall-clock and processor time of one run, and the
counters x_copy (the processor time of a run over that of a plain copy of the
same bytes), x_real_time (simulated seconds per processor second) and states
(states searched per processor second), where a benchmark has them."""
import json
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def duration(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def ratio(value):
    if value is None:
        return ""
    return f"{value:,.0f}" if value >= 100 else f"{value:.3g}"


def main(path):
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    print("| benchmark | wall time per run | CPU time per run | × plain copy | × real time | states a second |")
    print("|---|---:|---:|---:|---:|---:|")
    for run in runs:
        if run.get("error_occurred"):
            print(f"| {run['name']} | failed: {run.get('error_message', '')} | | | | |")
            continue
        wall = duration(run["real_time"] * UNITS[run["time_unit"]])
        cpu = duration(run["cpu_time"] * UNITS[run["time_unit"]])
        counters = " | ".join(ratio(run.get(c)) for c in ("x_copy", "x_real_time", "states"))
        print(f"| {run['name']} | {wall} | {cpu} | {counters} |")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: table.py BENCHMARK.json")
    main(sys.argv[1])

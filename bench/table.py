#!/usr/bin/env python3
"""Prints the figures of a Google Benchmark JSON file (--benchmark_out) as a
Markdown table: the time of one run, and the counters x_copy (that time over
the time of a plain copy of the same bytes) and x_real_time (simulated
seconds per real second), where a benchmark has them."""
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
    print("| benchmark | time per run | × plain copy | × real time |")
    print("|---|---:|---:|---:|")
    for run in runs:
        if run.get("error_occurred"):
            print(f"| {run['name']} | failed: {run.get('error_message', '')} | | |")
            continue
        seconds = run["real_time"] * UNITS[run["time_unit"]]
        print(f"| {run['name']} | {duration(seconds)} | {ratio(run.get('x_copy'))} | {ratio(run.get('x_real_time'))} |")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: table.py BENCHMARK.json")
    main(sys.argv[1])

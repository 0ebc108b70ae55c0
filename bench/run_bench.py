#!/usr/bin/env python3
"""Times the converter against pdftops on the benchmark corpus, and the
drawing kit writing LINE entities.

usage: run_bench.py BINDIR CORPUSDIR [ROUNDS]

For every PDF of CORPUSDIR it runs `bench-convert` and `pdftops` on the file
in turn, ROUNDS times (default 5), and prints a Markdown table of median wall
times, the median of the pair-by-pair ratio, entities per second and peak
memory. Then it runs `bench-kit-lines` for 100,000 and 1,000,000 lines.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(argv):
    """Runs argv to completion; returns (wall seconds, peak KiB, stdout)."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError("%s exited with %d" % (" ".join(argv), proc.returncode))
    return wall, usage.ru_maxrss, out.decode()


def bench_file(bindir, pdf, rounds, workdir):
    convert = [os.path.join(bindir, "bench-convert"), workdir, pdf]
    pdftops = ["pdftops", pdf, os.path.join(workdir, "reference.ps")]
    run(convert)  # warm-up: caches, fonts
    run(pdftops)
    ours, theirs, ratios, peaks, entities, results = [], [], [], [], 0, set()
    for _ in range(rounds):
        wall, peak, out = run(convert)
        first = out.splitlines()[0].split()
        results.add(first[0])
        entities = int(first[2])
        ref_wall, _, _ = run(pdftops)
        ours.append(wall)
        theirs.append(ref_wall)
        ratios.append(wall / ref_wall)
        peaks.append(peak)
    median = statistics.median(ours)
    return {
        "file": os.path.basename(pdf),
        "result": ",".join(sorted(results)),
        "ours": median,
        "pdftops": statistics.median(theirs),
        "ratio": statistics.median(ratios),
        "entities": entities,
        "rate": entities / median if median > 0 else 0,
        "peak": max(peaks) / 1024,
    }


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    bindir, corpus = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 5
    pdfs = sorted(os.path.join(corpus, f) for f in os.listdir(corpus) if f.endswith(".pdf"))

    print("| file | result | bench-convert s | pdftops s | ratio | entities | entities/s | peak MB |")
    print("|---|---|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as workdir:
        for pdf in pdfs:
            r = bench_file(bindir, pdf, rounds, workdir)
            print("| %(file)s | %(result)s | %(ours).3f | %(pdftops).3f | %(ratio).2f | %(entities)d | %(rate).0f | %(peak).0f |"
                  % r, flush=True)
        print()
        print("| kit: LINE entities | append + write s | lines/s | peak MB |")
        print("|---|---|---|---|")
        for count in (100_000, 1_000_000):
            walls, outs = [], []
            for _ in range(rounds):
                wall, peak, out = run([os.path.join(bindir, "bench-kit-lines"), str(count),
                                       os.path.join(workdir, "lines.dwg")])
                walls.append(wall)
                outs.append((out, peak))
            out, peak = outs[walls.index(statistics.median_low(walls))]
            fields = out.split()
            seconds = float(fields[3]) + float(fields[6])
            print("| %d | %.3f | %s | %.0f |" % (count, seconds, fields[9], peak / 1024), flush=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Times the converter against pdftops on the benchmark corpus, and the
drawing kit writing LINE entities; checks the results against the targets.

usage: run_bench.py BINDIR CORPUSDIR [ROUNDS]

For every PDF of CORPUSDIR it runs `bench-convert` and `pdftops` on the file
in turn, ROUNDS times (default 5), and prints a Markdown table of median wall
times, the median of the pair-by-pair ratio, entities per second and peak
memory. Then it runs `bench-kit-lines` for 100,000 and 1,000,000 lines (three
times ROUNDS each), and prints how the time grows with ten times the content
and which targets are met.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Targets, as medians on the machine the table was made on.
MAX_RATIO_TO_PDFTOPS = 1.3       # on every vector file
MAX_RATIO_LARGE_CURVES = 1.5      # on the file of 2,000,000 curves, made on request
LARGE_CURVES = "curves-200x10k.pdf"
MAX_PEAK_BYTES_PER_CURVE = 700    # peak memory over the Bezier segments of a curves file
MIN_CURVES_FOR_MEMORY = 100_000
MIN_LINES_PER_SECOND = 1_000_000  # the kit writing 1,000,000 LINE entities
MAX_PEAK_MB_1M_LINES = 150
MAX_TIME_FOR_TEN_TIMES = 11.0     # ten times the content costs at most this many times the time
# Files of pictures, each exported as a JPEG file: at most this many times pdftops.
IMAGE_RATIOS = {"photo-report-20p.pdf": 3.0, "images-50.pdf": 1.5, "flate-3x1513x1314.pdf": 1.5}

VECTOR_PREFIXES = ("lines-", "curves-", "polygons-", "graphviz-")
# Files of the same kind with ten times the content, the small one first.
SCALING_PAIRS = (("lines-10k.pdf", "lines-100k.pdf"), ("curves-2x10k.pdf", "curves-20x10k.pdf"))


def run(argv):
    """Runs argv to completion; returns (wall seconds, peak KiB, stdout)."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise RuntimeError("%s exited with %d" % (" ".join(argv), code))
    return wall, usage.ru_maxrss, out.decode()


def remove_if_there(path):
    try:
        os.remove(path)
    except FileNotFoundError:
        pass


def remove_pictures(pdf):
    """The picture files an earlier round left beside the PDF: a first
    conversion finds none, and names taken in the same second would make it
    count past them."""
    stem = os.path.splitext(os.path.basename(pdf))[0] + "_"
    folder = os.path.dirname(pdf)
    for name in os.listdir(folder):
        if name.startswith(stem) and name.endswith(".jpg"):
            os.remove(os.path.join(folder, name))


def bench_file(bindir, original, rounds, workdir):
    # A copy in the work folder: the images a conversion exports go beside
    # the PDF, and go with the work folder.
    pdf = shutil.copy(original, workdir)
    convert = [os.path.join(bindir, "bench-convert"), workdir, pdf]
    pdftops = ["pdftops", pdf, os.path.join(workdir, "reference.ps")]
    drawing = os.path.join(workdir, os.path.splitext(os.path.basename(pdf))[0] + ".dwg")
    run(convert)  # warm-up: caches, fonts
    run(pdftops)
    remove_pictures(pdf)
    ours, inside, theirs, ratios, peaks, entities, results = [], [], [], [], [], 0, set()
    for _ in range(rounds):
        # Every round writes a new file, as a first conversion does: the time
        # the system takes to drop a replaced file is left out for both.
        remove_if_there(drawing)
        remove_pictures(pdf)
        wall, peak, out = run(convert)
        # bench-convert: result, seconds inside the conversion, entities, path
        first = out.splitlines()[0].split()
        results.add(first[0])
        inside.append(float(first[1]))
        entities = int(first[2])
        remove_if_there(pdftops[-1])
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
        "inside": statistics.median(inside),
        "pdftops": statistics.median(theirs),
        "ratio": statistics.median(ratios),
        "entities": entities,
        "rate": entities / median if median > 0 else 0,
        "peak": max(peaks) / 1024,
    }


def bench_kit(bindir, count, rounds, workdir):
    """Three times the rounds of a file: a run of 100,000 lines takes a few
    hundredths of a second, where a pause of the machine weighs heavily."""
    runs = []
    for _ in range(3 * rounds):
        wall, peak, out = run([os.path.join(bindir, "bench-kit-lines"), str(count),
                               os.path.join(workdir, "lines.dwg")])
        # lines N append S s write S s lines/s R peak K KiB
        fields = out.split()
        runs.append((float(fields[3]) + float(fields[6]), float(fields[9]), peak / 1024))
    runs.sort()
    seconds, rate, peak = runs[(len(runs) - 1) // 2]
    return {"count": count, "seconds": seconds, "rate": rate, "peak": peak}


def verdict(ok):
    return "met" if ok else "NOT met"


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    bindir, corpus = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 5
    pdfs = sorted(os.path.join(corpus, f) for f in os.listdir(corpus) if f.endswith(".pdf"))

    files, kit = {}, {}
    print("| file | result | bench-convert s | pdftops s | ratio | entities | entities/s | peak MB |")
    print("|---|---|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as workdir:
        for pdf in pdfs:
            r = bench_file(bindir, pdf, rounds, workdir)
            files[r["file"]] = r
            print("| %(file)s | %(result)s | %(ours).3f | %(pdftops).3f | %(ratio).2f | %(entities)d | %(rate).0f "
                  "| %(peak).0f |" % r, flush=True)
        print()
        print("| kit: LINE entities | append + write s | lines/s | peak MB |")
        print("|---|---|---|---|")
        for count in (100_000, 1_000_000):
            k = bench_kit(bindir, count, rounds, workdir)
            kit[count] = k
            print("| %(count)d | %(seconds).4f | %(rate).0f | %(peak).0f |" % k, flush=True)

    print()
    print("| ten times the content | content ratio | time ratio (inside the conversion) | time ratio (whole process) |")
    print("|---|---|---|---|")
    scaling = []
    for small, large in SCALING_PAIRS:
        if small in files and large in files:
            a, b = files[small], files[large]
            inside = b["inside"] / a["inside"] if a["inside"] > 0 else float("inf")
            scaling.append(("%s -> %s" % (small, large), inside))
            print("| %s -> %s | %.1f | %.2f | %.2f |" % (small, large, b["entities"] / max(1, a["entities"]), inside,
                                                          b["ours"] / a["ours"]))
    kit_scaling = kit[1_000_000]["seconds"] / kit[100_000]["seconds"]
    scaling.append(("kit 100,000 -> 1,000,000 lines", kit_scaling))
    print("| kit 100,000 -> 1,000,000 lines | 10.0 | %.2f | - |" % kit_scaling)

    print()
    print("| target | measured | |")
    print("|---|---|---|")
    for name, r in files.items():
        if name.startswith(VECTOR_PREFIXES):
            limit = MAX_RATIO_LARGE_CURVES if name == LARGE_CURVES else MAX_RATIO_TO_PDFTOPS
            print("| %s: at most %.1f x pdftops | %.2f x | %s |" % (name, limit, r["ratio"], verdict(r["ratio"] <= limit)))
    for name, limit in IMAGE_RATIOS.items():
        if name in files:
            ratio = files[name]["ratio"]
            print("| %s: at most %.1f x pdftops | %.2f x | %s |" % (name, limit, ratio, verdict(ratio <= limit)))
    for name, r in files.items():
        # Every Bezier segment of these files is one spline polyline. Below
        # 100,000 segments the program's own memory (about 12 MB) would weigh
        # more than the segments do.
        if name.startswith("curves-") and r["entities"] >= MIN_CURVES_FOR_MEMORY:
            per_curve = r["peak"] * 1024 * 1024 / max(1, r["entities"])
            print("| %s: peak memory at most %d bytes per Bezier segment | %.0f bytes | %s |" % (
                name, MAX_PEAK_BYTES_PER_CURVE, per_curve, verdict(per_curve <= MAX_PEAK_BYTES_PER_CURVE)))
    big = kit[1_000_000]
    print("| kit: at least %d LINE entities/s | %.0f | %s |" % (MIN_LINES_PER_SECOND, big["rate"],
                                                                 verdict(big["rate"] >= MIN_LINES_PER_SECOND)))
    print("| kit: 1,000,000 lines in at most %d MB | %.0f MB | %s |" % (MAX_PEAK_MB_1M_LINES, big["peak"],
                                                                       verdict(big["peak"] <= MAX_PEAK_MB_1M_LINES)))
    for name, ratio in scaling:
        print("| %s: at most %.0f x the time | %.2f x | %s |" % (name, MAX_TIME_FOR_TEN_TIMES, ratio,
                                                                 verdict(ratio <= MAX_TIME_FOR_TEN_TIMES)))


if __name__ == "__main__":
    main()

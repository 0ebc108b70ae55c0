#!/usr/bin/env python3
"""Measures the memory a large picture costs a conversion.

usage: image_memory.py BINDIR [SIDE]

Writes a PDF with one SIDE x SIDE RGB image (default 16000, Flate-compressed
rows of a vertical gradient) placed at 500 x 500 points, and converts it with
`bench-convert` twice: as built, with the pj module beside it, and from a
copy in a folder without the module, where no picture is exported (the
conversion's own memory). Prints both peaks, their difference against the
target, whether the picture reached the drawing and that no PPM was left,
the same conversion under a 500 MB address-space limit, and pdftops on the
file for reference.
"""
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_corpus import write_pdf  # noqa: E402

MAX_PICTURE_MB = 300          # peak memory the picture may add
ADDRESS_SPACE_LIMIT_MB = 500


def image_pdf(path, side):
    """A one-page PDF with a side x side 8-bit RGB image, compressed row by row."""
    compressor = zlib.compressobj(6)
    parts = []
    for y in range(side):
        value = y * 255 // max(side - 1, 1)
        parts.append(compressor.compress(bytes((value, 128, 255 - value)) * side))
    parts.append(compressor.flush())
    data = b"".join(parts)
    image = (b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
             b"/BitsPerComponent 8 /Filter /FlateDecode /Length %d >>\nstream\n" % (side, side, len(data))
             + data + b"\nendstream")
    write_pdf(path, [(b"q 500 0 0 500 50 150 cm /Im1 Do Q", "<< /XObject << /Im1 1 0 R >> >>")], [image])


def run(argv, address_space_mb=None):
    """Runs argv; returns (peak KiB, stdout, wall seconds)."""
    def limit():
        if address_space_mb:
            size = address_space_mb * 1024 * 1024
            resource.setrlimit(resource.RLIMIT_AS, (size, size))
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, preexec_fn=limit)
    out = proc.stdout.read().decode()
    _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % argv[0])
    return usage.ru_maxrss, out, time.perf_counter() - start


def entities(output):
    """Entity count of the one file bench-convert converted; -1 when it failed."""
    result, _, count, _ = output.splitlines()[0].split(" ", 3)
    return int(count) if result == "1" else -1


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bindir = sys.argv[1]
    side = int(sys.argv[2]) if len(sys.argv) > 2 else 16000
    with tempfile.TemporaryDirectory() as work:
        pdf = os.path.join(work, "picture.pdf")
        image_pdf(pdf, side)
        pdf_bytes = os.path.getsize(pdf)
        plain = os.path.join(work, "without-pj")
        os.mkdir(plain)
        shutil.copy(os.path.join(bindir, "bench-convert"), plain)

        with_pj, out, with_pj_s = run([os.path.join(bindir, "bench-convert"), work, pdf])
        pictures = entities(out)
        left = sorted(name for name in os.listdir(work) if name.endswith((".ppm", ".jpg")))
        without_pj, _, without_pj_s = run([os.path.join(plain, "bench-convert"), work, pdf])
        _, out_limited, _ = run([os.path.join(bindir, "bench-convert"), work, pdf], ADDRESS_SPACE_LIMIT_MB)
        pdftops, _, pdftops_s = run(["pdftops", pdf, os.path.join(work, "picture.ps")])

    added = (with_pj - without_pj) / 1024
    print("%d x %d image, %.0f KB PDF\n" % (side, side, pdf_bytes / 1e3))
    print("| run | peak memory (MB) | wall (s) |")
    print("|---|---|---|")
    print("| bench-convert with pj (picture exported) | %.0f | %.1f |" % (with_pj / 1024, with_pj_s))
    print("| bench-convert without pj (the conversion's own) | %.0f | %.1f |" % (without_pj / 1024, without_pj_s))
    print("| pdftops (reference) | %.0f | %.1f |" % (pdftops / 1024, pdftops_s))
    print()
    print("picture's cost: %.0f MB (target: under %d MB): %s" %
          (added, MAX_PICTURE_MB, "met" if added < MAX_PICTURE_MB else "NOT met"))
    print("entities with pj: %d (1 = the picture); files beside the PDF: %s" % (pictures, ", ".join(left)))
    print("under a %d MB address-space limit: %s" %
          (ADDRESS_SPACE_LIMIT_MB, "picture made" if entities(out_limited) == 1 else "NO picture"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Makes the benchmark corpus: vector-heavy PDFs of the kinds drafters
convert, the same bytes on every run (a fixed random seed).

usage: make_corpus.py OUTDIR [--large]

With --large it also makes curves-200x10k.pdf, 2,000,000 Bezier segments on
200 pages (about 45 MB; its drawing is about 2.3 GB); without it that file is
removed, so that a run measures it only when asked.
"""
import os
import random
import re
import subprocess
import sys
import zlib


def write_pdf(path, pages, extra_objects=()):
    """pages: list of (content bytes, resources text); extra_objects: bodies
    that the resources refer to as objects 1..n."""
    objects = list(extra_objects)
    first_page_obj = len(objects) + 3
    kids = []
    page_objects = []
    for i, (content, resources) in enumerate(pages):
        data = zlib.compress(content, 6)
        content_num = first_page_obj + 2 * i
        page_objects.append(b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(data) + data + b"\nendstream")
        page_objects.append(("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 612 792] /Resources %s /Contents %d 0 R >>"
                             % (len(objects) + 2, resources, content_num)).encode())
        kids.append("%d 0 R" % (content_num + 1))
    catalog = ("<< /Type /Catalog /Pages %d 0 R >>" % (len(objects) + 2)).encode()
    tree = ("<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join(kids), len(pages))).encode()
    objects = [o if isinstance(o, bytes) else o.encode() for o in objects] + [catalog, tree] + page_objects

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for n, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, len(objects) - len(page_objects) - 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def colour(rng):
    return "%.3f %.3f %.3f" % (rng.random(), rng.random(), rng.random())


def lines_page(rng, segments):
    ops = []
    for start in range(0, segments, 10):
        ops.append("%s RG" % colour(rng))
        x, y = rng.uniform(20, 590), rng.uniform(20, 770)
        ops.append("%.2f %.2f m" % (x, y))
        for _ in range(min(10, segments - start)):
            x, y = rng.uniform(20, 590), rng.uniform(20, 770)
            ops.append("%.2f %.2f l" % (x, y))
        ops.append("S")
    return "\n".join(ops).encode()


def curves_page(rng, curves):
    """Chains of five Bezier segments, each a few dozen units long, as the
    arcs, fillets and splines of a drawing's details are."""
    ops = []
    for start in range(0, curves, 5):
        ops.append("%s RG" % colour(rng))
        x, y = rng.uniform(40, 570), rng.uniform(40, 750)
        ops.append("%.2f %.2f m" % (x, y))
        for _ in range(min(5, curves - start)):
            points = []
            for _ in range(3):
                x = min(600, max(10, x + rng.uniform(-12, 12)))
                y = min(780, max(10, y + rng.uniform(-12, 12)))
                points.append("%.2f %.2f" % (x, y))
            ops.append(" ".join(points) + " c")
        ops.append("S")
    return "\n".join(ops).encode()


def polygons_page(rng, polygons):
    ops = []
    for _ in range(polygons):
        ops.append("%s rg" % colour(rng))
        cx, cy = rng.uniform(20, 590), rng.uniform(20, 770)
        points = [(cx + rng.uniform(-15, 15), cy + rng.uniform(-15, 15)) for _ in range(rng.randint(3, 8))]
        ops.append("%.2f %.2f m" % points[0])
        ops.extend("%.2f %.2f l" % p for p in points[1:])
        ops.append("h f")
    return "\n".join(ops).encode()


FONTS = ["Helvetica", "Times-Roman", "Courier", "Helvetica-Bold", "Times-Italic"]
WORDS = ("plan section detail wall door window beam column slab grid level north east south west scale "
         "drawing revision sheet note see typical dimension").split()


def text_page(rng):
    ops = ["BT"]
    for line in range(70):
        for run in range(3):
            font = rng.randrange(len(FONTS))
            words = " ".join(rng.choice(WORDS) for _ in range(4))
            ops.append("/F%d 8 Tf 1 0 0 1 %.1f %.1f Tm (%s) Tj" % (font, 30 + run * 185, 770 - line * 10.8, words))
    ops.append("ET")
    return "\n".join(ops).encode()


def images_pdf(path, rng):
    images = []
    for _ in range(50):
        data = bytes(rng.randrange(256) for _ in range(64 * 64 * 3))
        images.append(b"<< /Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceRGB "
                      b"/BitsPerComponent 8 /Length %d >>\nstream\n" % len(data) + data + b"\nendstream")
    pages = []
    for p in range(5):
        names = " ".join("/Im%d %d 0 R" % (i, i + 1) for i in range(p * 10, p * 10 + 10))
        ops = ["q %d 0 0 %d %d %d cm /Im%d Do Q" % (100, 80, 40 + (i % 5) * 110, 100 + (i // 5) * 300, p * 10 + i)
               for i in range(10)]
        pages.append(("\n".join(ops).encode(), "<< /XObject << %s >> >>" % names))
    write_pdf(path, pages, images)


def graph_pdf(path, rng, layout, edges):
    """A graphviz plan: `edges` edges along a layered chain (dot routes them as
    Bezier splines) or between random nodes (neato draws straight edges)."""
    nodes = 2000 if layout == "dot" else 1000
    lines = ["digraph plan { node [shape=box];"]
    if layout == "dot":
        for i in range(1, nodes):
            lines.append("n%d -> n%d;" % (rng.randrange(max(0, i - 20), i), i))
        for _ in range(edges - (nodes - 1)):
            a = rng.randrange(nodes)
            lines.append("n%d -> n%d;" % (a, min(nodes - 1, a + rng.randrange(1, 30))))
    else:
        for _ in range(edges):
            lines.append("n%d -> n%d;" % (rng.randrange(nodes), rng.randrange(nodes)))
    lines.append("}")
    pdf = subprocess.run([layout, "-Tpdf"], input="\n".join(lines).encode(), check=True,
                         stdout=subprocess.PIPE).stdout
    # The creation date is the only thing that changes from run to run; a
    # fixed one of the same length keeps the cross-reference offsets right.
    pdf = re.sub(rb"/CreationDate \(D:\d{14}", b"/CreationDate (D:20000101000000", pdf)
    with open(path, "wb") as f:
        f.write(pdf)


LARGE_CURVES = "curves-200x10k.pdf"


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[2:] not in ([], ["--large"]):
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(20261212)
    fonts = "<< /Font << %s >> >>" % " ".join(
        "/F%d << /Type /Font /Subtype /Type1 /BaseFont /%s >>" % (i, f) for i, f in enumerate(FONTS))

    write_pdf(os.path.join(out, "lines-10k.pdf"), [(lines_page(rng, 10_000), "<< >>")])
    write_pdf(os.path.join(out, "lines-100k.pdf"), [(lines_page(rng, 100_000), "<< >>")])
    write_pdf(os.path.join(out, "curves-20x10k.pdf"), [(curves_page(rng, 10_000), "<< >>") for _ in range(20)])
    write_pdf(os.path.join(out, "polygons-10k.pdf"), [(polygons_page(rng, 10_000), "<< >>")])
    write_pdf(os.path.join(out, "text-5p.pdf"), [(text_page(rng), fonts) for _ in range(5)])
    images_pdf(os.path.join(out, "images-50.pdf"), rng)
    graph_pdf(os.path.join(out, "graphviz-dot-3k.pdf"), rng, "dot", 3000)
    graph_pdf(os.path.join(out, "graphviz-neato-3k.pdf"), rng, "neato", 3000)
    # A tenth of the curves, for the cost of ten times the content; a seed of
    # its own leaves the files above as they were.
    small = random.Random(20261213)
    write_pdf(os.path.join(out, "curves-2x10k.pdf"), [(curves_page(small, 10_000), "<< >>") for _ in range(2)])
    large = os.path.join(out, LARGE_CURVES)
    if sys.argv[2:] == ["--large"]:
        many = random.Random(20261214)
        write_pdf(large, [(curves_page(many, 10_000), "<< >>") for _ in range(200)])
    elif os.path.exists(large):
        os.remove(large)


if __name__ == "__main__":
    main()

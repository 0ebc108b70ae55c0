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
import tempfile
import zlib


def write_pdf(path, pages, extra_objects=(), media_box="0 0 612 792"):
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
        page_objects.append(("<< /Type /Page /Parent %d 0 R /MediaBox [%s] /Resources %s /Contents %d 0 R >>"
                             % (len(objects) + 2, media_box, resources, content_num)).encode())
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


def rendered_pages(rng, count, width, height, fmt):
    """`count` pictures of `width` x `height` pixels, as the PDF library renders
    pages of shaded backgrounds, overlapping discs and lines: the bytes of
    each JPEG file (fmt "jpeg") or the RGB samples of each PPM (fmt "ppm")."""
    pages = []
    for _ in range(count):
        ops = ["q %s rg 0 0 %d %d re f Q" % (colour(rng), width, height)]
        for _ in range(40):
            x, y, r = rng.uniform(0, width), rng.uniform(0, height), rng.uniform(10, width / 4)
            k = 0.5523 * r
            ops.append("%s rg %.1f %.1f m %.1f %.1f %.1f %.1f %.1f %.1f c %.1f %.1f %.1f %.1f %.1f %.1f c "
                       "%.1f %.1f %.1f %.1f %.1f %.1f c %.1f %.1f %.1f %.1f %.1f %.1f c f" % (
                           colour(rng), x + r, y, x + r, y + k, x + k, y + r, x, y + r, x - k, y + r, x - r, y + k,
                           x - r, y, x - r, y - k, x - k, y - r, x, y - r, x + k, y - r, x + r, y - k, x + r, y))
        for _ in range(200):
            ops.append("%s RG %.2f w %.1f %.1f m %.1f %.1f l S" % (
                colour(rng), rng.uniform(0.3, 2), rng.uniform(0, width), rng.uniform(0, height),
                rng.uniform(0, width), rng.uniform(0, height)))
        pages.append(("\n".join(ops).encode(), "<< >>"))
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "pictures.pdf")
        write_pdf(source, pages, media_box="0 0 %d %d" % (width, height))
        # One point a pixel: each page is a picture of the size asked for.
        extra = ["-jpeg", "-jpegopt", "quality=85"] if fmt == "jpeg" else []
        subprocess.run(["pdftoppm", "-r", "72", *extra, source, os.path.join(work, "p")], check=True)
        names = sorted(n for n in os.listdir(work) if n.startswith("p-"))
        pictures = []
        for name in names:
            with open(os.path.join(work, name), "rb") as f:
                data = f.read()
            if fmt == "ppm":
                # "P6\nW H\n255\n" then the samples.
                data = data.split(b"\n", 3)[3]
            pictures.append(data)
    return pictures


def photo_report_pdf(path, rng):
    """20 pages of four JPEG photos of 600 x 450 pixels, each shown at 260 x
    195 points, as a site report holds them."""
    photos = []
    for data in rendered_pages(rng, 80, 600, 450, "jpeg"):
        photos.append(b"<< /Type /XObject /Subtype /Image /Width 600 /Height 450 /ColorSpace /DeviceRGB "
                      b"/BitsPerComponent 8 /Filter /DCTDecode /Length %d >>\nstream\n" % len(data) + data +
                      b"\nendstream")
    pages = []
    for p in range(20):
        names = " ".join("/Im%d %d 0 R" % (i, i + 1) for i in range(p * 4, p * 4 + 4))
        ops = ["q 260 0 0 195 %d %d cm /Im%d Do Q" % (40 + (i % 2) * 272, 420 - (i // 2) * 300, p * 4 + i)
               for i in range(4)]
        pages.append(("\n".join(ops).encode(), "<< /XObject << %s >> >>" % names))
    write_pdf(path, pages, photos)


def large_flate_pdf(path, rng):
    """A sheet with three Flate images of 1513 x 1314 pixels, as scanned
    details placed on a CAD sheet, and a frame around them."""
    images = []
    for samples in rendered_pages(rng, 3, 1513, 1314, "ppm"):
        data = zlib.compress(samples, 6)
        images.append(b"<< /Type /XObject /Subtype /Image /Width 1513 /Height 1314 /ColorSpace /DeviceRGB "
                      b"/BitsPerComponent 8 /Filter /FlateDecode /Length %d >>\nstream\n" % len(data) + data +
                      b"\nendstream")
    ops = ["20 20 572 752 re S"]
    ops += ["q 270 0 0 235 %d %d cm /Im%d Do Q" % (30 + (i % 2) * 290, 520 - (i // 2) * 260, i) for i in range(3)]
    names = " ".join("/Im%d %d 0 R" % (i, i + 1) for i in range(3))
    write_pdf(path, [("\n".join(ops).encode(), "<< /XObject << %s >> >>" % names)], images)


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
    # Picture files, with seeds of their own.
    photo_report_pdf(os.path.join(out, "photo-report-20p.pdf"), random.Random(20261215))
    large_flate_pdf(os.path.join(out, "flate-3x1513x1314.pdf"), random.Random(20261216))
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

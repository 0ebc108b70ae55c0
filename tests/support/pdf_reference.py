"""What an independent PDF reader (pdfminer) finds on each page of a PDF, in
the coordinates of the page as a viewer shows it: rotation applied, the
lower-left corner of the crop box at (0, 0), one unit a point.

Prints, per page:
  page <width> <height> <page height>   the crop box as shown; the media
                                        box's height as shown
  segment <x0> <y0> <x1> <y1>           each straight stroked segment
  image <x> <y> <ux> <uy> <vx> <vy>     each image: the corner where its unit
                                        square's origin lands, and the images
                                        of the unit square's x and y edges
  glyph <x> <y> <dx> <dy> <height> <text>
                                        each glyph shown: its origin on the
                                        baseline (text rise included), the unit
                                        vector of the baseline, the font size
                                        through the text and current matrices,
                                        and its Unicode characters as
                                        hexadecimal code points joined by "+",
                                        or "-" when the font gives none
Run with Debian's Python: /usr/bin/python3 pdf_reference.py file.pdf
"""
import math
import sys

from pdfminer.converter import PDFPageAggregator
from pdfminer.pdffont import PDFUnicodeNotDefined
from pdfminer.pdfinterp import PDFPageInterpreter, PDFResourceManager
from pdfminer.pdfpage import PDFPage
from pdfminer.utils import apply_matrix_pt


class ShownPageDevice(PDFPageAggregator):
    def __init__(self, rsrcmgr):
        super().__init__(rsrcmgr)
        self.origin = (0.0, 0.0)
        self.lines = []

    def begin_page(self, page, ctm):
        super().begin_page(page, ctm)
        x0, y0, x1, y1 = page.cropbox
        corners = [apply_matrix_pt(ctm, p) for p in ((x0, y0), (x1, y0), (x1, y1), (x0, y1))]
        xs = [p[0] for p in corners]
        ys = [p[1] for p in corners]
        self.origin = (min(xs), min(ys))
        mx0, my0, mx1, my1 = page.mediabox
        page_height = (mx1 - mx0) if page.rotate in (90, 270) else (my1 - my0)
        self.lines.append("page %r %r %r" % (max(xs) - min(xs), max(ys) - min(ys), page_height))

    def shown(self, point, matrix=None):
        x, y = apply_matrix_pt(self.ctm if matrix is None else matrix, point)
        return (x - self.origin[0], y - self.origin[1])

    def paint_path(self, gstate, stroke, fill, evenodd, path):
        super().paint_path(gstate, stroke, fill, evenodd, path)
        if not stroke:
            return
        start = current = None
        for op in path:
            if op[0] == "m":
                start = current = op[-2:]
            elif op[0] in ("l", "h") and current is not None:
                end = op[-2:] if op[0] == "l" else start
                if end != current or op[0] == "l":
                    a, b = self.shown(current), self.shown(end)
                    self.lines.append("segment %r %r %r %r" % (a[0], a[1], b[0], b[1]))
                current = end
            elif op[0] in ("c", "v", "y"):
                current = op[-2:]

    def render_image(self, name, stream):
        super().render_image(name, stream)
        o, u, v = self.shown((0, 0)), self.shown((1, 0)), self.shown((0, 1))
        self.lines.append("image %r %r %r %r %r %r" % (o[0], o[1], u[0] - o[0], u[1] - o[1], v[0] - o[0], v[1] - o[1]))

    # `matrix` takes text space, its origin moved to the glyph, to the device.
    def render_char(self, matrix, font, fontsize, scaling, rise, cid, ncs, graphicstate):
        advance = super().render_char(matrix, font, fontsize, scaling, rise, cid, ncs, graphicstate)
        x, y = self.shown((0, rise), matrix)
        a, b, c, d = matrix[:4]
        along = math.hypot(a, b)
        dx, dy = (a / along, b / along) if along > 0 else (1.0, 0.0)
        height = fontsize * math.hypot(c, d)
        try:
            text = font.to_unichr(cid)
        except PDFUnicodeNotDefined:
            text = ""
        codes = "+".join("%X" % ord(ch) for ch in text) or "-"
        self.lines.append("glyph %r %r %r %r %r %s" % (x, y, dx, dy, height, codes))
        return advance


def main(path):
    manager = PDFResourceManager()
    device = ShownPageDevice(manager)
    interpreter = PDFPageInterpreter(manager, device)
    with open(path, "rb") as pdf:
        for page in PDFPage.get_pages(pdf):
            interpreter.process_page(page)
    print("\n".join(device.lines))


if __name__ == "__main__":
    main(sys.argv[1])

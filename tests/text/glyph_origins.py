"""Prints where pdfminer, a PDF reader independent of the converter, puts
every glyph of a PDF, one line per glyph:

    page x y dx dy height text

x, y: the glyph's origin on its baseline (text rise included) in the page's
coordinates as a viewer shows the page (its rotation applied, the lower left
corner of the media box at 0, 0); dx, dy: the unit vector of the baseline;
height: the font size through the text and current matrices; text: the
glyph's Unicode characters as hexadecimal code points joined by "+", or "-"
when the font gives none. Each page starts with a line "page n width height"
(the page's size as shown).

Run with Debian's python3 (python3-pdfminer): glyph_origins.py file.pdf
"""
import math
import sys

from pdfminer.pdfdevice import PDFTextDevice
from pdfminer.pdffont import PDFUnicodeNotDefined
from pdfminer.pdfinterp import PDFPageInterpreter, PDFResourceManager
from pdfminer.pdfpage import PDFPage
from pdfminer.utils import apply_matrix_pt


class GlyphOrigins(PDFTextDevice):
    page = 0

    def render_char(self, matrix, font, fontsize, scaling, rise, cid, ncs, graphicstate):
        x, y = apply_matrix_pt(matrix, (0, rise))
        a, b, c, d = matrix[:4]
        along = math.hypot(a, b)
        dx, dy = (a / along, b / along) if along > 0 else (1.0, 0.0)
        height = fontsize * math.hypot(c, d)
        try:
            text = font.to_unichr(cid)
        except PDFUnicodeNotDefined:
            text = ""
        codes = "+".join("%X" % ord(ch) for ch in text) or "-"
        print(self.page, repr(x), repr(y), repr(dx), repr(dy), repr(height), codes)
        return font.char_width(cid) * fontsize * scaling


def main(path):
    manager = PDFResourceManager()
    device = GlyphOrigins(manager)
    interpreter = PDFPageInterpreter(manager, device)
    with open(path, "rb") as pdf:
        for number, page in enumerate(PDFPage.get_pages(pdf), start=1):
            x0, y0, x1, y1 = page.mediabox
            width, height = abs(x1 - x0), abs(y1 - y0)
            if page.rotate % 180 == 90:
                width, height = height, width
            device.page = number
            print("page", number, repr(width), repr(height))
            interpreter.process_page(page)


if __name__ == "__main__":
    main(sys.argv[1])

// Every image the device draws also goes into the drawing: its pixels are
// dumped into a PPM file beside the PDF, the pj module turns that into a JPEG
// file beside the PDF, and the raster image inserter places the JPEG.
#pragma once

#include <string>

class GfxImageColorMap;
class Stream;

struct ImageFileNames {
    std::string ppm;
    std::string jpeg;
};

// The picture files of the next image of the PDF at `pdfPath`, exported at
// `timeStamp` ("%Y%m%d%H%M%S"): "<pdf>_<stamp>.ppm" and ".jpg", where <pdf>
// is the path without its last four characters. A later image of the same
// PDF with the same stamp gets "<pdf>_<stamp>_<n>", n counting from 1, so
// that it replaces no picture an earlier image refers to.
ImageFileNames NextImageFileNames(const std::string& pdfPath, const std::string& timeStamp);

// Exports the image in hand (g_pCurState captured): its PPM, the JPEG of
// ctm[0] x ctm[3] pixels, and the raster image when pj wrote the JPEG. Does
// nothing without the pj module. `colorMap` is null for an image mask, which
// takes the captured fill colour. Reads the stream from its start; kit
// errors propagate.
void ExportPageImage(Stream* str, int width, int height, GfxImageColorMap* colorMap, bool invert);

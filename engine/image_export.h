// Every image the device draws also goes into the drawing: its pixels are
// dumped into a PPM file beside the PDF, the pj module turns that into a JPEG
// file beside it, and the raster image inserter places the JPEG.
#pragma once

#include "engine/picture_mask.h"

#include <string>

class GfxImageColorMap;
class Stream;

// The stem of the picture files of an image of the PDF at `pdfPath`
// exported at `timeStamp` ("%Y%m%d%H%M%S"): the PDF's folder and title (its
// file name when that has no dot; cut where the longest picture file name
// would pass 255 bytes), "_" and the stamp. The files are the
// stem, or the stem and "_<n>" when that name is taken, with ".ppm" and
// ".jpg".
std::string ImageFileStem(const std::string& pdfPath, const std::string& timeStamp);

// Exports the image in hand (g_pCurState captured): its PPM, the JPEG of
// ctm[0] x ctm[3] pixels, and the raster image when pj wrote the JPEG. Does
// nothing without the pj module, nor for an image too large to export. The
// PPM is created exclusively beside the PDF, or beside the drawing when the
// PDF's folder does not take it (picture_folders.h), and deleted on every
// way out. `colorMap` is null for an image mask, which takes the captured
// fill colour. Where `mask` hides the image, the picture shows white. Reads
// the stream (and the mask's) from its start and writes the PPM here; the
// JPEG and the raster image are made in turn with the entities handed in
// (model_space_append.h), on the drawing thread while the pages go on, and
// a new PPM waits while too many wait for theirs (pictures_in_flight.h).
// Kit errors propagate, the drawing thread's too, and so does the error of
// a picture no folder takes.
void ExportPageImage(Stream* str, int width, int height, GfxImageColorMap* colorMap, bool invert,
                     const PictureMask& mask = {});

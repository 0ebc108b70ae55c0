// The transient PPM file of one image: the image's pixels as RGB samples,
// which the pj module turns into a JPEG file.
#pragma once

#include "engine/conversion_state.h"

#include <string>

class GfxImageColorMap;
class Stream;

// Bits per sample of an image as the PostScript writer declares them: 1 for
// an image mask (no colour map), 8 for a DeviceN image, otherwise the colour
// map's bits per component.
int ImageBitsPerSample(GfxImageColorMap* colorMap);

// 2 to the power of `bits`, minus 1: 1, 3, 15, 255 for 1, 2, 4, 8 bits.
int MaximumSampleValue(int bits);

enum class PpmWriteResult {
    kNotCreated,  // the file could not be created; nothing was written
    kIncomplete,  // writing failed; the file stays as far as it was written
    kWritten,
};

// Writes a P6 file at `path` (created, or emptied when it exists): the header
// "P6\n<width> <height>\n<maximum>\n", then every pixel of the image, row
// after row from the top, as red, green and blue samples of 0..maximum (two
// bytes each, high byte first, when maximum is above 255). A colour image
// goes through its colour map; a mask (no colour map) gives `maskColor`
// where it paints and white elsewhere, `invert` being its decode flag. The
// stream is reset, read and closed.
PpmWriteResult WriteImagePpm(const std::string& path, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool invert, int maximum, const RgbColor& maskColor);

// The transient PPM file of one image: the image's pixels as RGB samples,
// which the pj module turns into a JPEG file.
#pragma once

#include "engine/conversion_state.h"
#include "engine/image_rows.h"
#include "engine/picture_mask.h"
#include "engine/unique_file.h"

#include <cstdint>
#include <string>

class GfxImageColorMap;

// Bits per sample of an image as the PostScript writer declares them: 1 for
// an image mask (no colour map), 8 for a DeviceN image, otherwise the colour
// map's bits per component.
int ImageBitsPerSample(GfxImageColorMap* colorMap);

// 2 to the power of `bits`, minus 1: 1, 3, 15, 255 for 1, 2, 4, 8 bits.
int MaximumSampleValue(int bits);

// True when an image of that size can be exported: its rows and its PPM
// stay within what one image may take (a row of at most 64 MiB, a PPM of at
// most 2 GiB), whatever numbers the PDF gives.
bool CanWritePpm(int width, int height, GfxImageColorMap* colorMap, int maximum);

// The bytes of the pixels of a PPM of that size and maximum, the header
// left out.
std::int64_t PpmPixelBytes(int width, int height, int maximum);

// Writes a P6 file through `fd`, which it takes over and closes: the header
// "P6\n<width> <height>\n<maximum>\n", then every pixel of the image, row
// after row from the top, as red, green and blue samples of 0..maximum (two
// bytes each, high byte first, when maximum is above 255), in large blocks.
// The samples come from `rows`, `width` of them a row. A colour image goes
// through its colour map; a mask (no colour map) gives `maskColor` where it
// paints and white elsewhere, `invert` being its decode flag. Where `mask`
// hides a colour image's pixel, it is blended with white by the mask's
// opacity (an image mask takes no mask). False when the size cannot be
// exported (nothing is written then) or a write failed.
bool WriteImagePpm(FileDescriptor& fd, SampleRows& rows, int width, int height, GfxImageColorMap* colorMap,
                   bool invert, int maximum, const RgbColor& maskColor, const PictureMask& mask = {});

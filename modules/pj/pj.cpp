// The PPM-to-JPEG module the converter loads at run time: entry "pj".
#include "area_resampler.h"
#include "jpeg_writer.h"
#include "ppm_reader.h"

#include <exception>

// Reads the PPM at `ppmPath` row by row, scales it to `width` x `height`
// pixels and writes it as a JPEG into a new file at `jpegPath`; neither path
// is followed through a symbolic link (but for `ppmPath` naming an open
// descriptor, "/proc/self/fd/N"), and a file already at `jpegPath` is never
// replaced. 0 when the JPEG was written; otherwise non-zero and nothing
// written: a width or height of 0 or less or beyond what a JPEG file can
// hold, a PPM that cannot be read, or a JPEG that cannot be made or written.
extern "C" __attribute__((visibility("default"))) int pj(const char* ppmPath, const char* jpegPath,
                                                         int width, int height)
{
    enum Result { kWritten = 0, kBadSize = 1, kUnreadablePpm = 2, kNotWritten = 3 };
    if (width <= 0 || height <= 0 || width > kMaxJpegSide || height > kMaxJpegSide)
        return kBadSize;
    if (!ppmPath || !jpegPath)
        return kUnreadablePpm;
    try {
        PpmReader picture(ppmPath);
        if (!picture.isOpen())
            return kUnreadablePpm;
        AreaResampler scaled(picture, width, height);
        return WriteJpeg(jpegPath, scaled) ? kWritten : kNotWritten;
    } catch (const std::exception&) {
        return kNotWritten;
    }
}

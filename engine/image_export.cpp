#include "engine/image_export.h"

#include "engine/conversion_state.h"
#include "engine/image_ppm.h"
#include "engine/jpeg_encoder.h"
#include "engine/local_time_stamp.h"
#include "engine/model_space_append.h"
#include "engine/path_functions.h"
#include "engine/picture_folders.h"
#include "engine/raster_image_inserter.h"
#include "engine/scaled_jpeg_rows.h"
#include "engine/unique_file.h"

#include <GfxState.h>

#include <fcntl.h>

#include <cerrno>
#include <cmath>
#include <limits>

namespace {

// Truncated toward zero; values beyond the integer range and NaN give 0.
int TruncateToInt(double value)
{
    if (!(std::fabs(value) < static_cast<double>(std::numeric_limits<int>::max())))
        return 0;
    return static_cast<int>(value);
}

// The PPM of the image: a JPEG-compressed image that the picture shows at
// half its size or less is decoded smaller; a colour key, which names exact
// sample values, needs the image's own.
bool WritePpmOfImage(FileDescriptor& fd, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                     bool invert, int maximum, const PictureMask& mask, int pictureWidth, int pictureHeight)
{
    if (!mask.colorKey) {
        if (const std::unique_ptr<ScaledJpegRows> scaled =
                ScaledJpegRows::open(str, width, height, colorMap, pictureWidth, pictureHeight))
            return WriteImagePpm(fd, *scaled, scaled->width(), scaled->height(), colorMap, invert, maximum,
                                 g_rgbFill, mask);
    }
    ImageRows rows(str, width, colorMap ? colorMap->getNumPixelComps() : 1, colorMap ? colorMap->getBits() : 1);
    return WriteImagePpm(fd, rows, width, height, colorMap, invert, maximum, g_rgbFill, mask);
}

}  // namespace

std::string ImageFileStem(const std::string& pdfPath, const std::string& timeStamp)
{
    // The title is cut where the longest picture name would not fit.
    const std::size_t added = 1 + timeStamp.size() + kUniqueCounterBytes + 4;
    return GetPathFolder(pdfPath) + CutName(GetPathTitle(pdfPath), kMaxNameBytes - added) + "_" + timeStamp;
}

void ExportPageImage(Stream* str, int width, int height, GfxImageColorMap* colorMap, bool invert,
                     const PictureMask& mask)
{
    // An image of a glyph that the library defines before the first page is
    // no picture of the drawing: no file is made for it.
    if (!g_pfnPpmToJpeg || IsModelSpaceAppendPaused())
        return;
    // The picture goes in after everything drawn before it, and from this
    // thread; an error of the drawing thread fails the file before any
    // picture file is made.
    FinishModelSpaceAppends();
    const int maximum = MaximumSampleValue(ImageBitsPerSample(colorMap));
    // A size no PPM can hold fails this image, not the file.
    if (!CanWritePpm(width, height, colorMap, maximum))
        return;
    const std::string timeStamp = LocalTimeStamp();
    if (timeStamp.empty())
        return;

    const ImagePlacement placement = PlaceImageOfState(g_pCurState);
    const int pictureWidth = TruncateToInt(placement.pixelsWide());
    const int pictureHeight = TruncateToInt(placement.pixelsHigh());
    // The PPM's name is the run's own: it is created exclusively, and a name
    // whose JPEG exists (an earlier image's, another run's) is passed over.
    const auto writeIn = [&](const std::string& stem, std::string& jpeg) {
        std::string ppmPath;
        FileDescriptor ppmFile(CreateUniqueFile(stem, ".ppm", 0600, ppmPath, ".jpg"));
        if (ppmFile.get() < 0)
            return PictureAttempt::kFolderFailed;
        // Gone on every way out, and before the picture is inserted, so
        // that a kit error there leaves no PPM behind.
        const RemovedUnlessKept ppm(ppmPath);
        // pj reads the PPM through a descriptor held open here, by the name
        // "/proc/self/fd/N": a file a neighbour puts under the PPM's name (a
        // hard link to a file of theirs) is never read.
        const FileDescriptor ppmHeld(fcntl(ppmFile.get(), F_DUPFD_CLOEXEC, 0));
        if (ppmHeld.get() < 0)
            return PictureAttempt::kFolderFailed;
        const std::string ppmHeldPath = "/proc/self/fd/" + std::to_string(ppmHeld.get());
        if (!WritePpmOfImage(ppmFile, str, width, height, colorMap, invert, maximum, mask, pictureWidth,
                             pictureHeight))
            return PictureAttempt::kFolderFailed;
        jpeg = ppmPath.substr(0, ppmPath.size() - 4) + ".jpg";
        // pj leaves errno alone when it refuses the image itself.
        errno = 0;
        if (g_pfnPpmToJpeg(ppmHeldPath.c_str(), jpeg.c_str(), pictureWidth, pictureHeight) == 0)
            return PictureAttempt::kWritten;
        return errno != 0 ? PictureAttempt::kFolderFailed : PictureAttempt::kNoPicture;
    };
    const std::string jpegPath = WritePictureFiles(g_strCurrentPdf, timeStamp, writeIn);
    if (!jpegPath.empty())
        InsertPageImage(jpegPath);
}

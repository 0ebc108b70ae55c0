#include "engine/image_export.h"

#include "engine/conversion_state.h"
#include "engine/image_ppm.h"
#include "engine/jpeg_encoder.h"
#include "engine/local_time_stamp.h"
#include "engine/raster_image_inserter.h"
#include "platform/system.h"

#include <GfxState.h>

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

}  // namespace

ImageFileNames NextImageFileNames(const std::string& pdfPath, const std::string& timeStamp)
{
    static std::string lastStem;
    static int repeats = 0;

    const std::string base = pdfPath.substr(0, pdfPath.size() > 4 ? pdfPath.size() - 4 : 0);
    std::string stem = base + "_" + timeStamp;
    if (stem == lastStem) {
        ++repeats;
    } else {
        lastStem = stem;
        repeats = 0;
    }
    if (repeats > 0)
        stem += "_" + std::to_string(repeats);
    return {stem + ".ppm", stem + ".jpg"};
}

void ExportPageImage(Stream* str, int width, int height, GfxImageColorMap* colorMap, bool invert)
{
    if (!g_pfnPpmToJpeg)
        return;
    const int maximum = MaximumSampleValue(ImageBitsPerSample(colorMap));
    const std::string timeStamp = LocalTimeStamp();
    if (timeStamp.empty())
        return;
    const ImageFileNames names = NextImageFileNames(g_strCurrentPdf, timeStamp);
    if (WriteImagePpm(names.ppm, str, width, height, colorMap, invert, maximum, g_rgbFill) !=
        PpmWriteResult::kWritten)
        return;

    const ImagePlacement placement = PlaceImageOfState(g_pCurState);
    const bool written = g_pfnPpmToJpeg(names.ppm.c_str(), names.jpeg.c_str(), TruncateToInt(placement.pixelsWide()),
                                        TruncateToInt(placement.pixelsHigh())) == 0;
    // Gone before the picture is inserted, so that a kit error there leaves
    // no PPM behind.
    DeleteFileA(names.ppm.c_str());
    if (written)
        InsertPageImage(names.jpeg);
}

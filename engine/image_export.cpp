#include "engine/image_export.h"

#include "engine/conversion_state.h"
#include "engine/image_ppm.h"
#include "engine/jpeg_encoder.h"
#include "engine/local_time_stamp.h"
#include "engine/model_space_append.h"
#include "engine/path_functions.h"
#include "engine/picture_folders.h"
#include "engine/pictures_in_flight.h"
#include "engine/raster_image_inserter.h"
#include "engine/scaled_jpeg_rows.h"
#include "engine/unique_file.h"

#include <GfxState.h>

#include <fcntl.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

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

namespace {

// An image whose PPM is written: the drawing thread has pj make its JPEG and
// places that, while the pages go on. The PPM stays open here, and is gone
// once this is, whatever became of the picture.
class PictureOfImage : public ModelSpaceTask {
public:
    PictureOfImage(std::unique_ptr<PictureInFlight> inFlight, const PictureFolders& folders, std::size_t ppmFolder,
                   RemovedUnlessKept&& ppm, FileDescriptor&& ppmHeld, int width, int height,
                   const ImagePlacement& placement)
        : inFlight_(std::move(inFlight)), folders_(folders), ppmFolder_(ppmFolder), ppm_(std::move(ppm)),
          ppmHeld_(std::move(ppmHeld)), width_(width), height_(height), placement_(placement), fill_(g_rgbFill)
    {
    }

    // The JPEG beside the PPM or, where that folder does not take it, in the
    // next one, under a name of its own there; a picture no folder takes
    // fails the file.
    void run() override
    {
        for (std::size_t folder = ppmFolder_; folder < folders_.count(); ++folder) {
            std::string jpegPath;
            const JpegAttempt attempt = writeJpeg(folder, jpegPath);
            if (attempt == JpegAttempt::kFolderRefused) {
                folders_.refused(folder, errno);
                continue;
            }
            if (attempt == JpegAttempt::kWritten) {
                RecordFilePicture(jpegPath);
                InsertPageImage(jpegPath, placement_, fill_);
            }
            return;
        }
        folders_.fail();
    }

private:
    enum class JpegAttempt {
        kWritten,
        kNoPicture,     // pj refused the image itself
        kFolderRefused, // errno says why
    };

    JpegAttempt writeJpeg(std::size_t folder, std::string& jpegPath)
    {
        // Beside the PPM the JPEG takes the PPM's name, which no other file
        // takes while the PPM is there; elsewhere a PPM of no content holds
        // a name for it while pj writes.
        std::optional<RemovedUnlessKept> placeholder;
        if (folder == ppmFolder_) {
            jpegPath = ppm_.path().substr(0, ppm_.path().size() - 4) + ".jpg";
        } else {
            std::string placeholderPath;
            const FileDescriptor held(CreateUniqueFile(folders_.stem(folder), ".ppm", 0600, placeholderPath, ".jpg"));
            if (held.get() < 0)
                return JpegAttempt::kFolderRefused;
            placeholder.emplace(placeholderPath);
            jpegPath = placeholderPath.substr(0, placeholderPath.size() - 4) + ".jpg";
        }
        // pj reads the PPM through the descriptor held here, by the name
        // "/proc/self/fd/N": a file a neighbour puts under the PPM's name (a
        // hard link to a file of theirs) is never read. It leaves errno
        // alone when it refuses the image itself.
        const std::string ppmHeldPath = "/proc/self/fd/" + std::to_string(ppmHeld_.get());
        errno = 0;
        if (g_pfnPpmToJpeg(ppmHeldPath.c_str(), jpegPath.c_str(), width_, height_) == 0)
            return JpegAttempt::kWritten;
        return errno != 0 ? JpegAttempt::kFolderRefused : JpegAttempt::kNoPicture;
    }

    // First, so that it is let go last: the PPM is gone when the room it
    // took is given back.
    const std::unique_ptr<PictureInFlight> inFlight_;
    PictureFolders folders_;
    std::size_t ppmFolder_;
    const RemovedUnlessKept ppm_;
    const FileDescriptor ppmHeld_;
    int width_;
    int height_;
    ImagePlacement placement_;
    RgbColor fill_;
};

}  // namespace

void ExportPageImage(Stream* str, int width, int height, GfxImageColorMap* colorMap, bool invert,
                     const PictureMask& mask)
{
    // An image of a glyph that the library defines before the first page is
    // no picture of the drawing: no file is made for it.
    if (!g_pfnPpmToJpeg || IsModelSpaceAppendPaused())
        return;
    // An error of the drawing thread fails the file before any picture file
    // is made.
    RaiseModelSpaceAppendError();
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
    // Room on the disk for the PPM, among those whose JPEGs are still to
    // be made.
    auto inFlight = std::make_unique<PictureInFlight>(PpmPixelBytes(width, height, maximum));
    PictureFolders folders(g_strCurrentPdf, timeStamp);
    // The PPM's name is the run's own: it is created exclusively, and a name
    // whose JPEG exists (an earlier image's, another run's) is passed over.
    for (std::size_t folder = 0; folder < folders.count(); ++folder) {
        std::string ppmPath;
        FileDescriptor ppmFile(CreateUniqueFile(folders.stem(folder), ".ppm", 0600, ppmPath, ".jpg"));
        if (ppmFile.get() < 0) {
            folders.refused(folder, errno);
            continue;
        }
        RemovedUnlessKept ppm(ppmPath);
        FileDescriptor ppmHeld(fcntl(ppmFile.get(), F_DUPFD_CLOEXEC, 0));
        if (ppmHeld.get() < 0 || !WritePpmOfImage(ppmFile, str, width, height, colorMap, invert, maximum, mask,
                                                  pictureWidth, pictureHeight)) {
            folders.refused(folder, errno);
            continue;
        }
        AppendTaskToModelSpace(std::make_unique<PictureOfImage>(std::move(inFlight), folders, folder,
                                                                std::move(ppm), std::move(ppmHeld), pictureWidth,
                                                                pictureHeight, placement));
        return;
    }
    folders.fail();
}

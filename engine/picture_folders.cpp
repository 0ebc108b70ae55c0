#include "engine/picture_folders.h"

#include "engine/image_export.h"
#include "engine/path_functions.h"
#include "kit/kit.h"
#include "platform/system.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

// The drawing's folder, ending in "/"; empty when pictures have no second
// place.
std::string g_strDrawingFolder;
// The JPEG files written for the file in progress.
std::vector<std::string> g_vecFilePictures;

} // namespace

void BeginFilePictures(const std::string& dwgPath)
{
    g_strDrawingFolder = dwgPath.empty() ? std::string() : GetPathFolder(dwgPath);
    g_vecFilePictures.clear();
}

void EndFilePictures(bool keep)
{
    if (!keep)
        for (const std::string& picture : g_vecFilePictures)
            unlink(picture.c_str());
    g_vecFilePictures.clear();
    g_strDrawingFolder.clear();
}

std::string WritePictureFiles(const std::string& pdfPath, const std::string& timeStamp, const PictureWriter& write)
{
    const std::string besidePdf = ImageFileStem(pdfPath, timeStamp);
    std::vector<std::string> stems = {besidePdf};
    if (!g_strDrawingFolder.empty() && g_strDrawingFolder != GetPathFolder(besidePdf))
        stems.push_back(g_strDrawingFolder + GetPathFileName(besidePdf));

    std::string reasons;
    for (const std::string& stem : stems) {
        std::string jpegPath;
        errno = 0;
        switch (write(stem, jpegPath)) {
        case PictureAttempt::kWritten:
            g_vecFilePictures.push_back(jpegPath);
            return jpegPath;
        case PictureAttempt::kNoPicture:
            return {};
        case PictureAttempt::kFolderFailed:
            reasons += (reasons.empty() ? " in " : ", nor in ") + WithSystemReason(GetPathFolder(stem), errno);
            break;
        }
    }
    throw OdError_FileException(eFileWriteError, "Can't write the picture of an image" + reasons);
}

/*
 * Keeps module-wide state for the file being converted: BeginFilePictures sets the drawing's
 * folder and empties the list, RecordFilePicture adds each JPEG written, and EndFilePictures
 * unlinks them unless kept, then clears both. PictureFolders reads that folder when built, so only
 * one built between a begin and its end gets the second folder.
 */
#include "engine/picture_folders.h"

#include "engine/image_export.h"
#include "engine/path_functions.h"
#include "kit/kit.h"
#include "platform/system.h"

#include <unistd.h>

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

void RecordFilePicture(const std::string& jpegPath)
{
    g_vecFilePictures.push_back(jpegPath);
}

PictureFolders::PictureFolders(const std::string& pdfPath, const std::string& timeStamp)
    : stems_{ImageFileStem(pdfPath, timeStamp)}
{
    // The same file name in the drawing's folder is added only when that folder differs from the
    // first stem's, so no folder is tried twice.
    if (!g_strDrawingFolder.empty() && g_strDrawingFolder != GetPathFolder(stems_[0]))
        stems_.push_back(g_strDrawingFolder + GetPathFileName(stems_[0]));
}

void PictureFolders::refused(std::size_t index, int error)
{
    // The first refusal adds " in <folder: reason>", later ones ", nor in …", so the message fail
    // throws reads as one sentence.
    reasons_ += (reasons_.empty() ? " in " : ", nor in ") + WithSystemReason(GetPathFolder(stems_[index]), error);
}

void PictureFolders::fail() const
{
    throw OdError_FileException(eFileWriteError, "Can't write the picture of an image" + reasons_);
}

// Where the picture files of the file being converted go: beside the PDF
// when its folder takes them, else beside the drawing. A file that fails
// takes its pictures away again.
#pragma once

#include <functional>
#include <string>

// Starts a file's pictures: those the PDF's folder does not take go to the
// folder of `dwgPath` (none when it is empty).
void BeginFilePictures(const std::string& dwgPath);

// Ends the file's pictures: kept when its drawing was written, deleted
// otherwise. Pictures go beside the PDF only until the next begin.
void EndFilePictures(bool keep);

// What writing a picture in one folder gave.
enum class PictureAttempt {
    kWritten,      // the JPEG is there
    kNoPicture,    // the image makes no picture, wherever it is written
    kFolderFailed, // the folder did not take it; errno says why
};

// Writes one picture with `write`, given the stem of its files in a folder
// (see ImageFileStem): beside the PDF, then, when that folder did not take
// it, beside the drawing. Returns the path of the JPEG written, recorded as
// one of the file's pictures, or empty for an image that makes no picture.
// Throws a kit file error that names the folders and their reasons when no
// folder takes the picture.
using PictureWriter = std::function<PictureAttempt(const std::string& stem, std::string& jpegPath)>;
std::string WritePictureFiles(const std::string& pdfPath, const std::string& timeStamp, const PictureWriter& write);

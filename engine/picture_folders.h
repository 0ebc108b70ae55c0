// Where the picture files of the file being converted go: beside the PDF
// when its folder takes them, else beside the drawing. A file that fails
// takes its pictures away again.
#pragma once

#include <string>
#include <vector>

// Starts a file's pictures: those the PDF's folder does not take go to the
// folder of `dwgPath` (none when it is empty).
void BeginFilePictures(const std::string& dwgPath);

// Ends the file's pictures: kept when its drawing was written, deleted
// otherwise. Pictures go beside the PDF only until the next begin.
void EndFilePictures(bool keep);

// Records a JPEG written for the file in progress. Only one thread at a time
// writes pictures (the drawing thread takes them over in turn), and the file
// ends after that thread.
void RecordFilePicture(const std::string& jpegPath);

// The folders one picture of the file in progress may go to, in the order
// they are tried (beside the PDF, then beside the drawing), and why those
// tried did not take it.
class PictureFolders {
public:
    PictureFolders(const std::string& pdfPath, const std::string& timeStamp);

    std::size_t count() const { return stems_.size(); }
    // The stem of the picture's files in folder `index` (see ImageFileStem).
    const std::string& stem(std::size_t index) const { return stems_[index]; }

    // Folder `index` did not take the picture; `error` (an errno) says why.
    void refused(std::size_t index, int error);
    // Throws the kit file error that names each folder refused and its
    // reason.
    [[noreturn]] void fail() const;

private:
    std::vector<std::string> stems_;
    std::string reasons_;
};

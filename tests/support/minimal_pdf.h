// Builds small PDF files for tests: pages with hand-written content streams,
// extra objects, and a correct cross-reference table.
#pragma once

#include <string>
#include <vector>

struct PdfPage {
    std::string mediaBox = "0 0 612 792";
    std::string cropBox;        // empty: no /CropBox entry
    int rotate = 0;             // 0: no /Rotate entry
    std::string resources = "<< >>";
    std::string content;        // the page's content stream, uncompressed
};

class MinimalPdf {
public:
    // Adds an object and returns its number. `body` is everything between
    // "N 0 obj" and "endobj", e.g. "<< /Type /Font ... >>".
    int addObject(const std::string& body);

    // Adds a stream object with the given dictionary entries (without
    // /Length, which is filled in) and returns its number.
    int addStream(const std::string& dictEntries, const std::string& data);

    void addPage(const PdfPage& page);

    // The whole file. Object numbers of the catalogue and page tree are
    // assigned here, after every added object.
    std::string build() const;

    // Writes build() to `path`; throws std::runtime_error on failure.
    void writeTo(const std::string& path) const;

private:
    std::vector<std::string> objects_;
    std::vector<PdfPage> pages_;
};

// A one-page PDF whose page shows `content` on a 612 x 792 page.
std::string OnePagePdf(const std::string& content, const std::string& resources = "<< >>");

// A one-page PDF whose resources name the image XObject /Im1, made of the
// image dictionary entries `imageDict` and the stream `data`.
std::string ImagePdf(const std::string& imageDict, const std::string& data, const std::string& content);

// "N 0 R" for an object number.
std::string ObjectRef(int object);

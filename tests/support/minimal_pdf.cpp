/*
 * Assembles a PDF as text. Added objects take numbers 1, 2, … in the order they are added. build()
 * then appends the catalogue, the page tree and, for each page, a content stream followed by its
 * page dictionary. Last, it writes the cross-reference table from the offsets it recorded along
 * the way.
 */
#include "minimal_pdf.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

int MinimalPdf::addObject(const std::string& body)
{
    objects_.push_back(body);
    // Numbers start at 1, so the count after the push is the new object's number.
    return static_cast<int>(objects_.size());
}

int MinimalPdf::addStream(const std::string& dictEntries, const std::string& data)
{
    // /Length counts only the data; the newline before endstream is not part of the stream.
    return addObject("<< " + dictEntries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" +
                     data + "\nendstream");
}

void MinimalPdf::addPage(const PdfPage& page)
{
    pages_.push_back(page);
}

std::string MinimalPdf::build() const
{
    std::vector<std::string> objects = objects_;
    // With no added objects and one page: catalogue 1, page tree 2, content stream 3 and page 4,
    // whose reference becomes the only kid.
    const int catalogNum = static_cast<int>(objects.size()) + 1;
    const int pagesNum = catalogNum + 1;
    objects.push_back("<< /Type /Catalog /Pages " + std::to_string(pagesNum) + " 0 R >>");
    objects.push_back(""); // the page tree, filled in once the pages have numbers

    std::string kids;
    for (const PdfPage& page : pages_) {
        const std::string data = page.content;
        objects.push_back("<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                          "\nendstream");
        const int contentNum = static_cast<int>(objects.size());
        std::string dict = "<< /Type /Page /Parent " + std::to_string(pagesNum) + " 0 R /MediaBox [" +
                           page.mediaBox + "]";
        if (!page.cropBox.empty())
            dict += " /CropBox [" + page.cropBox + "]";
        if (page.rotate != 0)
            dict += " /Rotate " + std::to_string(page.rotate);
        dict += " /Resources " + page.resources + " /Contents " + std::to_string(contentNum) + " 0 R >>";
        objects.push_back(dict);
        kids += std::to_string(objects.size()) + " 0 R ";
    }
    objects[pagesNum - 1] = "<< /Type /Pages /Kids [" + kids + "] /Count " +
                            std::to_string(pages_.size()) + " >>";

    // The second line is a comment of bytes above 127, the PDF convention that marks the file as
    // binary.
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xrefOffset = out.size();
    // Entry 0 heads the free list; every later line is exactly 20 bytes as the format requires,
    // e.g. offset 15 gives "0000000015 00000 n ".
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    // /Size counts object 0 too; startxref gives the offset of the word xref.
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root " +
           std::to_string(catalogNum) + " 0 R >>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
    return out;
}

void MinimalPdf::writeTo(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string data = build();
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    // A stream that failed to open also fails here, since write does nothing on it.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

std::string OnePagePdf(const std::string& content, const std::string& resources)
{
    MinimalPdf pdf;
    PdfPage page;
    page.content = content;
    page.resources = resources;
    pdf.addPage(page);
    return pdf.build();
}

std::string ImagePdf(const std::string& imageDict, const std::string& data, const std::string& content)
{
    MinimalPdf pdf;
    // The image is the only added object, so it is number 1 and /Im1 refers to "1 0 R".
    const int image = pdf.addStream("/Type /XObject /Subtype /Image " + imageDict, data);
    PdfPage page;
    page.resources = "<< /XObject << /Im1 " + ObjectRef(image) + " >> >>";
    page.content = content;
    pdf.addPage(page);
    return pdf.build();
}

std::string ObjectRef(int object)
{
    return std::to_string(object) + " 0 R";
}

#include "text_pdfs.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

const char* const kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string PdfName(const std::string& name)
{
    std::string out;
    for (char c : name)
        out += c == ' ' ? std::string("#20") : std::string(1, c);
    return out;
}

std::string ReadWholeFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(std::string("cannot read ") + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

std::string ObjectRef(int object)
{
    return std::to_string(object) + " 0 R";
}

int AddType1Font(MinimalPdf& pdf, const std::string& baseFont)
{
    std::string dict = "<< /Type /Font /Subtype /Type1";
    if (!baseFont.empty())
        dict += " /BaseFont /" + PdfName(baseFont);
    return pdf.addObject(dict + " >>");
}

int AddDejaVuDescriptor(MinimalPdf& pdf)
{
    const std::string data = ReadWholeFile(kDejaVuSansFile);
    const int file = pdf.addStream("/Length1 " + std::to_string(data.size()), data);
    return pdf.addObject(
        "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232]"
        " /ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 " +
        ObjectRef(file) + " >>");
}

int AddDejaVuCidFont(MinimalPdf& pdf, int descriptor)
{
    const int cidFont = pdf.addObject(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
        " /FontDescriptor " +
        ObjectRef(descriptor) + " /CIDToGIDMap /Identity >>");
    return pdf.addObject("<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H"
                         " /DescendantFonts [" +
                         ObjectRef(cidFont) + "] >>");
}

int AddDejaVuTrueTypeFont(MinimalPdf& pdf, int descriptor)
{
    return pdf.addObject("<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding"
                         " /FontDescriptor " +
                         ObjectRef(descriptor) + " >>");
}

std::string FontResources(std::initializer_list<int> fonts)
{
    std::string entries;
    int index = 0;
    for (int font : fonts)
        entries += " /F" + std::to_string(++index) + " " + ObjectRef(font);
    return "<< /Font <<" + entries + " >> >>";
}

std::string ShowText(const std::string& font, double size, double x, double y, const std::string& operand)
{
    std::ostringstream out;
    out << "BT /" << font << " " << size << " Tf " << x << " " << y << " Td " << operand << " Tj ET\n";
    return out.str();
}

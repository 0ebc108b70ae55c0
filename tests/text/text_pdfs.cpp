/*
 * Builds the PDF fixtures for the text tests into a MinimalPdf: font objects, a resource
 * dictionary naming them, and text objects for content streams. DejaVu Sans is embedded once
 * through a descriptor, and both the composite font and the simple TrueType font refer to it by
 * object number, so the descriptor must be added first. TextDocumentPdf adds six fonts in a fixed
 * order so that F1 to F6 are Times-Roman, Times-Bold, Times-Italic, Helvetica-Bold, Courier and
 * the DejaVu TrueType font, then fills three pages with lines that ShowLine writes from BodyLine
 * or a code line.
 */
#include "text_pdfs.h"

#include "file_bytes.h"
#include "kit/text_layout.h"

#include <cmath>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// The face that AddDejaVuDescriptor embeds; reading it must give bytes, or the descriptor throws.
const char* const kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Only blanks are escaped, as #20; every other character passes unchanged, e.g. "Arial Bold
// Italic" becomes "Arial#20Bold#20Italic".
std::string PdfName(const std::string& name)
{
    std::string out;
    for (char c : name)
        out += c == ' ' ? std::string("#20") : std::string(1, c);
    return out;
}

}  // namespace

int AddType1Font(MinimalPdf& pdf, const std::string& baseFont)
{
    // The dictionary carries no widths and no descriptor, only the encoding and, if given, the
    // name.
    std::string dict = "<< /Type /Font /Subtype /Type1 /Encoding /WinAnsiEncoding";
    if (!baseFont.empty())
        dict += " /BaseFont /" + PdfName(baseFont);
    return pdf.addObject(dict + " >>");
}

int AddDejaVuDescriptor(MinimalPdf& pdf)
{
    const std::string data = ReadFile(kDejaVuSansFile);
    if (data.empty())
        throw std::runtime_error(std::string("cannot read ") + kDejaVuSansFile);
    // /Length1 is the byte size of the TrueType data, which a FontFile2 stream carries along with
    // the data itself.
    const int file = pdf.addStream("/Length1 " + std::to_string(data.size()), data);
    // The metrics are fixed numbers and are not read from the face; Flags 32 marks the font as
    // nonsymbolic.
    return pdf.addObject(
        "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232]"
        " /ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 " +
        ObjectRef(file) + " >>");
}

int AddDejaVuCidFont(MinimalPdf& pdf, int descriptor,
                     const std::vector<std::pair<std::string, std::string>>& toUnicode)
{
    // With Identity-H and the identity CIDToGIDMap, each two-byte code is both the CID and the
    // glyph index in the embedded face.
    const int cidFont = pdf.addObject(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
        " /FontDescriptor " +
        ObjectRef(descriptor) + " /CIDToGIDMap /Identity >>");
    std::string toUnicodeEntry;
    // An empty map adds no stream, and the Type 0 font then has no /ToUnicode entry.
    if (!toUnicode.empty()) {
        // One codespace range covers every two-byte code, and the bfchar count written here must
        // match the number of entries that follow.
        std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                           "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
                           "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
                           std::to_string(toUnicode.size()) + " beginbfchar\n";
        // Codes and texts are pasted as given, so they must already be hex digits; {"13B2",
        // "00660069"} maps one glyph to the two characters f and i.
        for (const auto& [code, text] : toUnicode)
            cmap += "<" + code + "> <" + text + ">\n";
        cmap += "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end\n";
        toUnicodeEntry = " /ToUnicode " + ObjectRef(pdf.addStream("", cmap));
    }
    // The descendant CID font was added first, so its object number exists for DescendantFonts.
    return pdf.addObject("<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H"
                         " /DescendantFonts [" +
                         ObjectRef(cidFont) + "]" + toUnicodeEntry + " >>");
}

int AddDejaVuTrueTypeFont(MinimalPdf& pdf, int descriptor)
{
    // The widths of codes 32 to 255, from the face itself.
    std::string widths;
    // There is one width for each code from 32 to 255, 224 in all, matching FirstChar and
    // LastChar. Each is measured at a height of 1000 so that it comes out in thousandths of an em,
    // then rounded.
    for (int code = 32; code <= 255; ++code) {
        const std::string character(1, static_cast<char>(code));
        // Backslash and braces are formatting characters in MTEXT contents, so they are escaped to
        // measure the glyph itself.
        const std::string shown = character == "\\" || character == "{" || character == "}" ? "\\" + character : character;
        widths += " " + std::to_string(std::lround(MeasureMTextWidth("{\\fDejaVu Sans|b0|i0;" + shown + "}", 1000)));
    }
    return pdf.addObject("<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding"
                         " /FirstChar 32 /LastChar 255 /Widths [" +
                         widths + "] /FontDescriptor " + ObjectRef(descriptor) + " >>");
}

// Names count up from F1 in list order, so the second font given becomes /F2.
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
    // Td moves from the start of the text object, so the string's origin is (x, y) in user space.
    // The operand is written as it stands and must already be a delimited PDF string.
    out << "BT /" << font << " " << size << " Tf " << x << " " << y << " Td " << operand << " Tj ET\n";
    return out.str();
}

namespace {

// A piece of one line in one font.
struct Segment {
    // A resource name such as "F1", looked up in the page's font dictionary.
    std::string font;
    std::string text;
    int kernAfter = 0;  // a TJ adjustment after the piece, thousandths of an em
};

struct Line {
    // One font size serves every piece of the line.
    double size = 11;
    std::vector<Segment> segments;
};

// Only parentheses and backslashes are escaped; every other byte, such as 0xE9, is written raw, so
// it reaches the PDF as a WinAnsi code.
std::string PdfString(const std::string& text)
{
    std::string out = "(";
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

// Shows a line with one text object: Tj for each piece, or one TJ array for
// a run of pieces of one font that carry kerning.
std::string ShowLine(const Line& line, double x, double y)
{
    std::ostringstream out;
    // The whole line is one text object with one Td, so each later piece starts where the previous
    // piece's advance left the text position.
    out << "BT " << x << " " << y << " Td";
    std::string font;
    for (const Segment& segment : line.segments) {
        // The font string starts empty, so the first piece always sets Tf, and later pieces set it
        // again only when the font changes.
        if (segment.font != font)
            out << " /" << segment.font << " " << line.size << " Tf";
        font = segment.font;
        // A TJ number subtracts from the advance, so -8 at size 11 moves the next piece 0.088
        // units to the right.
        if (segment.kernAfter != 0)
            out << " [" << PdfString(segment.text) << " " << segment.kernAfter << "] TJ";
        else
            out << " " << PdfString(segment.text) << " Tj";
    }
    out << " ET\n";
    return out.str();
}

// Six sentences; the café one holds the byte 0xE9, é in WinAnsi.
const char* const kSentences[] = {
    "The quick brown fox jumps over the lazy dog near the river bank.",
    "Drawings keep every line where the page puts it, one entity at a time.",
    "Each page of the document is stacked below the one before it.",
    "A caf\xE9 on the corner serves tea, coffee and fresh bread at noon.",
    "Numbers such as 1234, 56.78 and 90% read the same in every font.",
    "Typesetting joins the pieces of a line into runs of the same font.",
};

// The index picks a sentence by index % 6 and a layout by index % 4, so the pairs repeat every 12
// indices. In every layout the pieces join back into the whole sentence.
Line BodyLine(int index)
{
    const std::string sentence = kSentences[index % std::size(kSentences)];
    Line line;
    switch (index % 4) {
    case 0: {  // one font, a piece per third of the line, split at blanks
        // The first piece ends with the blank found at or after a third of the length, and the
        // middle piece ends with the blank found at or after two thirds.
        const size_t first = sentence.find(' ', sentence.size() / 3);
        const size_t second = sentence.find(' ', 2 * sentence.size() / 3);
        line.segments = {{"F1", sentence.substr(0, first + 1)},
                         {"F1", sentence.substr(first + 1, second - first)},
                         {"F1", sentence.substr(second + 1)}};
        break;
    }
    case 1: {  // a bold and an italic word, font changes at blanks
        const size_t first = sentence.find(' ');
        const size_t second = sentence.find(' ', first + 1);
        const size_t third = sentence.find(' ', second + 1);
        // The second word is bold (F2) and the third italic (F3); the blank between them stays in
        // F1, and the rest keeps its leading blank.
        line.segments = {{"F1", sentence.substr(0, first + 1)},
                         {"F2", sentence.substr(first + 1, second - first - 1)},
                         {"F1", sentence.substr(second, 1)},
                         {"F3", sentence.substr(second + 1, third - second - 1)},
                         {"F1", sentence.substr(third)}};
        break;
    }
    case 2: {  // one font, kerned between two pieces at a blank
        const size_t blank = sentence.find(' ', sentence.size() / 2);
        // The first piece ends with the blank at or after the middle, followed by a kern of -8.
        line.segments = {{"F1", sentence.substr(0, blank + 1), -8}, {"F1", sentence.substr(blank + 1)}};
        break;
    }
    default:  // the embedded TrueType font
        line.segments = {{"F6", sentence}};
    }
    return line;
}

}  // namespace

MinimalPdf TextDocumentPdf()
{
    MinimalPdf pdf;
    // A braced list is evaluated left to right, so the objects are added in this order and the
    // descriptor comes before the TrueType font that refers to it.
    const std::string resources = FontResources(
        {AddType1Font(pdf, "Times-Roman"), AddType1Font(pdf, "Times-Bold"), AddType1Font(pdf, "Times-Italic"),
         AddType1Font(pdf, "Helvetica-Bold"), AddType1Font(pdf, "Courier"),
         AddDejaVuTrueTypeFont(pdf, AddDejaVuDescriptor(pdf))});
    // The count carries across pages, so the sentence and layout cycle goes on from one page to
    // the next.
    int bodyLine = 0;
    for (int pageNumber = 1; pageNumber <= 3; ++pageNumber) {
        PdfPage page;
        page.resources = resources;
        // The heading stands at 720, and the body starts at 692 and steps down 14 while y is above
        // 80, from 692 to 90, which gives 44 lines a page.
        double y = 720;
        page.content += ShowLine({16, {{"F4", "Chapter " + std::to_string(pageNumber) + ": Text runs"}}}, 72, y);
        y -= 28;
        while (y > 80) {
            // The index for every ninth line (8, 17, ...) is given to a Courier code line, so
            // BodyLine never gets those indices.
            if (bodyLine % 9 == 8) {
                page.content += ShowLine({10, {{"F5", R"(copy C:\Temp\{draft} to D:\out; echo done)"}}}, 90, y);
            } else {
                page.content += ShowLine(BodyLine(bodyLine), 72, y);
            }
            ++bodyLine;
            y -= 14;
        }
        pdf.addPage(page);
    }
    return pdf;
}

/*
 * Builds a corpus of malformed PDF files for robustness tests; each entry holds a name, the file's
 * bytes and a flag for slow cases. Valid one-page fixtures are built with MinimalPdf, then damaged
 * in three ways: cut short, changed at bytes picked by a fixed pseudo-random sequence, or edited
 * with Replace. Replace swaps the first match of an exact text and throws if the fixture lacks it.
 * Other groups build whole files from odd objects: cross-reference tables, stream lengths and
 * filters, recursive forms and patterns, fonts, images, shadings, page boxes, overflowing numbers
 * and encryption done by qpdf. MakeHostileCorpus calls each group in a fixed order.
 */
#include "hostile_pdfs.h"

#include "file_bytes.h"
#include "minimal_pdf.h"
#include "run_program.h"
#include "scratch_dir.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <tuple>

namespace {

using Case = std::pair<std::string, std::string>;

// Operands beyond what the drawing can hold: two 1e200 factors overflow a
// double, and 1e400 is already read as infinity.
const std::string kHuge = "1" + std::string(200, '0');
// Four hundred zeros after the 1 give 1e400, which is past the largest double, about 1.8e308.
const std::string kInfinite = "1" + std::string(400, '0');

// The page content used as the baseline for most cases. It strokes a red line and a blue curve,
// fills a green rectangle and shows text, so the resources must map /F1 to a font.
const std::string kDrawingContent =
    "1 0 0 RG 2 w 10 10 m 200 10 l S\n"
    "0 0 1 RG 10 20 m 50 80 100 80 150 20 c S\n"
    "0 1 0 rg 300 300 100 50 re f\n"
    "BT /F1 12 Tf 72 700 Td (Hello) Tj ET\n";

// Saves the graphics state, maps the image's unit square to a 100 by 100 area at (50, 50), draws
// /Im1 and restores the state. The resources must map /Im1 to an image.
const std::string kImageContent = "q 100 0 0 100 50 50 cm /Im1 Do Q\n";

// Twelve bytes: a 2 x 2 RGB raster.
const std::string kRgbPixels("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\x00", 12);

// Returns the object number MinimalPdf gives the new font dictionary, so callers can build
// references to it with ObjectRef.
int AddHelvetica(MinimalPdf& pdf)
{
    return pdf.addObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
}

// Prefixes the image type and subtype, so callers pass only size, colour space, filter and mask
// entries. The result is the new stream's object number.
int AddImage(MinimalPdf& pdf, const std::string& dict, const std::string& data)
{
    return pdf.addStream("/Type /XObject /Subtype /Image " + dict, data);
}

// The baseline 2 x 2 RGB image at 8 bits a sample, which needs exactly the 12 bytes of kRgbPixels.
int AddRgbImage(MinimalPdf& pdf)
{
    return AddImage(pdf, "/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8", kRgbPixels);
}

// Adds the font object as a side effect, so it must be called on the same MinimalPdf that later
// builds the page.
std::string HelveticaResources(MinimalPdf& pdf)
{
    return "<< /Font << /F1 " + ObjectRef(AddHelvetica(pdf)) + " >> >>";
}

// The default media box is 612 by 792 units, a US letter page in points.
std::string OnePage(MinimalPdf& pdf, const std::string& content, const std::string& resources,
                    const std::string& mediaBox = "0 0 612 792")
{
    PdfPage page;
    page.mediaBox = mediaBox;
    page.content = content;
    page.resources = resources;
    // Only one page is added, so build() writes a single-page file that includes every object
    // added to `pdf` before this call.
    pdf.addPage(page);
    return pdf.build();
}

// The drawing fixture, which also shows an image, with `prefix` run first.
std::string DrawingAfter(const std::string& prefix)
{
    // The font is added before the image, so the objects are numbered in that order.
    MinimalPdf pdf;
    const int font = AddHelvetica(pdf);
    const int image = AddRgbImage(pdf);
    // The image is drawn after the drawing and outside any q/Q pair, so any matrix or font change
    // made by `prefix` still applies when the image is drawn.
    return OnePage(pdf, prefix + "\n" + kDrawingContent + "/Im1 Do\n",
                   "<< /Font << /F1 " + ObjectRef(font) + " >> /XObject << /Im1 " + ObjectRef(image) + " >> >>");
}

std::string ImageWith(const std::string& dict, const std::string& data,
                      const std::string& content = kImageContent)
{
    // The default content draws /Im1 through kImageContent; callers such as the matrix cases pass
    // their own operators to run in its place.
    return ImagePdf(dict, data, content);
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // Only the first match is replaced; later copies of `from` stay as they were.
    const size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::logic_error("fixture lacks \"" + from + "\"");
    return text.replace(at, from.size(), to);
}

// `rows` copies of `row`, compressed for /FlateDecode one row at a time, so
// that a large image never stands uncompressed in memory.
std::string DeflatedRows(const std::string& row, int rows)
{
    // z_stream must start zeroed, because deflateInit reads its allocator fields and treats null
    // as a request for zlib's defaults.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib cannot compress");
    std::string out;
    char buffer[65536];
    // The loop runs rows + 1 times. The extra pass feeds no input and sends Z_FINISH, which ends
    // the stream. For example, rows = 3 gives three passes that feed `row` and a fourth that
    // finishes.
    for (int i = 0; i <= rows; ++i) {
        const bool last = i == rows;
        // deflate only reads from next_in, so casting away const does not lead to any write into
        // `row`.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // Each pass drains output in 64 KiB chunks. A full buffer (avail_out zero) means more
        // output may be waiting, so the loop runs deflate again until a call leaves room to spare.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            // The number of bytes written is the buffer size minus what deflate left unused in
            // avail_out.
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    // deflateEnd frees zlib's internal state; the compressed bytes are already copied into `out`.
    deflateEnd(&z);
    return out;
}

// The dictionary of the page's content stream in a one-page file built
// from `content`.
std::string ContentDict(const std::string& content)
{
    // The two editors below find this exact text in OnePagePdf's output. If the builder writes the
    // stream dictionary any other way, Replace throws.
    return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content;
}

std::string WithContentEntries(const std::string& content, const std::string& entries)
{
    const std::string pdf = OnePagePdf(content);
    // The true /Length stays in place, so only the added entries, such as a filter, make the
    // stream wrong.
    return Replace(pdf, ContentDict(content),
                   "<< /Length " + std::to_string(content.size()) + " " + entries + " >>\nstream\n" +
                       content);
}

std::string WithContentLength(const std::string& content, const std::string& length)
{
    // The stream data keeps its real length and only the /Length value changes, so a reader that
    // trusts the value reads too far, too little or fails to parse it.
    return Replace(OnePagePdf(content), ContentDict(content),
                   "<< /Length " + length + " >>\nstream\n" + content);
}

void Add(std::vector<HostilePdf>& corpus, const std::string& name, const std::string& bytes, bool slow = false)
{
    // `slow` defaults to false; only the large decoded image below sets it.
    corpus.push_back({name, bytes, slow});
}

// One file per case: the image fixture with `common` and the case's own
// dictionary entries.
void AddImageCases(std::vector<HostilePdf>& corpus, const std::string& prefix,
                   const std::string& common, const std::vector<Case>& cases)
{
    // Each case name gets the group prefix. `common` comes first, so a case's entries follow it in
    // the image dictionary.
    for (const auto& [name, entries] : cases)
        Add(corpus, prefix + name, ImageWith(common + entries, kRgbPixels));
}

void AddTruncations(std::vector<HostilePdf>& corpus, const std::string& name,
                    const std::string& pdf, int count)
{
    for (int i = 1; i <= count; ++i) {
        // Cuts fall at even fractions of the file and never at 0 or the full size. For example, a
        // 1300-byte file with count 12 is cut at 100, 200 and so on up to 1200 bytes, since each
        // cut is i * 1300 / 13.
        const size_t cut = pdf.size() * static_cast<size_t>(i) / static_cast<size_t>(count + 1);
        // The name records the cut size rather than i, so it shows how many bytes remain.
        Add(corpus, "truncated-" + name + "-" + std::to_string(cut), pdf.substr(0, cut));
    }
}

// Deterministic: the same seed flips the same bytes on every run.
void AddFlippedBytes(std::vector<HostilePdf>& corpus, const std::string& name,
                     const std::string& pdf, int count)
{
    // A 32-bit xorshift generator with shifts 13, 17 and 5. Starting from a nonzero state, it
    // never reaches zero.
    uint32_t state = 0x2545F491u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // Each case starts again from the unchanged file, while the generator state runs on across
    // cases, so no two cases use the same positions.
    for (int i = 1; i <= count; ++i) {
        std::string bytes = pdf;
        // The flip count cycles from 2 to 8 and then 1: i = 1 gives 2 flips, i = 7 gives 8 and i =
        // 8 gives 1.
        const int flips = 1 + i % 8;
        for (int f = 0; f < flips; ++f) {
            const size_t at = next() % bytes.size();
            // The XOR mask ranges from 1 to 255 and is never 0, so each flip changes its byte,
            // though two flips in one case may land on the same byte.
            bytes[at] = static_cast<char>(bytes[at] ^ (1 + next() % 255));
        }
        Add(corpus, "flipped-" + name + "-" + std::to_string(i), bytes);
    }
}

void AddBrokenCrossReferences(std::vector<HostilePdf>& corpus)
{
    // The offsets found below come from the unedited file, so each edit that uses them points
    // where the table was before the edit.
    const std::string pdf = ValidDrawingPdf();
    const size_t xref = pdf.find("xref\n");
    const size_t trailer = pdf.find("trailer\n");
    const size_t startxref = pdf.find("startxref\n");
    // The edits below match this text after "startxref", so they rely on the builder writing the
    // true table offset there.
    const std::string xrefOffset = std::to_string(xref);

    std::string zeroOffsets = pdf;
    // Each in-use entry is a 10-digit offset, a space, "00000 n". The search finds the space, and
    // at - 10 is the first digit of the offset, which is replaced with zeros. The free entry ends
    // in "f" and is left alone.
    for (size_t at = zeroOffsets.find(" 00000 n"); at != std::string::npos;
         at = zeroOffsets.find(" 00000 n", at + 1))
        zeroOffsets.replace(at - 10, 10, "0000000000");
    Add(corpus, "xref-offsets-zero", zeroOffsets);
    Add(corpus, "xref-startxref-past-end",
        Replace(pdf, "startxref\n" + xrefOffset, "startxref\n99999999"));
    Add(corpus, "xref-startxref-zero", Replace(pdf, "startxref\n" + xrefOffset, "startxref\n0"));
    // Drops everything from "xref" up to "trailer", leaving the trailer and startxref pointing at
    // text that is no longer a table.
    Add(corpus, "xref-table-missing", pdf.substr(0, xref) + pdf.substr(trailer));
    // Drops the trailer dictionary but keeps startxref and the end marker.
    Add(corpus, "xref-trailer-missing", pdf.substr(0, trailer) + pdf.substr(startxref));
    // The count becomes 2147483647 and the real count is pushed after it as a third number on the
    // line.
    Add(corpus, "xref-count-huge", Replace(pdf, "xref\n0 ", "xref\n0 2147483647 "));
    // The old reference stays in the dictionary under an unused key, so the file still parses
    // while /Root names an object that does not exist.
    Add(corpus, "xref-root-missing", Replace(pdf, "/Root ", "/Root 999 0 R /Unused "));
    // /Prev names the offset of this same table, so following /Prev leads back to where it
    // started.
    Add(corpus, "xref-prev-loops", Replace(pdf, "trailer\n<<", "trailer\n<< /Prev " + xrefOffset));
    // Found by the fuzz target: a table the library rebuilds at opening,
    // rebuilt once more when the trailer's reference to a missing entry is
    // read, which frees the trailer being read.
    static const char kRebuiltWhileTrailerRead[] =
        "%PDF-1.4\n%\xbf""\xf7""\xa2""\xfe""\n1 0 obj\n<< /Pages 1 0 R /Type /Catalog >>\nendobj\n2 "
        "0 obj\n<< /Count 1 /Kids [ 3 0 R ] /Type /Pages >>\nendobj\n3 0 obj\n<< /Contents 4 0 R /Me"
        "diaBox [ 0 0 612 792 ] /Parent 2 0 R /Resources << /Font << /F1 5 0 R >> >> /Type /Page >>\n"
        "endobj\n4 0 obj\n<< /Length 107 /Filter /FlateDecode >>\nstream\nQ\xfa""\x91""\x14""\x1e""Y"
        "\xa8""\xb0""\xf3""\xb9""\x10""\xc1""\x14""j~8\xe5""\x96""9*\x15""Kk\xca""\x07""\xb3""2\xa6"""
        "'\xbc""\xfc""\x1b""inmz\xd3""~\x9c""D\xc0""\xb4""\x15""\x12""\xde""\xd1""\xb9""\xf3""\x92"""
        "\x02""A[\x14""\x87""thA.UFV\xb2""\xb5""\x8f""\xb8""\xdc""\x87""\xa1""+\xa0""\xcd""\xa4""\xa1"""
        "\xb0""\xf1""\xe9""\xd7""\xad""\xc2""\xa2""L\xff""&\xd6""N\xdd""\xc8""\xdd""\xdd""\x9e""\xf4"""
        "\xc1""Dr\x9b""8\xc4""d\x5c""E\xff""\x10"" vn/9endstream\nendobj\n5 0 obj\n<< /BaseFont /Hel"
        "v000 n \n0000000064 00000 n \n0000000123 00000 n \n0000000251 00000 n \n0000000429 00000 n "
        "\n0000000499 00000 n \ntrailer << /Root 1 0 R /Size 7 /ID [<c10f2edabe86bb924144f197d50440a"
        "5><c10f2edabe86bb924144f197d50440a5>] /Enrcypt 6 0 R >>\nstartxref\n706\n%%EOF\n";
    // The explicit length keeps any zero byte inside the data and drops the array's terminating
    // NUL.
    Add(corpus, "xref-rebuilt-while-trailer-read",
        std::string(kRebuiltWhileTrailerRead, sizeof kRebuiltWhileTrailerRead - 1));
    // The xref stream starts at the old table's offset, so the unchanged startxref value lands on
    // it. Its third field width of 9999 bytes far exceeds the 4 bytes of data.
    Add(corpus, "xref-stream-garbage",
        pdf.substr(0, xref) + "1 0 obj\n<< /Type /XRef /Size 9 /W [1 2 9999] /Length 4 >>\n"
                              "stream\nABCD\nendstream\nendobj\nstartxref\n" +
            xrefOffset + "\n%%EOF\n");
}

void AddBrokenStreamLengths(std::vector<HostilePdf>& corpus)
{
    // Each value is written as the content stream's /Length. They cover one far past the data,
    // zero, a negative number, a reference to a missing object, a name and kHuge.
    for (const auto& [name, length] :
         {Case{"too-long", "999999"}, {"zero", "0"}, {"negative", "-5"},
          {"missing-object", "99 0 R"}, {"not-a-number", "/Ten"}, {"huge", kHuge}})
        Add(corpus, "length-" + name, WithContentLength(kDrawingContent, length));
    // Only the first "\nendstream" in the file is broken, so that stream has no valid end marker.
    Add(corpus, "length-no-endstream",
        Replace(OnePagePdf(kDrawingContent), "\nendstream", "\nendstreaX"));
}

void AddWrongFilters(std::vector<HostilePdf>& corpus)
{
    // Each filter is declared on plain uncompressed content, so every decoder is given data that
    // was never encoded for it.
    for (const auto& [name, filter] :
         {Case{"flate", "/Filter /FlateDecode"},
          {"lzw", "/Filter /LZWDecode"},
          {"ascii85", "/Filter /ASCII85Decode"},
          {"asciihex", "/Filter /ASCIIHexDecode"},
          {"runlength", "/Filter /RunLengthDecode"},
          {"unknown", "/Filter /NoSuchDecode"},
          {"chain", "/Filter [/FlateDecode /LZWDecode /ASCII85Decode /RunLengthDecode]"},
          {"predictor-huge",
           "/Filter /FlateDecode /DecodeParms << /Predictor 15 /Columns 2147483647 /Colors 255 "
           "/BitsPerComponent 16 >>"},
          {"dct", "/Filter /DCTDecode"},
          {"ccitt", "/Filter /CCITTFaxDecode /DecodeParms << /Columns -1 /Rows 2147483647 >>"}})
        Add(corpus, "filter-content-" + name,
            WithContentEntries(kDrawingContent, filter));

    // The raw RGB pixels are declared as compressed with each image codec in turn, while the size
    // and colour space stay valid.
    AddImageCases(corpus, "filter-image-", "/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 ",
                  {{"dct", "/Filter /DCTDecode"},
                   {"jpx", "/Filter /JPXDecode"},
                   {"jbig2", "/Filter /JBIG2Decode"},
                   {"flate", "/Filter /FlateDecode"},
                   {"ccitt", "/Filter /CCITTFaxDecode"}});
}

void AddRecursiveContent(std::vector<HostilePdf>& corpus)
{
    // The shared form dictionary; each case adds its own /Resources, which decide what the form's
    // "Do" draws.
    const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 100 100] ";
    {
        MinimalPdf pdf;  // object 1 draws itself
        // The form's resources map /Fm1 to object 1, which is this form, so each "Do" draws it
        // again.
        pdf.addStream(form + "/Resources << /XObject << /Fm1 1 0 R >> >>", "10 10 m 50 50 l S /Fm1 Do");
        Add(corpus, "form-draws-itself", OnePage(pdf, "/Fm1 Do", "<< /XObject << /Fm1 1 0 R >> >>"));
    }
    {
        MinimalPdf pdf;  // objects 1 and 2 draw each other
        pdf.addStream(form + "/Resources << /XObject << /Fm2 2 0 R >> >>", "0 0 m 9 9 l S /Fm2 Do");
        pdf.addStream(form + "/Resources << /XObject << /Fm1 1 0 R >> >>", "0 9 m 9 0 l S /Fm1 Do");
        Add(corpus, "form-mutual-recursion",
            OnePage(pdf, "/Fm1 Do", "<< /XObject << /Fm1 1 0 R >> >>"));
    }
    {
        // A deep but finite chain: drawing form 1 leads through 500 nested draws before form 500,
        // which has no "Do", ends it.
        MinimalPdf pdf;  // a chain of 500 forms, each drawing the next
        const int depth = 500;
        for (int i = 1; i <= depth; ++i) {
            // Form i names form i + 1 as /Fm. The last form names itself, but its content has no
            // "Do", so the chain ends there.
            const std::string next = std::to_string(i < depth ? i + 1 : i);
            pdf.addStream(form + "/Resources << /XObject << /Fm " + next + " 0 R >> >>",
                          i < depth ? "0 0 m 1 1 l S /Fm Do" : "0 0 m 1 1 l S");
        }
        Add(corpus, "form-chain-500", OnePage(pdf, "/Fm Do", "<< /XObject << /Fm 1 0 R >> >>"));
    }
    // A coloured tiling pattern with a 10 by 10 cell. Each case supplies the steps and the
    // resources.
    const std::string tiling =
        "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] ";
    {
        MinimalPdf pdf;  // pattern 1 fills its own cell with itself
        // The cell's content selects /P1, which is this same pattern, and fills with it, so
        // painting one cell needs the pattern again.
        pdf.addStream(tiling + "/XStep 10 /YStep 10 /Resources << /Pattern << /P1 1 0 R >> >>",
                      "0 0 m 5 5 l S /Pattern cs /P1 scn 0 0 10 10 re f");
        Add(corpus, "pattern-fills-itself",
            OnePage(pdf, "/Pattern cs /P1 scn 0 0 300 300 re f", "<< /Pattern << /P1 1 0 R >> >>"));
    }
    // The steps decide how many cells fill the 600 by 700 area. A step of 0.00001 gives 60,000,000
    // cells across and 70,000,000 down; zero and negative steps give no usable spacing.
    for (const auto& [name, step] :
         {Case{"zero", "0"}, {"tiny", "0.00001"}, {"negative", "-10"}, {"huge", kHuge}}) {
        MinimalPdf pdf;
        pdf.addStream(tiling + "/XStep " + step + " /YStep " + step + " /Resources << >>",
                      "0 0 m 5 5 l S 0 0 2 2 re f");
        Add(corpus, "pattern-step-" + name,
            OnePage(pdf, "/Pattern cs /P1 scn 0 0 600 700 re f", "<< /Pattern << /P1 1 0 R >> >>"));
    }
    {
        // Objects 1 and 2 refer to each other: the pattern's cell draws form 2, and form 2 fills
        // with pattern 1.
        MinimalPdf pdf;  // pattern cell that draws a form that fills with the pattern
        pdf.addStream(tiling + "/XStep 10 /YStep 10 /Resources << /XObject << /Fm 2 0 R >> >>",
                      "/Fm Do");
        pdf.addStream(form + "/Resources << /Pattern << /P1 1 0 R >> >>",
                      "/Pattern cs /P1 scn 0 0 10 10 re f");
        Add(corpus, "pattern-form-cycle",
            OnePage(pdf, "/Pattern cs /P1 scn 0 0 300 300 re f", "<< /Pattern << /P1 1 0 R >> >>"));
    }
    // One hundred thousand "q" saves with no matching "Q", followed by a line.
    Add(corpus, "content-unbalanced-q-100000",
        OnePagePdf([] {
            std::string s;
            for (int i = 0; i < 100000; ++i)
                s += "q ";
            return s + "10 10 m 20 20 l S";
        }()));
    // One hundred thousand nested arrays, opened and then closed, before the operands of an
    // ordinary line.
    Add(corpus, "content-nested-arrays-100000",
        OnePagePdf(std::string(100000, '[') + std::string(100000, ']') + " 10 10 m 20 20 l S"));
    // The resources argument is ten thousand nested dictionaries, each the value of /A in the one
    // outside it.
    Add(corpus, "resources-nested-dicts-10000",
        OnePagePdf("10 10 m 20 20 l S", [] {
            std::string s;
            for (int i = 0; i < 10000; ++i)
                s += "<< /A ";
            for (int i = 0; i < 10000; ++i)
                s += ">> ";
            return s;
        }()));
}

// A Type 3 font F3 whose glyph "a" runs `glyph`; `extraResources` go into
// the font's own resources, `fontEntries` into its dictionary.
std::string Type3Pdf(const std::string& glyph, const std::string& extraResources = "",
                     const std::string& fontEntries = "/FontMatrix [0.001 0 0 0.001 0 0]")
{
    // The image is added first and the glyph procedure second, so the font added next gets the
    // following object number.
    MinimalPdf pdf;
    const int image = AddRgbImage(pdf);
    // The glyph procedure is a stream with no extra dictionary entries; its content is `glyph`.
    const int proc = pdf.addStream("", glyph);
    // The Differences array maps code 97, the byte of "a", to the glyph name /a, whose procedure
    // is `proc`. The glyph's resources always include /Im1, and `extraResources` are appended
    // inside them.
    const int font = pdf.addObject(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] " + fontEntries +
        " /CharProcs << /a " + std::to_string(proc) +
        " 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 /LastChar 97 "
        "/Widths [1000] /Resources << /XObject << /Im1 " +
        std::to_string(image) + " 0 R >> " + extraResources + " >> >>");
    // The text "aaa" shows the glyph three times at 24 units.
    return OnePage(pdf, "BT /F3 24 Tf 100 600 Td (aaa) Tj ET", "<< /Font << /F3 " + ObjectRef(font) + " >> >>");
}

void AddFonts(std::vector<HostilePdf>& corpus)
{
    // Text that needs /F1. The first case passes no resources, so the name is defined nowhere.
    const std::string text = "BT /F1 12 Tf 72 700 Td (Hello) Tj ET";
    Add(corpus, "font-undefined-name", OnePagePdf(text));
    Add(corpus, "font-missing-object", OnePagePdf(text, "<< /Font << /F1 99 0 R >> >>"));
    Add(corpus, "font-not-a-dictionary", OnePagePdf(text, "<< /Font << /F1 42 >> >>"));
    // A font program made of plain text is embedded under each font-file key. The dictionary's
    // /Widths holds strings where numbers belong.
    for (const auto& [name, fontFile] :
         {Case{"truetype", "/FontFile2"}, {"type1", "/FontFile"}, {"cff", "/FontFile3"}}) {
        MinimalPdf pdf;
        // Only the /FontFile3 case gives its stream a /Subtype, which names the program's format.
        const int file = pdf.addStream(std::string(fontFile) == "/FontFile3" ? "/Subtype /Type1C" : "",
                                       "garbage that is no font program at all");
        const int descriptor = pdf.addObject(
            "<< /Type /FontDescriptor /FontName /Broken /Flags 32 /FontBBox [0 0 1000 1000] "
            "/ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 " +
            std::string(fontFile) + " " + std::to_string(file) + " 0 R >>");
        const int font = pdf.addObject(
            std::string("<< /Type /Font /Subtype /") +
            (std::string(fontFile) == "/FontFile2" ? "TrueType" : "Type1") +
            " /BaseFont /Broken /FirstChar 32 /LastChar 126 /Widths [(not) (numbers)] "
            "/FontDescriptor " +
            std::to_string(descriptor) + " 0 R >>");
        Add(corpus, "font-broken-" + name,
            OnePage(pdf, text, "<< /Font << /F1 " + std::to_string(font) + " 0 R >> >>"));
    }
    {
        MinimalPdf pdf;
        // The Type0 font's only descendant is object 99, which the file does not contain.
        const int font = pdf.addObject(
            "<< /Type /Font /Subtype /Type0 /BaseFont /Broken /Encoding /Identity-H "
            "/DescendantFonts [99 0 R] >>");
        Add(corpus, "font-type0-no-descendant",
            OnePage(pdf, "BT /F1 12 Tf 72 700 Td <00410042> Tj ET",
                    "<< /Font << /F1 " + std::to_string(font) + " 0 R >> >>"));
    }
    // Each size is used in a Tf before the baseline drawing, which then shows its own text at 12
    // units.
    for (const auto& [name, size] : {Case{"zero", "0"}, {"huge", kHuge}, {"infinite", kInfinite}})
        Add(corpus, "font-size-" + name,
            DrawingAfter("BT /F1 " + std::string(size) + " Tf 72 700 Td (Sized) Tj ET"));

    Add(corpus, "type3-draws-image-xobject", Type3Pdf("1000 0 d0 q 500 0 0 500 0 0 cm /Im1 Do Q"));
    Add(corpus, "type3-draws-inline-image",
        Type3Pdf("1000 0 d0 q 500 0 0 500 0 0 cm BI /W 2 /H 2 /CS /RGB /BPC 8 ID " + kRgbPixels +
                 " EI Q"));
    // The glyph shows F3 again, and the resources map /F3 to object 3. Objects 1 and 2 are the
    // image and the glyph procedure, so object 3 is the font itself.
    Add(corpus, "type3-shows-itself",
        Type3Pdf("1000 0 d0 0 0 m 500 500 l S BT /F3 12 Tf (a) Tj ET", "/Font << /F3 3 0 R >>"));
    // An all-zero matrix maps every glyph to a single point and cannot be inverted.
    Add(corpus, "type3-matrix-zero",
        Type3Pdf("1000 0 d0 0 0 m 500 500 l S", "", "/FontMatrix [0 0 0 0 0 0]"));
    // The huge matrix scales the glyph's line and image by 1e200.
    Add(corpus, "type3-matrix-huge",
        Type3Pdf("1000 0 d0 0 0 m 500 500 l S /Im1 Do", "",
                 "/FontMatrix [" + kHuge + " 0 0 " + kHuge + " 0 0]"));
}

void AddImages(std::vector<HostilePdf>& corpus)
{
    // Every case draws the 12 bytes of kRgbPixels, whatever width and height it claims. For
    // example, 100000 x 100000 x 3 bytes would be 3e10 bytes.
    AddImageCases(corpus, "image-size-", "/ColorSpace /DeviceRGB /BitsPerComponent 8 ",
                  {{"huge", "/Width 100000 /Height 100000"},
                   {"int-max", "/Width 2147483647 /Height 2147483647"},
                   {"zero", "/Width 0 /Height 0"},
                   {"negative", "/Width -2 /Height -2"},
                   {"wide", "/Width 1000000000 /Height 1"}});
    // The inline image claims 100000 x 100000 pixels but holds 12 bytes, and a line follows "EI".
    Add(corpus, "image-inline-huge",
        OnePagePdf("q 100 0 0 100 50 50 cm BI /W 100000 /H 100000 /CS /RGB /BPC 8 ID " +
                   kRgbPixels + " EI Q 10 10 m 20 20 l S"));

    // Inline images whose data length is beyond what can be counted; the
    // line after each must still be read.
    Add(corpus, "image-inline-int-max",
        OnePagePdf("q 100 0 0 100 50 50 cm BI /W 2147483647 /H 2147483647 /CS /RGB /BPC 8 ID " +
                   kRgbPixels + " EI Q 10 10 m 20 20 l S"));
    // The inline mask's row width is INT_MAX bits while its data is two bytes.
    Add(corpus, "image-inline-mask-int-max",
        OnePagePdf("q 100 0 0 100 50 50 cm BI /W 2147483647 /H 2 /IM true ID \x80\x80 EI Q 10 10 m 20 20 l S"));

    const std::string rgb8 = "/ColorSpace /DeviceRGB /BitsPerComponent 8 ";
    const std::string flate = "/Filter /FlateDecode ";
    // One pixel's three 8-bit RGB samples.
    const std::string orange("\xC8\x64\x32", 3);
    // The header claims 4 rows of 12 bytes, 48 in all, but the compressed data decode to 3 rows,
    // 36 bytes.
    Add(corpus, "image-flate-row-short",
        ImageWith("/Width 4 /Height 4 " + rgb8 + flate, DeflatedRows(std::string(4 * 3, '\x7F'), 3)));
    // Large, though small in the file: its picture takes hundreds of
    // megabytes once decoded.
    const int large = 8000;
    // 8000 x 8000 pixels at 3 bytes each decode to 192,000,000 bytes. Because the rows are
    // identical they compress to a small stream, and the true flag marks the case as slow.
    Add(corpus, "image-flate-large",
        ImageWith("/Width " + std::to_string(large) + " /Height " + std::to_string(large) + " " + rgb8 + flate,
                  DeflatedRows([&] {
                      // One row is 8000 copies of the pixel, 24,000 bytes, and DeflatedRows
                      // compresses it 8000 times.
                      std::string row;
                      for (int x = 0; x < large; ++x)
                          row += orange;
                      return row;
                  }(), large)),
        true);
    // Images the library walks row by row, or pixel by pixel, for as many as
    // they claim: a colour-key mask, an explicit mask and DeviceN samples,
    // each claiming billions with a few bytes.
    Add(corpus, "image-colour-key-rows-int-max",
        ImageWith("/Width 1000 /Height 2147483647 " + rgb8 + "/Mask [0 0 0 0 0 0]", kRgbPixels));
    {
        MinimalPdf pdf;
        // The mask claims 1000 x 2147483647 one-bit pixels but holds two bytes.
        const int mask = AddImage(pdf, "/Width 1000 /Height 2147483647 /ImageMask true", "\x80\x00");
        const int image = AddImage(pdf, "/Width 2 /Height 2 " + rgb8 + "/Mask " + ObjectRef(mask), kRgbPixels);
        Add(corpus, "image-mask-rows-int-max",
            OnePage(pdf, kImageContent, "<< /XObject << /Im1 " + ObjectRef(image) + " >> >>"));
    }
    {
        MinimalPdf pdf;
        // A type 4 function with four inputs and one output. It maps the four DeviceN components
        // to the single DeviceGray value.
        const int function = pdf.addStream("/FunctionType 4 /Domain [0 1 0 1 0 1 0 1] /Range [0 1]",
                                           "{ add add add 4 div dup mul sqrt 0.5 mul }");
        const int image = AddImage(pdf,
                                   "/Width 46341 /Height 46340 /BitsPerComponent 8 /ColorSpace [/DeviceN [/A /B /C /D] "
                                   "/DeviceGray " + ObjectRef(function) + "]",
                                   std::string(16, '\x10'));
        Add(corpus, "image-devicen-pixels-billions",
            OnePage(pdf, kImageContent, "<< /XObject << /Im1 " + ObjectRef(image) + " >> >>"));
    }
    // With a colour-key mask the library reads the image itself. A pattern
    // colour space gives rows of no data at all; JPEG data that end where
    // the decoder skips a segment kept the library's decoder waiting for
    // ever, as an image object and inline.
    Add(corpus, "image-pattern-colour-key",
        ImageWith("/Width 1 /Height 1 /ColorSpace /Pattern /BitsPerComponent 8 /Mask [0 0]", std::string(1, '\0')));
    // The JPEG bytes quoted by the comment above, shared by the DCT cases that follow.
    const std::string jpegCutAtSkip("\xFF\xD8\xFF\xE1\x00\x40", 6);
    // The colour-key mask has eight values, a min and max for each of the four CMYK components.
    Add(corpus, "image-dct-segment-past-end",
        ImageWith("/Width 2 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8 /Filter /DCTDecode "
                  "/Mask [0 0 0 0 0 0 0 0]",
                  jpegCutAtSkip));
    // The inline image's data end with the JPEG bytes; no "EI" or later operator follows.
    Add(corpus, "image-inline-dct-segment-past-end",
        OnePagePdf("q 100 0 0 100 50 50 cm BI /W 2 /H 1 /CS /CMYK /BPC 8 /F /DCT ID " + jpegCutAtSkip));
    // The same JPEG bytes as hex digits decoded by ASCIIHex before DCT. The ">" ends the hex data,
    // and "EI" and a line follow.
    Add(corpus, "image-inline-hex-dct-segment-past-end",
        OnePagePdf("q 100 0 0 100 50 50 cm BI /W 2 /H 1 /CS /CMYK /BPC 8 /F [/AHx /DCT] ID FFD8FFE10040>\nEI Q "
                   "10 10 m 20 20 l S"));
    const std::string brokenImage = "/Width 2 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8 "
                                    "/Filter [/FlateDecode /DCTDecode]";
    // The JPEG bytes are compressed as a single row, which matches the filter order: Flate is
    // undone first, then DCT.
    const std::string brokenData = DeflatedRows(jpegCutAtSkip, 1);
    {
        // The PostScript set-up decodes a pattern's images ahead of the
        // pages when their filters have no level-2 equivalent.
        MinimalPdf pdf;
        const int image = AddImage(pdf, brokenImage, brokenData);
        // The pattern draws the broken image in each 20 by 20 cell; the page fills a 300 by 300
        // area with it.
        const int pattern = pdf.addStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 "
                                          "/YStep 20 /Resources << /XObject << /Im1 " + ObjectRef(image) + " >> >>",
                                          "q 10 0 0 10 0 0 cm /Im1 Do Q");
        // A line is drawn after the pattern fill.
        const std::string inPattern = OnePage(pdf, "/Pattern cs /P1 scn 0 0 300 300 re f 10 10 m 20 20 l S",
                                              "<< /Pattern << /P1 " + ObjectRef(pattern) + " >> >>");
        Add(corpus, "image-dct-segment-past-end-in-pattern", inPattern);
        // A table section that names itself as the one before, and a size
        // ten times and more its entries: the library rebuilds the table the
        // first time an entry past them is read, after the image was read.
        Add(corpus, "image-dct-segment-past-end-in-pattern-table-rebuilt",
            Replace(inPattern, "trailer\n<< /Size ",
                    "trailer\n<< /Prev " + std::to_string(inPattern.find("xref\n")) + " /Size 1"));
    }
    {
        // A sound image in the table, a later object of the same number with
        // that JPEG data, and a reference to no object ahead of the image in
        // the pattern: reading the reference in the set-up made the library
        // rebuild the table, which then names the later object.
        MinimalPdf pdf;
        // A valid 1 x 1 grey image whose single byte is its one sample.
        const int image = AddImage(pdf, "/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "x");
        // /Im0 names object 999, which does not exist, and is listed ahead of /Im1.
        const int pattern = pdf.addStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 "
                                          "/YStep 20 /Resources << /XObject << /Im0 999 0 R /Im1 " +
                                              ObjectRef(image) + " >> >>",
                                          "q 10 0 0 10 0 0 cm /Im1 Do Q");
        const std::string sound = OnePage(pdf, "/Pattern cs /P1 scn 0 0 300 300 re f 10 10 m 20 20 l S",
                                          "<< /Pattern << /P1 " + ObjectRef(pattern) + " >> >>");
        // The later object reuses the image's number and carries the broken JPEG data with its
        // true /Length.
        const std::string later = std::to_string(image) + " 0 obj\n<< /Type /XObject /Subtype /Image " +
                                  brokenImage + " /Length " + std::to_string(brokenData.size()) +
                                  " >>\nstream\n" + brokenData + "\nendstream\nendobj\n";
        const size_t xref = sound.find("xref\n");
        // The later object goes just before the table, so every offset in the table still holds.
        // startxref moves forward by the inserted length; for example, a table at 900 with a
        // 200-byte object inserted is then found at 1100.
        Add(corpus, "image-dct-segment-past-end-in-pattern-after-reference-to-nothing",
            Replace(sound.substr(0, xref) + later + sound.substr(xref), "startxref\n" + std::to_string(xref),
                    "startxref\n" + std::to_string(xref + later.size())));
    }
    // 100 x 100 x 3 bytes = 30,000 claimed, against 12 present.
    Add(corpus, "image-lies-short-data", ImageWith("/Width 100 /Height 100 " + rgb8, kRgbPixels));
    // A 2 x 2 image needs 12 bytes, while the stream holds 100,000.
    Add(corpus, "image-lies-long-data",
        ImageWith("/Width 2 /Height 2 " + rgb8, std::string(100000, '\x7F')));
    // Each case keeps a 2 x 2 size and the 12 RGB bytes while changing sample depth, colour space,
    // decode array or mask. With 16 or 32 bits a sample, 12 bytes hold fewer samples than the 12
    // the image needs.
    AddImageCases(
        corpus, "image-", "/Width 2 /Height 2 ",
        {{"bpc-zero", "/ColorSpace /DeviceRGB /BitsPerComponent 0"},
         {"bpc-3", "/ColorSpace /DeviceRGB /BitsPerComponent 3"},
         {"bpc-12", "/ColorSpace /DeviceRGB /BitsPerComponent 12"},
         {"bpc-32", "/ColorSpace /DeviceRGB /BitsPerComponent 32"},
         {"bpc-16", "/ColorSpace /DeviceRGB /BitsPerComponent 16"},
         {"indexed-short-lookup", "/ColorSpace [/Indexed /DeviceRGB 255 <FF00>] /BitsPerComponent 8"},
         {"colorspace-unknown", "/ColorSpace /NoSuchSpace /BitsPerComponent 8"},
         {"colorspace-devicen",
          "/ColorSpace [/DeviceN [/A /B /C /D /E] /DeviceGray 1 0 R] /BitsPerComponent 8"},
         {"mask-with-colour", "/ImageMask true /ColorSpace /DeviceRGB /BitsPerComponent 8"},
         {"decode-short", "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Decode [0]"},
         {"smask-missing", "/ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 99 0 R"},
         {"colour-key-short", "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Mask [0]"}});
}

// Mesh shadings whose data hold less than their dictionaries claim, painted
// by "sh" and as the shading of a pattern, before a line that must convert.
void AddShadings(std::vector<HostilePdf>& corpus)
{
    // Coordinates and components are 8 bits each. The Decode array maps x to 0..612, y to 0..792
    // and each colour to 0..1.
    const std::string mesh =
        "/ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 /Decode [0 612 0 792 0 1 0 1 0 1] ";
    // A vertex is one byte each for x and y plus three colour bytes, so this holds one vertex and
    // one extra byte.
    const std::string oneVertex("\x10\x20\xFF\x00\x00\x40", 6);  // five bytes a vertex, one more
    // Five bytes from oneVertex and ten more make 15 bytes, three vertices at five bytes each.
    const std::string threeVertices = oneVertex.substr(0, 5) + "\x80\x20\x00\xFF\x00\x10\x90\x00\x00\xFF";
    for (const auto& [name, entries, data] : {
             // Each case pairs the shading entries with data shorter than they need.
             // VerticesPerRow of INT_MAX or 4 exceeds the three vertices present, and the flag-led
             // types 4, 6 and 7 get too few bytes for one patch or triangle.
             std::tuple<std::string, std::string, std::string>{
                 "lattice-row-int-max", "/ShadingType 5 /VerticesPerRow 2147483647", oneVertex},
             {"lattice-row-int-max-three-vertices", "/ShadingType 5 /VerticesPerRow 2147483647", threeVertices},
             {"lattice-row-longer-than-data", "/ShadingType 5 /VerticesPerRow 4", threeVertices},
             {"lattice-row-zero", "/ShadingType 5 /VerticesPerRow 0", threeVertices},
             {"free-form-short", "/ShadingType 4 /BitsPerFlag 8", oneVertex},
             {"coons-short", "/ShadingType 6 /BitsPerFlag 8", threeVertices},
             {"tensor-short", "/ShadingType 7 /BitsPerFlag 8", threeVertices}}) {
        {
            // The first file paints the shading directly with "sh".
            MinimalPdf pdf;
            const int shading = pdf.addStream(mesh + entries, data);
            Add(corpus, "shading-" + name,
                OnePage(pdf, "/Sh1 sh 10 10 m 20 20 l S", "<< /Shading << /Sh1 " + ObjectRef(shading) + " >> >>"));
        }
        {
            // The second file builds the same shading in a fresh MinimalPdf and paints it through
            // a type 2 pattern.
            MinimalPdf pdf;
            const int shading = pdf.addStream(mesh + entries, data);
            const int pattern = pdf.addObject("<< /PatternType 2 /Shading " + ObjectRef(shading) + " >>");
            Add(corpus, "shading-pattern-" + name,
                OnePage(pdf, "/Pattern cs /P1 scn 0 0 300 300 re f 10 10 m 20 20 l S",
                        "<< /Pattern << /P1 " + ObjectRef(pattern) + " >> >>"));
        }
    }
}

void AddPages(std::vector<HostilePdf>& corpus)
{
    // Each value is written as the page's media box.
    for (const auto& [name, box] :
         {Case{"zero", std::string("0 0 0 0")},
          {"inverted", std::string("612 792 0 0")},
          {"negative", std::string("0 0 -612 -792")},
          {"huge", "0 0 " + kHuge + " " + kHuge},
          {"infinite", "0 0 " + kInfinite + " " + kInfinite},
          {"three-numbers", std::string("0 0 612")},
          {"not-numbers", std::string("/a /b /c /d")}}) {
        MinimalPdf pdf;
        // The font resources are added before the page on the same builder, so the text in the
        // content has /F1 defined.
        const std::string resources = HelveticaResources(pdf);
        Add(corpus, "page-box-" + name, OnePage(pdf, kDrawingContent, resources, box));
    }
    // Each entry is inserted into the page dictionary as text.
    for (const auto& [name, edit] :
         {Case{"rotate-45", std::string("/Rotate 45 ")},
          {"rotate-huge", std::string("/Rotate 2147483647 ")},
          {"crop-zero", std::string("/CropBox [0 0 0 0] ")}, {"crop-infinite", "/CropBox [0 0 " + kInfinite + " " + kInfinite + "] "},
          {"userunit-huge", "/UserUnit " + kHuge + " "}}) {
        MinimalPdf pdf;
        const std::string resources = HelveticaResources(pdf);
        Add(corpus, "page-" + name,
            Replace(OnePage(pdf, kDrawingContent, resources), "/Type /Page ", "/Type /Page " + edit));
    }
}

void AddMatricesAndOperands(std::vector<HostilePdf>& corpus)
{
    // A short alias that keeps the case list readable.
    const std::string inf = kInfinite;
    // Each case's operators run before the baseline drawing and image through DrawingAfter.
    for (const auto& [name, prefix] : {
             Case{"matrix-zero", std::string("0 0 0 0 0 0 cm")},
             {"matrix-singular", std::string("1 2 2 4 0 0 cm")},
             {"matrix-huge", kHuge + " 0 0 " + kHuge + " 0 0 cm"},
             {"matrix-overflow", kHuge + " 0 0 " + kHuge + " 0 0 cm " + kHuge + " 0 0 " + kHuge +
                                     " 0 0 cm"},
             {"matrix-infinite", inf + " 0 0 " + inf + " 0 0 cm"},
             {"matrix-nan", inf + " " + inf + " " + inf + " " + inf + " 0 0 cm -1 0 0 -1 0 0 cm"},
             {"matrix-infinite-translation", "1 0 0 1 " + inf + " -" + inf + " cm"},
             {"matrix-text-infinite", "BT " + inf + " 0 0 " + inf + " 0 0 Tm (Big) Tj ET"},
             {"operands-infinite-path",
              inf + " " + inf + " m 10 10 l S 0 0 m " + inf + " 0 " + inf + " 5 5 5 c S"},
             {"operands-infinite-rect", "0 0 " + inf + " " + inf + " re f 0 0 " + inf + " 5 re S"},
             {"operands-infinite-text",
              "BT /F1 12 Tf " + inf + " " + inf + " Td (Far) Tj " + inf + " Tz " + inf + " Ts (x) Tj ET"},
             // The first string lands at an infinite x; the later ones of
             // its font on that line are ordinary text.
             {"operands-infinite-text-then-more",
              "BT /F1 12 Tf 1 0 0 1 " + inf + " 700 Tm (Far) Tj 1 0 0 1 72 700 Tm (Near) Tj ( and more) Tj ET"},
             {"operands-infinite-colour", inf + " 0 0 RG " + inf + " 1 1 rg 0 0 m 50 50 l S 0 0 9 9 re f"},
             {"operands-infinite-width", inf + " w [" + inf + " 1] 0 d 0 0 m 50 50 l S"},
             {"operands-malformed", "- -- 1.2.3 .-5 +- m 1..1 l S"},
             {"operands-missing", "m l c re S f"},
         })
        Add(corpus, name, DrawingAfter(prefix));
    // The same 1e200 scaling twice, so the image's matrix overflows before it is drawn.
    Add(corpus, "matrix-overflow-image",
        ImageWith("/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8", kRgbPixels,
                  kHuge + " 0 0 " + kHuge + " 0 0 cm " + kHuge + " 0 0 " + kHuge + " 0 0 cm /Im1 Do"));
    // A scale of 1e9 on each axis, large but still finite.
    Add(corpus, "matrix-huge-image",
        ImageWith("/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8", kRgbPixels,
                  "1000000000 0 0 1000000000 0 0 cm /Im1 Do"));
    // A zero matrix maps the image to a single point.
    Add(corpus, "matrix-zero-image",
        ImageWith("/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8", kRgbPixels,
                  "0 0 0 0 0 0 cm /Im1 Do"));
}

// Encrypts `pdf` with qpdf; `options` come between "--encrypt" and "--".
std::string Encrypted(const std::string& pdf, const std::vector<std::string>& options)
{
    // The fixture is written to a scratch file and qpdf writes the encrypted copy to a second file
    // in the same directory.
    ScratchDir dir;
    const std::string in = dir.file("in.pdf");
    const std::string out = dir.file("out.pdf");
    WriteFile(in, pdf);

    // The options must begin with the user password, the owner password and the key length, since
    // qpdf reads these right after "--encrypt". --allow-weak-crypto permits the 40-bit and 128-bit
    // RC4 cases.
    std::vector<std::string> args = {"qpdf", "--allow-weak-crypto", "--encrypt"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--", in, out});
    // A nonzero exit throws, so a failed encryption never adds the unencrypted fixture under an
    // encrypted name.
    if (dwg_readers::RunProgram(args).exitStatus != 0)
        throw std::runtime_error("qpdf could not encrypt a fixture");
    return ReadFile(out);
}

void AddEncrypted(std::vector<HostilePdf>& corpus)
{
    const std::string pdf = ValidDrawingPdf();
    // An empty user password lets the file open without one, while its permissions deny printing.
    Add(corpus, "encrypted-aes256-no-print", Encrypted(pdf, {"", "owner", "256", "--print=none"}));
    Add(corpus, "encrypted-aes256-low-print-only",
        Encrypted(pdf, {"", "owner", "256", "--print=low", "--modify=none", "--extract=n"}));
    Add(corpus, "encrypted-rc4-40-nothing-allowed",
        Encrypted(pdf, {"", "owner", "40", "--print=n", "--modify=n", "--extract=n", "--annotate=n"}));
    // The only case with a user password, so it cannot be opened without "user".
    Add(corpus, "encrypted-rc4-128-user-password", Encrypted(pdf, {"user", "owner", "128"}));
    Add(corpus, "encrypted-aes128-empty-passwords", Encrypted(pdf, {"", "", "128", "--use-aes=y"}));

    // Each edit below inserts its entries at the start of the trailer dictionary, so the other
    // trailer entries stay as they were.
    const std::string trailer = "trailer\n<<";
    Add(corpus, "encrypt-dict-unknown-handler",
        Replace(pdf, trailer, trailer + " /Encrypt << /Filter /NoSuchHandler /V 1 >>"));
    Add(corpus, "encrypt-dict-missing-object", Replace(pdf, trailer, trailer + " /Encrypt 99 0 R"));
    // /O and /U are one byte each, much shorter than the standard handler's keys for revision 3.
    Add(corpus, "encrypt-dict-short-keys",
        Replace(pdf, trailer,
                trailer + " /Encrypt << /Filter /Standard /V 2 /R 3 /Length 128 /O <00> /U <00> "
                          "/P 0 >> /ID [<00> <00>]"));
    // Version and revision 99 with a 4096-bit key length.
    Add(corpus, "encrypt-dict-revision-unknown",
        Replace(pdf, trailer,
                trailer + " /Encrypt << /Filter /Standard /V 99 /R 99 /Length 4096 /O <00> "
                          "/U <00> /P -1 >>"));
}

}  // namespace

std::string ValidDrawingPdf()
{
    // The resources are made before the page, so the font exists when the page refers to it.
    MinimalPdf pdf;
    const std::string resources = HelveticaResources(pdf);
    return OnePage(pdf, kDrawingContent, resources);
}

std::string ValidImagePdf()
{
    // The same image dictionary and pixel bytes as the image baseline used throughout the file.
    return ImageWith("/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8", kRgbPixels);
}

std::vector<HostilePdf> MakeHostileCorpus()
{
    std::vector<HostilePdf> corpus;
    // Each baseline is built again for every group that uses it, and the same inputs give the same
    // bytes.
    AddTruncations(corpus, "drawing", ValidDrawingPdf(), 12);
    AddTruncations(corpus, "image", ValidImagePdf(), 6);
    // Twelve drawing cases and six image cases flip bytes, as with the truncations above.
    AddFlippedBytes(corpus, "drawing", ValidDrawingPdf(), 12);
    AddFlippedBytes(corpus, "image", ValidImagePdf(), 6);
    AddBrokenCrossReferences(corpus);
    AddBrokenStreamLengths(corpus);
    AddWrongFilters(corpus);
    AddRecursiveContent(corpus);
    AddFonts(corpus);
    AddImages(corpus);
    AddShadings(corpus);
    AddPages(corpus);
    AddMatricesAndOperands(corpus);
    // Encryption comes last and needs qpdf to run; if it fails, the whole call throws.
    AddEncrypted(corpus);
    return corpus;
}

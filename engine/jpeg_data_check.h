// JPEG data that the PDF library's DCT decoder would wait on for ever. The
// decoder's source hands libjpeg one byte at a time and, at the end of the
// data, answers that it has none; its skip over a marker segment (an APPn
// or COM segment, the tail of APP0 or APP14) then never advances when the
// data end right where the skip starts. Such data are refused before the
// library decodes them.
#pragma once

#include <functional>
#include <vector>

class PDFDoc;
class Stream;

// True when `data`, read from its current position to its end, hold JPEG
// data as the library's decoder takes them (from the first 0xFF 0xD8 on,
// up to the end-of-image marker) in which a marker segment claims more
// bytes than the data hold. Other damage (no start, data cut off inside
// scan data or a length field) the decoder survives, so it is not refused.
// The bytes read are appended to `copy` when one is given.
bool JpegSegmentRunsPastEnd(Stream* data, std::vector<unsigned char>* copy = nullptr);

// Leaves every stream object of the document whose DCTDecode stage reads
// such data out of it: in memory only, the object is replaced by a number,
// which every reader of an image or mask takes for no stream at all. The
// library decodes some images outside the drawing callbacks (the PostScript
// set-up of patterns and Type 3 glyphs decodes their images ahead of the
// pages, and again when the device is closed), so objects are checked before
// anything is drawn. Inline images are no objects: the device checks them as
// it reads them.
//
// The library rebuilds a damaged document's object table from a scan of the
// file, dropping every replacement made before: when an entry is missing
// from the table's sections, whenever the catalog is no dictionary, and,
// while no object is replaced, once when an object cannot be read (a
// reference to no object included). The check makes all these reads itself
// (every entry, the catalog, the pages, every object, every reference to no
// object) so that the rebuilds happen during the check, and runs again over a
// table rebuilt since it last ran; a rebuild gives the same table each time.
// It is enforced again before the library's set-up, as each page starts and
// before the device is closed, for a rebuild it did not foresee.
class BrokenJpegFence {
public:
    // For the document's constructor: told at the start of every rebuild.
    std::function<void()> rebuildListener();

    // Checks the document's objects unless its table is unchanged since the
    // last check.
    void enforce(PDFDoc* doc);

private:
    int rebuilds_ = 0;
    int checkedAt_ = -1;
};

// True when one of the filters of `str` is DCTDecode.
bool HasDctStage(Stream* str);

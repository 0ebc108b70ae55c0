// JPEG data that the PDF library's DCT decoder would wait on for ever. The
// decoder's source hands libjpeg one byte at a time and, at the end of the
// data, answers that it has none; its skip over a marker segment (an APPn
// or COM segment, the tail of APP0 or APP14) then never advances when the
// data end right where the skip starts. Such data are refused before the
// library decodes them.
#pragma once

#include <vector>

class Stream;
class XRef;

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
// pages, and again when the device is closed), so objects are checked once,
// before anything is drawn. Inline images are no objects: the device checks
// them as it reads them.
void LeaveOutBrokenJpegObjects(XRef* xref);

// True when one of the filters of `str` is DCTDecode.
bool HasDctStage(Stream* str);

#include "engine/jpeg_data_check.h"

#include "engine/document_file.h"

#include <Object.h>
#include <PDFDoc.h>
#include <Stream.h>
#include <XRef.h>

namespace {

constexpr int kMarker = 0xFF;
constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;

// The bytes of a stream as the decoder takes them, so that nothing after
// the data's end marker is taken from the stream.
class ByteReader {
public:
    ByteReader(Stream* data, std::vector<unsigned char>* copy) : data_(data), copy_(copy) {}

    // The next byte, or -1 at the end of the data.
    int next()
    {
        const int c = data_.next();
        if (c >= 0 && copy_)
            copy_->push_back(static_cast<unsigned char>(c));
        return c;
    }
    // Takes bytes up to the next marker byte and returns it, or -1.
    int nextMarker() { return data_.skipTo(kMarker, copy_); }

private:
    EncodedBytes data_;
    std::vector<unsigned char>* copy_;
};

// Markers that stand alone, without a length: start of image, the restart
// markers and TEM.
bool StandsAlone(int code)
{
    return code == kStartOfImage || (code >= 0xD0 && code <= 0xD7) || code == 0x01;
}

}  // namespace

bool JpegSegmentRunsPastEnd(Stream* data, std::vector<unsigned char>* copy)
{
    ByteReader in(data, copy);
    // The library's own search for the start: a 0xFF and the byte after it,
    // taken in pairs, until that byte is 0xD8.
    for (;;) {
        if (in.nextMarker() < 0)
            return false;
        const int after = in.next();
        if (after == kStartOfImage)
            break;
        if (after < 0)
            return false;
    }
    for (;;) {
        // The next marker, past scan data, fill bytes and stuffed zeros, as
        // libjpeg looks for it.
        int code = in.nextMarker();
        while (code == kMarker)
            code = in.next();
        if (code < 0 || code == kEndOfImage)
            return false;
        if (code == 0 || StandsAlone(code))
            continue;
        const int high = in.next();
        const int low = in.next();
        if (low < 0)
            return false;
        const int length = (high << 8) | low;
        for (int i = 2; i < length; ++i) {
            if (in.next() < 0)
                return true;
        }
    }
}

bool HasDctStage(Stream* str)
{
    for (Stream* stage = str; stage; stage = stage->getNextStream()) {
        if (stage->getKind() == strDCT)
            return true;
    }
    return false;
}

namespace {

// True when a DCTDecode stage among the filters of `str` reads such data.
// Each such stage's input is reset, read and closed.
bool HasBrokenDctData(Stream* str)
{
    for (Stream* stage = str; stage; stage = stage->getNextStream()) {
        if (stage->getKind() != strDCT)
            continue;
        Stream* input = stage->getNextStream();
        input->reset();
        const bool broken = JpegSegmentRunsPastEnd(input);
        input->close();
        if (broken)
            return true;
    }
    return false;
}

// True when `ref` names no object the table holds: fetching it is what
// makes the library rebuild the table (once) while it draws.
bool NamesNoObject(XRef* xref, Ref ref)
{
    if (ref.num < 0 || ref.num >= xref->getNumObjects())
        return true;
    const XRefEntry* entry = xref->getEntry(ref.num, false);
    return entry->type != xrefEntryCompressed && (entry->type != xrefEntryUncompressed || entry->gen != ref.gen);
}

// Fetches every reference within `object` (those of a stream's dictionary
// included) that names no object, so that a rebuild it causes comes now.
void FetchReferencesToNothing(XRef* xref, const Object& object)
{
    if (object.isRef()) {
        if (NamesNoObject(xref, object.getRef()))
            xref->fetch(object.getRef());
    } else if (object.isArray()) {
        for (int i = 0; i < object.arrayGetLength(); ++i)
            FetchReferencesToNothing(xref, object.arrayGetNF(i));
    } else if (object.isDict() || object.isStream()) {
        const Dict* dict = object.isDict() ? object.getDict() : object.streamGetDict();
        for (int i = 0; i < dict->getLength(); ++i)
            FetchReferencesToNothing(xref, dict->getValNF(i));
    }
}

void LeaveOutBrokenJpegObjects(PDFDoc* doc)
{
    XRef* xref = doc->getXRef();
    // The library rebuilds the table whenever the catalog is no dictionary,
    // and reads the pages as the set-up does.
    xref->getCatalog();
    for (int page = 1; page <= doc->getNumPages(); ++page)
        doc->getPage(page);
    // A copy: a rebuild the walk causes replaces the table's own trailer.
    const Object trailer = xref->getTrailerDict()->copy();
    FetchReferencesToNothing(xref, trailer);
    for (int num = 1; num < xref->getNumObjects(); ++num) {
        const XRefEntry* entry = xref->getEntry(num, false);
        if (!entry || (entry->type != xrefEntryUncompressed && entry->type != xrefEntryCompressed))
            continue;
        // Objects in an object stream have generation 0.
        const Ref ref{num, entry->type == xrefEntryCompressed ? 0 : entry->gen};
        const Object object = xref->fetch(ref);
        FetchReferencesToNothing(xref, object);
        if (object.isStream() && HasBrokenDctData(object.getStream())) {
            const Object noStream(0);
            xref->setModifiedObject(&noStream, ref);
        }
    }
}

// The rebuilds come from the check's own reads, and each gives the same
// table: a few passes see the last.
constexpr int kMaxChecks = 4;

}  // namespace

std::function<void()> BrokenJpegFence::rebuildListener()
{
    return [this] { ++rebuilds_; };
}

void BrokenJpegFence::enforce(PDFDoc* doc)
{
    for (int pass = 0; pass < kMaxChecks && checkedAt_ != rebuilds_; ++pass) {
        checkedAt_ = rebuilds_;
        LeaveOutBrokenJpegObjects(doc);
    }
}

// The document read through the shared block cache gives the library the
// same bytes and positions as the library's own file stream, call for call.
#include "engine/document_stream.h"

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

#include <Object.h>
#include <Stream.h>
#include <goo/gfile.h>

#include <fcntl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr Goffset kBlock = 65536;

// A PDF-like file of a little over five blocks: a header, binary stream
// data and a trailer.
std::string DocumentBytes()
{
    std::string bytes = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Length 327000 >>\nstream\n";
    // The fixed seed makes the file the same on every run, so a failing case can be reproduced
    // exactly.
    std::mt19937 random(7);
    // Filling to 5 * 65536 + 1100 = 328780 bytes before the trailer gives five full blocks and a
    // partial sixth. Reads at the end therefore hit a block shorter than kBlock.
    while (bytes.size() < 5 * kBlock + 1100)
        bytes.push_back(static_cast<char>(random() & 0xFF));
    // Offsets in the cases are placed around multiples of this size (kBlock - 1, kBlock - 300 to
    // kBlock + 300, 4 * kBlock - 1), so that reads and seeks cross from one block into the next.
    bytes += "\nendstream\nendobj\ntrailer\n<< /Size 2 >>\nstartxref\n9\n%%EOF\n";
    return bytes;
}

// A stream made before the calls: a sub-stream of the stream numbered `of`
// (0 is the whole file's).
struct SubStream {
    // This is an index into the streams list that Trace builds. 0 is the whole-file stream, and
    // later numbers are sub-streams and copies in the order they were made.
    int of;
    Goffset start;
    // This is passed as makeSubStream's limit flag. With false, the sub-stream may read past
    // `length`, as the unlimited case checks.
    bool limited;
    Goffset length;
};

// Each value maps to one BaseStream call in Trace. SetPosFromEnd passes direction -1, and Copy
// registers the copy under the next stream number.
enum class Call { GetChar, LookChar, GetChars, SetPos, SetPosFromEnd, Reset, Close, MoveStart, Copy };

// A call on the stream numbered `stream`; Copy adds the copy as the next
// number.
struct Step {
    // This must name a stream that already exists when the step runs; streams.at throws for any
    // other number.
    int stream;
    Call call;
    // This holds the byte count for GetChars, the position for SetPos and SetPosFromEnd, and the
    // offset for MoveStart. The other calls ignore it.
    Goffset value = 0;
};

// Sub-streams are made in list order before any step runs, so a SubStream's `of` may name an
// earlier sub-stream. `what` labels the failure message.
struct StreamCase {
    const char* what;
    std::vector<SubStream> subStreams;
    std::vector<Step> steps;
};

// What the calls give: each call's result and the stream's position after
// it, the bytes of getChars() as a hash.
std::vector<std::string> Trace(BaseStream* whole, const StreamCase& c)
{
    // This owns every sub-stream and copy until Trace returns, which keeps the raw pointers in
    // `streams` valid for all steps.
    std::vector<std::unique_ptr<Stream>> made;
    // The stream under test sits at index 0, so the numbers in SubStream and Step match creation
    // order.
    std::vector<BaseStream*> streams{whole};
    std::vector<std::string> trace;
    // Each newly made stream's kind, start, length and position enter the trace, so its setup is
    // compared too, not only its reads.
    const auto describe = [&trace](BaseStream* s) {
        trace.push_back("kind " + std::to_string(s->getKind()) + " start " + std::to_string(s->getStart()) +
                        " length " + std::to_string(s->getLength()) + " at " + std::to_string(s->getPos()));
    };
    // This takes ownership of the new Stream and registers its base stream under the next number.
    const auto keep = [&](Stream* s) {
        made.emplace_back(s);
        streams.push_back(s->getBaseStream());
        describe(streams.back());
    };
    for (const SubStream& sub : c.subStreams)
        keep(streams.at(sub.of)->makeSubStream(sub.start, sub.limited, sub.length, Object(objNull)));
    for (const Step& step : c.steps) {
        BaseStream* s = streams.at(step.stream);
        std::string result;
        switch (step.call) {
        case Call::GetChar:
            result = "getChar " + std::to_string(s->getChar());
            break;
        case Call::LookChar:
            result = "lookChar " + std::to_string(s->lookChar());
            break;
        case Call::GetChars: {
            // The buffer is sized to the request, then cut to the count actually returned; a
            // negative count is treated as zero. Only delivered bytes are hashed.
            std::vector<unsigned char> bytes(static_cast<size_t>(step.value));
            const int got = s->doGetChars(static_cast<int>(step.value), bytes.data());
            bytes.resize(static_cast<size_t>(std::max(got, 0)));
            result = "getChars " + std::to_string(step.value) + " got " + std::to_string(got) + " hash " +
                     std::to_string(std::hash<std::string>()(std::string(bytes.begin(), bytes.end())));
            break;
        }
        case Call::SetPos:
            s->setPos(step.value);
            result = "setPos " + std::to_string(step.value);
            break;
        case Call::SetPosFromEnd:
            // Direction -1 counts the value back from the end of the stream.
            s->setPos(step.value, -1);
            result = "setPos from the end " + std::to_string(step.value);
            break;
        case Call::Reset:
            s->reset();
            result = "reset";
            break;
        case Call::Close:
            s->close();
            result = "close";
            break;
        case Call::MoveStart:
            s->moveStart(step.value);
            // The start after the move is recorded, so both implementations must agree on how the
            // offset shifts it.
            result = "moveStart " + std::to_string(step.value) + " start " + std::to_string(s->getStart());
            break;
        case Call::Copy:
            keep(s->copy());
            result = "copy";
            break;
        }
        // Every step also records the acting stream's position. A call that returns nothing, such
        // as reset, close or setPos, is still checked by its effect.
        trace.push_back(std::to_string(step.stream) + ": " + result + " at " + std::to_string(s->getPos()));
    }
    return trace;
}

// Reads of `count` bytes from every stream in turn, `rounds` times.
std::vector<Step> Interleaved(int streams, int rounds, Goffset count)
{
    std::vector<Step> steps;
    for (int round = 0; round < rounds; ++round)
        for (int s = 0; s < streams; ++s)
            steps.push_back({s, Call::GetChars, count});
    return steps;
}

// getChar and lookChar in turn, `count` times each.
std::vector<Step> ByteByByte(int stream, int count)
{
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        steps.push_back({stream, Call::LookChar});
        steps.push_back({stream, Call::GetChar});
    }
    return steps;
}

std::vector<Step> Joined(std::vector<Step> first, const std::vector<Step>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(DocumentStream, AnswersAsTheLibrarysFileStream)
{
    const std::string bytes = DocumentBytes();
    const Goffset size = static_cast<Goffset>(bytes.size());
    using C = Call;
    // Each case runs on fresh streams of both kinds. Sizes such as 255, 257 and 65000 end reads on
    // either side of block edges.
    const StreamCase cases[] = {
        {"the whole file in odd sizes, across block edges and past the end",
         {},
         {{0, C::GetChars, 1}, {0, C::GetChars, 255}, {0, C::GetChars, 257}, {0, C::GetChars, 65000},
          {0, C::GetChars, 70001}, {0, C::GetChars, 3}, {0, C::GetChars, 200000}, {0, C::GetChar},
          {0, C::LookChar}, {0, C::GetChars, 10}}},
        {"byte by byte across a block edge",
         {},
         Joined({{0, C::SetPos, kBlock - 300}}, ByteByByte(0, 600))},
        {"sub-streams at block edges",
         {{0, kBlock - 1, true, 2}, {0, kBlock, true, 256}, {0, kBlock - 256, true, 256},
          {0, 2 * kBlock - 10, true, kBlock + 20}},
         {{1, C::GetChars, 1000}, {1, C::GetChar}, {2, C::GetChars, 1000}, {2, C::LookChar},
          {3, C::GetChars, 255}, {3, C::GetChars, 2}, {4, C::GetChars, 100000}, {4, C::GetChar}}},
        {"an unlimited sub-stream reads past its length",
         {{0, 1000, false, 10}},
         {{1, C::GetChars, 500}, {1, C::GetChar}}},
        {"a sub-stream claiming more bytes than the file holds",
         {{0, size - 100, true, 1000}, {0, size + 50, true, 10}},
         {{1, C::GetChars, 50}, {1, C::GetChars, 300}, {1, C::GetChar}, {1, C::LookChar}, {2, C::GetChar},
          {2, C::GetChars, 5}}},
        {"positions from the end of the file, before its start and past its end",
         {},
         {{0, C::SetPosFromEnd, 10}, {0, C::GetChars, 20}, {0, C::SetPosFromEnd, size + 500}, {0, C::GetChar},
          {0, C::SetPosFromEnd, 0}, {0, C::GetChar}, {0, C::SetPosFromEnd, 70000}, {0, C::GetChars, 70000},
          {0, C::SetPos, size + 3}, {0, C::GetChar}, {0, C::SetPos, -5}, {0, C::GetChar}, {0, C::LookChar},
          {0, C::SetPos, 4 * kBlock - 1}, {0, C::GetChars, 2}}},
        {"reset and close: the saved position and the bytes still buffered",
         {{0, 5000, true, 3000}},
         {{0, C::SetPos, 70000}, {0, C::GetChars, 10}, {0, C::Reset}, {0, C::GetChars, 300}, {0, C::Close},
          {0, C::GetChars, 600}, {0, C::Close}, {0, C::GetChars, 5}, {0, C::Reset}, {0, C::Reset}, {0, C::Close},
          {0, C::GetChars, 10}, {1, C::GetChars, 100}, {1, C::Reset}, {1, C::GetChars, 5}, {1, C::Close},
          {1, C::GetChars, 400}, {1, C::Reset}, {1, C::GetChars, 4000}}},
        {"moveStart moves the limit with the start",
         {{0, 20000, true, 500}, {0, kBlock - 20, false, 0}},
         {{1, C::GetChars, 10}, {1, C::MoveStart, 100}, {1, C::GetChars, 450}, {1, C::Reset}, {1, C::GetChar},
          {1, C::MoveStart, -50}, {1, C::GetChars, 1000}, {2, C::GetChars, 7}, {2, C::MoveStart, 30},
          {2, C::GetChars, 300}}},
        {"copies and sub-streams of sub-streams read on their own",
         {{0, kBlock - 6, true, 100}, {1, 3 * kBlock - 5, true, 9}},
         {{1, C::GetChars, 3}, {1, C::Copy}, {3, C::GetChars, 50}, {1, C::GetChars, 50}, {3, C::Reset},
          {3, C::GetChars, 10}, {2, C::GetChars, 20}, {1, C::GetChars, 100}}},
        {"several streams interleaved, more blocks apart than the cache holds",
         {{0, 7, true, 5000}, {0, kBlock + 7, true, 5000}, {0, 2 * kBlock + 100, true, 5000},
          {0, 3 * kBlock - 3, true, 5000}, {0, 4 * kBlock + 999, true, 5000}, {0, 5 * kBlock - 200, true, 5000}},
         Joined({{0, C::SetPos, 3 * kBlock + 500}}, Interleaved(7, 17, 333))},
    };

    const ScratchDir dir;
    const std::string path = WriteFile(dir, "document.pdf", bytes);
    // A single oracle file serves all cases; each case builds its own FileStream over it.
    const std::unique_ptr<GooFile> oracleFile = GooFile::open(path);
    ASSERT_TRUE(oracleFile);
    for (const StreamCase& c : cases) {
        // The oracle stream, the descriptor and the cache are made anew per case, so no buffered
        // bytes or cached blocks carry over from the previous case.
        FileStream oracle(oracleFile.get(), 0, false, oracleFile->size(), Object(objNull));
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        FileBlockCache file(fd);
        DocumentStream ours(&file, 0, false, file.size(), Object(objNull));
        // Both traces run the same case. Any differing line shows the first call where the
        // cache-backed stream departs from the library's FileStream, and c.what names the case.
        EXPECT_EQ(Trace(&ours, c), Trace(&oracle, c)) << c.what;
    }

    // And what both read is the file.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    FileBlockCache file(fd);
    DocumentStream whole(&file, 0, false, file.size(), Object(objNull));
    // This asks for 10 bytes more than the file holds, so the read must stop at end of file.
    // Resizing to the returned count makes a short or long read fail the comparison.
    std::string read(bytes.size() + 10, '\0');
    read.resize(static_cast<size_t>(whole.doGetChars(static_cast<int>(read.size()), reinterpret_cast<unsigned char*>(read.data()))));
    EXPECT_EQ(read, bytes);
}

}  // namespace

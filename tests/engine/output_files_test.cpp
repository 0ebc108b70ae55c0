// The files a conversion writes, in folders others may write to and under
// names users give: never through a link, never shared between two runs,
// never left behind, always in the right folder, with the right mode bits.
#include "engine/jpeg_encoder.h"
#include "engine/path_functions.h"
#include "engine/pdf_to_dwg.h"

#include "dwg_readers.h"
#include "engine_test_support.h"
#include "minimal_pdf.h"
#include "tmpfs_mount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <regex>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace dwg_readers;

namespace {

const char* const kGreyImage = "/Width 4 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8";

// A page with `images` pictures side by side and one line.
std::string PicturesPdf(int images = 1)
{
    std::string content;
    for (int i = 0; i < images; ++i)
        content += "q 40 0 0 20 " + std::to_string(10 + 100 * i) + " 10 cm /Im1 Do Q ";
    return ImagePdf(kGreyImage, std::string(8, '\x80'), content + "0 0 m 100 100 l S");
}

std::vector<Expected> PicturesAndLine(int images = 1)
{
    std::vector<Expected> expected{Line({0, 0}, {100, 100})};
    for (int i = 0; i < images; ++i)
        expected.push_back(Image({10.0 + 100 * i, 10}));
    return expected;
}

// The local time `seconds` from now as the conversion stamps its files.
std::string StampIn(int seconds)
{
    const std::time_t when = std::time(nullptr) + seconds;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    return stamp;
}

std::vector<std::string> EndingIn(const ScratchDir& dir, const std::string& suffix)
{
    std::vector<std::string> names;
    for (const std::string& name : dir.entries()) {
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    return names;
}

class OutputFiles : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!g_hJpegEncoder)
            LoadJpegEncoder();
        encoder_ = g_pfnPpmToJpeg;
        g_pfnPpmToJpeg = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(encoder_, nullptr) << "pj.so is not beside the tests";
        g_pfnPpmToJpeg = encoder_;
    }
    void TearDown() override { g_pfnPpmToJpeg = nullptr; }

    int Convert(const std::string& pdf, const std::string& dwg)
    {
        return ConvertPdfToDwg(pdf.c_str(), dwg.c_str());
    }

public:
    static PpmToJpegFunction encoder_;

protected:
    ScratchDir in_, out_, otherOut_, tmp_, private_;
    TemporaryFolder temporary_{tmp_.path().string()};
    MessageRecorder messages_{IDOK};
};

PpmToJpegFunction OutputFiles::encoder_ = nullptr;

PpmToJpegFunction OutputFilesEncoder()
{
    return OutputFiles::encoder_;
}

// A neighbour who may write to the folders plants links under every name the
// conversion may pick in the next seconds: the drawing's partial file, the
// pictures and the temporary PostScript. None is followed.
TEST_F(OutputFiles, LinksPlantedUnderEveryNameAreNeverFollowed)
{
    const std::string pdf = WriteFile(in_, "plan.pdf", PicturesPdf());
    const std::string victim = WriteFile(private_, "victim", "private");
    std::vector<std::string> links;
    for (int second = 0; second < 4; ++second) {
        const std::string stamp = StampIn(second);
        for (const char* counter : {"", "_1", "_2"}) {
            links.push_back(in_.file("plan_" + stamp + counter + ".ppm"));
            links.push_back(in_.file("plan_" + stamp + counter + ".jpg"));
            links.push_back(tmp_.file("velmora_lumetra_" + stamp + counter + ".ps"));
        }
    }
    for (const char* counter : {"", "_1", "_2"})
        links.push_back(out_.file(std::string(".plan.dwg") + counter + ".partial"));
    for (const std::string& link : links)
        fs::create_symlink(victim, link);

    const std::string dwg = out_.file("plan.dwg");
    ASSERT_EQ(Convert(pdf, dwg), 1);

    EXPECT_EQ(ReadFile(victim), "private");
    for (const std::string& link : links)
        EXPECT_TRUE(fs::is_symlink(link)) << link;
    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, PicturesAndLine()));
    const auto definitions = back.report(kLibreDwg).imageDefs;
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(definitions[0].file))) << definitions[0].file;
    EXPECT_EQ(GetPathFolder(definitions[0].file), GetPathFolder(pdf));
    EXPECT_TRUE(messages_.texts().empty());
}

// The neighbour swaps a link in for the partial file the moment it appears,
// over and over: the drawing never writes through it, and never becomes it.
TEST_F(OutputFiles, APartialFileSwappedForALinkIsNeverWrittenThrough)
{
    const std::string pdf = WriteFile(in_, "plan.pdf", OnePagePdf("10 20 m 30 40 l S"));
    const std::string victim = WriteFile(private_, "victim", "private");
    const std::string dwg = out_.file("plan.dwg");
    const std::string partial = out_.file(".plan.dwg.partial");
    const std::string prepared = private_.file("link");
    std::atomic<bool> stop{false};
    std::thread neighbour([&] {
        while (!stop) {
            struct stat info;
            if (lstat(partial.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
                unlink(prepared.c_str());
                if (symlink(victim.c_str(), prepared.c_str()) == 0)
                    rename(prepared.c_str(), partial.c_str());
            }
        }
    });
    for (int round = 0; round < 20; ++round) {
        unlink(partial.c_str());
        const int result = Convert(pdf, dwg);
        if (result == 1) {
            EXPECT_FALSE(fs::is_symlink(dwg)) << round;
        }
        ASSERT_EQ(ReadFile(victim), "private") << round;
    }
    stop = true;
    neighbour.join();
    for (const std::string& text : messages_.texts())
        EXPECT_EQ(text, "Can't open file " + dwg);
}

// Two windows or two users convert the same PDF into two folders at once:
// each drawing gets every picture, and no picture file is shared.
TEST_F(OutputFiles, TwoProcessesConvertingOnePdfAtOnceKeepTheirPicturesApart)
{
    constexpr int kImages = 3;
    const std::string pdf = WriteFile(in_, "plan.pdf", PicturesPdf(kImages));
    const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "convert_pdf").string();
    std::set<std::string> allPictures;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string drawings[] = {out_.file("plan.dwg"), otherOut_.file("plan.dwg")};
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            const char* argv[] = {program.c_str(), pdf.c_str(), drawings[i].c_str(), nullptr};
            ASSERT_EQ(posix_spawn(&children[i], program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ),
                      0);
        }
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }

        for (const std::string& dwg : drawings) {
            const ReadBack back = ReadWithAllReaders(dwg);
            ASSERT_TRUE(AllAccept(back));
            EXPECT_TRUE(AllSee(back, PicturesAndLine(kImages)));
            std::set<std::string> pictures;
            for (const ImageDef& definition : back.report(kLibreDwg).imageDefs) {
                EXPECT_TRUE(fs::is_regular_file(definition.file)) << definition.file;
                pictures.insert(definition.file);
                allPictures.insert(definition.file);
            }
            EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kImages));
        }
        EXPECT_EQ(allPictures.size(), static_cast<std::size_t>(2 * kImages * (round + 1)));
        EXPECT_EQ(EndingIn(in_, ".jpg").size(), allPictures.size());
        EXPECT_TRUE(EndingIn(in_, ".ppm").empty());
    }
    EXPECT_TRUE(tmp_.entries().empty());
}

// A new drawing has the bits the umask gives; one that replaces a file keeps
// that file's read and write bits and nothing more.
TEST_F(OutputFiles, DrawingModeBitsComeFromTheUmaskOrTheReplacedFile)
{
    struct ModeCase { const char* what; int existing; mode_t umask; mode_t expected; };
    const ModeCase cases[] = {
        {"new, umask 022", -1, 022, 0644},
        {"new, umask 077", -1, 077, 0600},
        {"replacing a setuid 4777 file", 04777, 022, 0666},
        {"replacing a setgid, sticky 3660 file", 03660, 022, 0660},
        {"replacing a 0640 file", 0640, 077, 0640},
    };
    const std::string pdf = WriteFile(in_, "plan.pdf", OnePagePdf("10 20 m 30 40 l S"));
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dwg = out_.file("plan.dwg");
        fs::remove(dwg);
        if (c.existing >= 0) {
            WriteFile(dwg, "an older drawing");
            ASSERT_EQ(chmod(dwg.c_str(), static_cast<mode_t>(c.existing)), 0);
        }
        const mode_t previous = umask(c.umask);
        const int result = Convert(pdf, dwg);
        umask(previous);
        ASSERT_EQ(result, 1);
        struct stat info;
        ASSERT_EQ(stat(dwg.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expected);
    }
    EXPECT_EQ(out_.entries(), std::vector<std::string>{"plan.dwg"});
}

// The PDF, its picture and the drawing share a disk that fills up: the file
// fails with a message naming the drawing and the reason, and nothing of the
// run is left, its picture included.
TEST_F(OutputFiles, AFullDiskLeavesNothingAndNamesTheDrawing)
{
    // Many lines make a drawing far larger than the PDF; the picture is small.
    std::string content = "q 300 0 0 300 0 0 cm /Im1 Do Q ";
    for (int i = 0; i < 2000; ++i)
        content += std::to_string(i % 600) + " 0 m " + std::to_string(i % 600) + " 700 l S\n";
    const std::string pdfBytes = ImagePdf("/Width 20 /Height 20 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                                          std::string(1200, '\x40'), content);
    const std::string reference = out_.file("reference.dwg");
    ASSERT_EQ(Convert(WriteFile(in_, "reference.pdf", pdfBytes), reference), 1);
    const std::size_t room = 32 * 1024;
    ASSERT_GT(fs::file_size(reference), 2 * room);

    const fs::path folder = in_.path() / "disk";
    fs::create_directory(folder);
    const TmpfsMount disk(folder.string(), (pdfBytes.size() + room + 4095) / 4096 * 4096);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here (" << disk.error() << "); needs root";
    const std::string pdf = (folder / "plan.pdf").string();
    WriteFile(pdf, pdfBytes);
    const std::string dwg = (folder / "plan.dwg").string();

    EXPECT_EQ(Convert(pdf, dwg), 0);

    EXPECT_EQ(messages_.texts(), std::vector<std::string>{"File write error " + dwg + ": No space left on device"});
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"plan.pdf"});
    EXPECT_TRUE(tmp_.entries().empty());
}

// A PDF folder nobody may write to (a read-only file system, which binds
// root too): the pictures go beside the drawing, which refers to them
// there. When the drawing's folder then takes no more pictures either (a
// module that finds it full), the file fails with both folders and their
// reasons, and takes away the picture it had written.
int g_nPicturesRoom = 0;
int PjWithRoomFor(const char* ppmPath, const char* jpegPath, int width, int height)
{
    if (g_nPicturesRoom-- > 0)
        return OutputFilesEncoder()(ppmPath, jpegPath, width, height);
    errno = ENOSPC;
    return 3;
}

TEST_F(OutputFiles, PicturesTheReadOnlyPdfFolderRefusesGoBesideTheDrawing)
{
    const fs::path folder = in_.path() / "ro";
    fs::create_directory(folder);
    TmpfsMount readOnly(folder.string());
    if (!readOnly.mounted())
        GTEST_SKIP() << "cannot mount a file system here (" << readOnly.error() << "); needs root";
    const std::string pdf = (folder / "plan.pdf").string();
    WriteFile(pdf, PicturesPdf(2));
    ASSERT_TRUE(readOnly.makeReadOnly()) << readOnly.error();

    const std::string dwg = out_.file("plan.dwg");
    ASSERT_EQ(Convert(pdf, dwg), 1);
    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, PicturesAndLine(2)));
    const auto definitions = back.report(kLibreDwg).imageDefs;
    ASSERT_EQ(definitions.size(), 2u);
    for (const ImageDef& definition : definitions) {
        EXPECT_EQ(GetPathFolder(definition.file), out_.path().string() + "/");
        EXPECT_TRUE(std::regex_match(GetPathFileName(definition.file), std::regex(R"(plan_\d{14}(_\d+)?\.jpg)")))
            << definition.file;
    }
    EXPECT_TRUE(messages_.texts().empty());

    fs::remove(dwg);
    for (const ImageDef& definition : definitions)
        fs::remove(definition.file);
    g_pfnPpmToJpeg = PjWithRoomFor;
    g_nPicturesRoom = 1;
    EXPECT_EQ(Convert(pdf, dwg), 0);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"Can't write the picture of an image in " + folder.string() +
                                       "/: Read-only file system, nor in " + out_.path().string() +
                                       "/: No space left on device"});
    EXPECT_TRUE(out_.entries().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The PDF's folder takes the PPM but not the JPEG (a disk that fills up
// between the two): the JPEG goes beside the drawing, made from the same PPM.
// When the drawing's folder refuses it too, the file fails with both
// reasons, and neither folder keeps a file of the picture.
std::string g_strRefusingFolder;
std::string g_strAlsoRefusingFolder;
int PjRefusingFolders(const char* ppmPath, const char* jpegPath, int width, int height)
{
    const std::string folder = GetPathFolder(jpegPath);
    if (folder == g_strRefusingFolder || folder == g_strAlsoRefusingFolder) {
        errno = folder == g_strRefusingFolder ? ENOSPC : EDQUOT;
        return 3;
    }
    return OutputFilesEncoder()(ppmPath, jpegPath, width, height);
}

TEST_F(OutputFiles, AJpegThePdfFolderRefusesIsMadeBesideTheDrawing)
{
    const std::string pdf = WriteFile(in_, "plan.pdf", PicturesPdf(2));
    const std::string dwg = out_.file("plan.dwg");
    g_pfnPpmToJpeg = PjRefusingFolders;
    g_strRefusingFolder = in_.path().string() + "/";
    g_strAlsoRefusingFolder.clear();

    ASSERT_EQ(Convert(pdf, dwg), 1);
    EXPECT_TRUE(messages_.texts().empty());
    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, PicturesAndLine(2)));
    for (const ImageDef& definition : back.report(kLibreDwg).imageDefs) {
        EXPECT_EQ(GetPathFolder(definition.file), out_.path().string() + "/");
        EXPECT_TRUE(fs::is_regular_file(definition.file)) << definition.file;
    }
    EXPECT_EQ(in_.entries(), std::vector<std::string>{"plan.pdf"});
    EXPECT_EQ(EndingIn(out_, ".jpg").size(), 2u);
    EXPECT_TRUE(EndingIn(out_, ".ppm").empty());

    fs::remove(dwg);
    g_strAlsoRefusingFolder = out_.path().string() + "/";
    EXPECT_EQ(Convert(pdf, dwg), 0);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"Can't write the picture of an image in " + in_.path().string() +
                                       "/: No space left on device, nor in " + out_.path().string() +
                                       "/: Disk quota exceeded"});
    EXPECT_EQ(in_.entries(), std::vector<std::string>{"plan.pdf"});
    EXPECT_EQ(EndingIn(out_, ".ppm").size() + EndingIn(out_, ".dwg").size(), 0u);
}

// The drawing of a PDF whose name is as long as a name may be is written,
// although its partial file's name would be longer still.
TEST_F(OutputFiles, APdfWithA251CharacterTitleConverts)
{
    const std::string title(251, 't');
    const std::string pdf = WriteFile(in_, title + ".pdf", OnePagePdf("10 20 m 30 40 l S"));
    const std::string dwg = out_.file(GetPathTitle(pdf) + ".dwg");

    ASSERT_EQ(Convert(pdf, dwg), 1);
    EXPECT_TRUE(messages_.texts().empty());
    EXPECT_EQ(out_.entries(), std::vector<std::string>{title + ".dwg"});
    const ReadBack back = ReadWithAllReaders(dwg);
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {Line({10, 20}, {30, 40})}));
}

// PDFs named with one letter and no dot, as the batch names their drawings:
// each drawing is named after its PDF, and the pictures lie beside the PDFs.
TEST_F(OutputFiles, ShortDotlessNamesGiveDrawingsAndPicturesOfTheirOwn)
{
    const fs::path folder = in_.path() / "up" / "q";
    fs::create_directories(folder);
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        const std::string pdf = (folder / name).string();
        WriteFile(pdf, PicturesPdf());
        const std::string dwg = out_.file(GetPathTitle(pdf) + ".dwg");
        ASSERT_EQ(Convert(pdf, dwg), 1);
        const ReadBack back = ReadWithAllReaders(dwg);
        ASSERT_TRUE(AllAccept(back));
        EXPECT_TRUE(AllSee(back, PicturesAndLine()));
        ASSERT_EQ(back.report(kLibreDwg).imageDefs.size(), 1u);
        const std::string picture = back.report(kLibreDwg).imageDefs[0].file;
        EXPECT_TRUE(std::regex_match(GetPathFileName(picture), std::regex(std::string(name) + "_[0-9]{14}\\.jpg")))
            << picture;
        EXPECT_EQ(GetPathFolder(picture), GetPathFolder(pdf));
        EXPECT_TRUE(fs::is_regular_file(picture));
    }
    EXPECT_EQ(out_.entries(), (std::vector<std::string>{"a.dwg", "b.dwg"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(in_.path() / "up"), fs::directory_iterator()), 1);
}

TEST_F(OutputFiles, AMissingTemporaryFolderFailsTheFileWithAMessage)
{
    const std::string pdf = WriteFile(in_, "plan.pdf", OnePagePdf("10 20 m 30 40 l S"));
    {
        const TemporaryFolder missing(in_.file("absent"));
        EXPECT_EQ(Convert(pdf, out_.file("plan.dwg")), 0);
    }
    {
        const TemporaryFolder notAFolder(pdf);
        EXPECT_EQ(Convert(pdf, out_.file("plan.dwg")), 0);
    }
    EXPECT_EQ(messages_.texts(),
              (std::vector<std::string>{
                  "Can't create a temporary file in " + in_.file("absent") + "/: the folder does not exist",
                  "Can't create a temporary file in " + pdf + "/: the folder does not exist"}));
    EXPECT_TRUE(out_.entries().empty());

    // A folder without write access; an administrator writes anyway.
    fs::permissions(tmp_.path(), fs::perms::owner_write, fs::perm_options::remove);
    if (access(tmp_.path().c_str(), W_OK) != 0) {
        EXPECT_EQ(Convert(pdf, out_.file("plan.dwg")), 0);
        EXPECT_EQ(messages_.texts().back(),
                  "Can't create a temporary file in " + tmp_.path().string() + "/: the folder cannot be written");
    }
    fs::permissions(tmp_.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(out_.entries().empty());
}

} // namespace

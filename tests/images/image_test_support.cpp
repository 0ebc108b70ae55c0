/*
 * Gives each image test a fresh English drawing from the host services as the current database on
 * page 1, and restores the global encoder pointer afterwards. It reads the drawing back as its
 * model-space raster images and its image dictionary entries. RecordingPj points the global
 * encoder at its static Record while it lives. The static active_ lets that plain function reach
 * the instance's recorded calls, so only one instance may live at a time. MakeJpeg goes through
 * whatever encoder the global points at.
 */
#include "image_test_support.h"

#include "engine/conversion_state.h"
#include "engine/drawing_coordinates.h"
#include "file_bytes.h"

#include <filesystem>
#include <fstream>

RecordingPj* RecordingPj::active_ = nullptr;

void ImageDrawingTest::SetUpTestSuite()
{
    // Loads the module once per process: a handle left by an earlier suite is reused.
    if (!g_hJpegEncoder)
        LoadJpegEncoder();
}

void ImageDrawingTest::SetUp()
{
    // Failing here stops the test before anything calls a null encoder.
    ASSERT_NE(g_pfnPpmToJpeg, nullptr) << "pj.so is not beside the tests";
    // Kept so that TearDown undoes any change a test made to the encoder pointer.
    savedEncoder_ = g_pfnPpmToJpeg;
    g_pCurrentDb = services.createDatabase(true, OdDb::kEnglish);
    g_nCurrentPage = 1;
    ResetShownPage();
}

void ImageDrawingTest::TearDown()
{
    g_pCurrentDb.release();
    g_pfnPpmToJpeg = savedEncoder_;
}

std::vector<OdDbRasterImagePtr> ImageDrawingTest::images() const
{
    std::vector<OdDbRasterImagePtr> result;
    const OdDbBlockTableRecordPtr modelSpace =
        OdDbBlockTableRecord::cast(g_pCurrentDb->getModelSpaceId().openObject());
    // Entities come in model-space order, which is the order the header promises.
    for (OdDbEntity* entity : modelSpace->entities()) {
        if (OdDbRasterImagePtr image = OdDbRasterImage::cast(entity))
            result.push_back(image);
    }
    return result;
}

std::vector<std::pair<std::string, OdDbRasterImageDefPtr>> ImageDrawingTest::imageDictionaryEntries() const
{
    std::vector<std::pair<std::string, OdDbRasterImageDefPtr>> result;
    // A null id means the drawing has no image dictionary, and the result stays empty.
    const OdDbObjectId id = OdDbRasterImageDef::imageDictionary(g_pCurrentDb.get());
    if (id.isNull())
        return result;
    const OdDbDictionaryPtr dictionary = OdDbDictionary::cast(id.openObject());
    for (const auto& [name, object] : dictionary->entries())
        result.emplace_back(name, OdDbRasterImageDef::cast(object));
    return result;
}

RecordingPj::RecordingPj(int answer, bool passOn) : answer_(answer), passOn_(passOn), real_(g_pfnPpmToJpeg)
{
    // Record is a plain function with no object, so it finds this instance through the static.
    active_ = this;
    g_pfnPpmToJpeg = &Record;
}

RecordingPj::~RecordingPj()
{
    g_pfnPpmToJpeg = real_;
    active_ = nullptr;
}

int RecordingPj::Record(const char* ppmPath, const char* jpegPath, int width, int height)
{
    // A descriptor's name ("/proc/self/fd/N") stands for the file it holds.
    std::error_code notALink;
    // For an ordinary file path this sets the error and the handed path is kept. For
    // "/proc/self/fd/3" it yields the name of the file held on descriptor 3.
    const std::filesystem::path named = std::filesystem::read_symlink(ppmPath, notALink);
    // The PPM's bytes are copied now, because callers such as MakeJpeg delete the PPM right after
    // the call.
    PjCall call{ppmPath, notALink ? ppmPath : named.string(), jpegPath, width, height, ReadFile(ppmPath)};
    active_->calls_.push_back(call);
    if (active_->passOn_)
        return active_->real_(ppmPath, jpegPath, width, height);
    return active_->answer_;
}

bool MakeJpeg(const std::string& jpegPath, int width, int height)
{
    // The PPM sits beside the JPEG, e.g. "a.jpg" gets "a.jpg.ppm".
    const std::string ppmPath = jpegPath + ".ppm";
    {
        // The inner scope closes the stream, flushing it before the encoder reads the file.
        std::ofstream ppm(ppmPath, std::ios::binary);
        // Every sample is 0x80, so 4 x 2 pixels give 24 bytes after the header.
        ppm << "P6\n" << width << " " << height << "\n255\n"
            << std::string(static_cast<std::size_t>(width) * height * 3, '\x80');
    }
    const bool made = g_pfnPpmToJpeg(ppmPath.c_str(), jpegPath.c_str(), width, height) == 0;
    // Removed whether or not the encoder succeeded.
    std::filesystem::remove(ppmPath);
    return made;
}

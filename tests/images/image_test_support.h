// What the image tests share: a drawing to insert into, a stand-in for the
// pj module that records what it was given, and PDF fixtures with images.
#pragma once

#include "engine/host_file_lookup.h"
#include "engine/jpeg_encoder.h"
#include "minimal_pdf.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh drawing as the current database, made by the conversion's host
// services; the pj module loaded. Restores the globals it changes.
class ImageDrawingTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Model-space raster images, in append order.
    std::vector<OdDbRasterImagePtr> images() const;
    // Entries of "ACAD_IMAGE_DICT": name and definition; empty without it.
    std::vector<std::pair<std::string, OdDbRasterImageDefPtr>> imageDictionaryEntries() const;

    ScratchDir dir;
    LumetraHostAppServices services;

private:
    PpmToJpegFunction savedEncoder_ = nullptr;
};

// What a call of "pj" was given, the PPM's bytes included.
struct PjCall {
    std::string handedPpmPath;  // the PPM path as handed over
    std::string ppmPath;        // the name of the file it opens
    std::string jpegPath;
    int width = 0;
    int height = 0;
    std::string ppm;
};

// Stands in for the module's entry: records the call and answers with
// `answer`; with `passOn`, then runs the real module and answers with it.
class RecordingPj {
public:
    explicit RecordingPj(int answer, bool passOn = false);
    ~RecordingPj();
    const std::vector<PjCall>& calls() const { return calls_; }

private:
    static int Record(const char* ppmPath, const char* jpegPath, int width, int height);
    static RecordingPj* active_;
    std::vector<PjCall> calls_;
    int answer_;
    bool passOn_;
    PpmToJpegFunction real_;
};

// Writes a PPM of `width` x `height` grey pixels and turns it into a JPEG at
// `jpegPath` with the real module; false when the module failed.
bool MakeJpeg(const std::string& jpegPath, int width, int height);

// libFuzzer target: any bytes, taken as a PDF file, through ConvertPdfToDwg.
// Each input must convert to 1 or 0 and leave nothing behind but the drawing
// and JPEG pictures; anything else aborts, and the fuzzer keeps the input.
//
// Build with clang in a build folder of its own:
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQUORVANE_FUZZ=ON -DQUORVANE_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_convert write_hostile_corpus pj
// Longer runs by hand, seeded with the hostile corpus:
//   build-fuzz/bin/write_hostile_corpus --seeds /tmp/seeds
//   build-fuzz/bin/fuzz_convert -max_total_time=3600 -timeout=30 /tmp/fuzz-corpus /tmp/seeds
// A crash it finds belongs in the hostile corpus, together with its fix.
#include "engine/jpeg_encoder.h"
#include "engine/pdf_to_dwg.h"
#include "kit/kit.h"
#include "platform/message_box.h"

#include <poppler/Error.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path g_rootFolder;  // removed when the fuzzer exits
fs::path g_workFolder;  // holds the input and the drawing
fs::path g_tempFolder;  // $TMPDIR of the conversions

void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_convert: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static OdSmartPtr<ExSystemServices> systemServices = new ExSystemServices();
    odInitialize(systemServices.get());
    LoadJpegEncoder();
    SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return IDOK; });
    setErrorCallback([](ErrorCategory, Goffset, const char*) {});

    char pattern[] = "/tmp/quorvane-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        Fail("cannot make a work folder");
    g_rootFolder = pattern;
    g_workFolder = g_rootFolder / "work";
    g_tempFolder = g_rootFolder / "temp";
    fs::create_directories(g_workFolder);
    fs::create_directories(g_tempFolder);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(g_rootFolder, ignored);
    });
    setenv("TMPDIR", g_tempFolder.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path pdf = g_workFolder / "input.pdf";
    const fs::path dwg = g_workFolder / "input.dwg";
    std::ofstream(pdf, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const int result = ConvertPdfToDwg(pdf.c_str(), dwg.c_str());
    if (result != 0 && result != 1)
        Fail("result is neither 0 nor 1");
    if (!fs::is_empty(g_tempFolder))
        Fail("a temporary file stayed");
    for (const auto& entry : fs::directory_iterator(g_workFolder)) {
        const fs::path& name = entry.path();
        if (name == dwg && result == 0)
            Fail("a failed conversion left a drawing");
        if (name != pdf && name != dwg && name.extension() != ".jpg")
            Fail("a file stayed beside the PDF");
        if (name != pdf)
            fs::remove(name);
    }
    return 0;
}

// bench-convert OUTDIR FILE.pdf...
//
// Converts each PDF as the dialog does, into OUTDIR/<title>.dwg, and prints
// one line per file: the result (1 or 0), wall seconds, the number of
// model-space entities and the PDF path; then the process's peak memory.
// A relative PDF path is taken from the current folder.
// Message boxes go to standard error.
#include "engine/jpeg_encoder.h"
#include "engine/model_space_append.h"
#include "engine/path_functions.h"
#include "engine/pdf_to_dwg.h"
#include "kit/kit.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR FILE.pdf...\n", argv[0]);
        return 2;
    }
    std::string outDir = argv[1];
    if (outDir.back() != '/')
        outDir += '/';

    OdSmartPtr<ExSystemServices> systemServices = new ExSystemServices();
    odInitialize(systemServices.get());
    LoadJpegEncoder();

    for (int i = 2; i < argc; ++i) {
        const std::string pdf = std::filesystem::absolute(argv[i]).lexically_normal().string();
        const std::string dwg = outDir + GetPathTitle(pdf) + ".dwg";
        const unsigned long entitiesBefore = AppendedEntityCount();
        const auto start = std::chrono::steady_clock::now();
        const int result = ConvertPdfToDwg(pdf.c_str(), dwg.c_str());
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        std::printf("%d %.3f %lu %s\n", result, seconds.count(), AppendedEntityCount() - entitiesBefore,
                    pdf.c_str());
        std::fflush(stdout);
    }

    odUninitialize();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %ld KiB\n", usage.ru_maxrss);
    return 0;
}

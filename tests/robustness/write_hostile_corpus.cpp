// Writes the hostile corpus into a folder, one "<name>.pdf" per file: the
// seeds of the fuzz target, and material for looking at a file by hand.
// With --seeds, files that take seconds to convert are left out: the fuzz
// target's short run would spend much of its time on them and their
// mutations.
//
//   write_hostile_corpus [--seeds] <folder>
#include "hostile_pdfs.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const bool seeds = argc == 3 && std::string(argv[1]) == "--seeds";
    if (argc != 2 && !seeds) {
        std::fprintf(stderr, "usage: %s [--seeds] <folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[argc - 1];
        std::filesystem::create_directories(folder);
        const std::vector<HostilePdf> corpus = MakeHostileCorpus();
        size_t written = 0;
        for (const HostilePdf& file : corpus) {
            if (seeds && file.slow)
                continue;
            ++written;
            std::ofstream out(folder / (file.name + ".pdf"), std::ios::binary | std::ios::trunc);
            out << file.bytes;
            if (!out)
                throw std::runtime_error("cannot write " + file.name);
        }
        std::printf("%zu files in %s\n", written, folder.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

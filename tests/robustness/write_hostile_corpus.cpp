// Writes the hostile corpus into a folder, one "<name>.pdf" per file: the
// seeds of the fuzz target, and material for looking at a file by hand.
//
//   write_hostile_corpus <folder>
#include "hostile_pdfs.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const std::vector<HostilePdf> corpus = MakeHostileCorpus();
        for (const HostilePdf& file : corpus) {
            std::ofstream out(folder / (file.name + ".pdf"), std::ios::binary | std::ios::trunc);
            out << file.bytes;
            if (!out)
                throw std::runtime_error("cannot write " + file.name);
        }
        std::printf("%zu files in %s\n", corpus.size(), argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

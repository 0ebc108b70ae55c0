// read-dwg: prints what each of the three DWG readers sees in a drawing.
//   read-dwg [--debug] <file.dwg> [<file.dwg>...]
// --debug adds libdxfrw's trace of every object it parses. Exit status 0
// when every reader accepts every file, 1 otherwise.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "dwg_readers.h"

int main(int argc, char** argv) {
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--debug") == 0) {
        setenv("DWG_READER_DEBUG", "1", 1);
        first = 2;
    }
    if (first >= argc) {
        std::cerr << "usage: read-dwg [--debug] <file.dwg> [<file.dwg>...]\n";
        return 2;
    }
    bool allAccepted = true;
    for (int i = first; i < argc; ++i) {
        dwg_readers::ReadBack back = dwg_readers::ReadWithAllReaders(argv[i]);
        std::cout << "== " << argv[i] << "\n";
        for (const dwg_readers::ReaderReport& report : back.reports) {
            std::cout << dwg_readers::Describe(report);
            allAccepted = allAccepted && report.ok;
        }
    }
    return allAccepted ? 0 : 1;
}

// read-dwg: prints what each of the three DWG readers sees in a drawing.
//   read-dwg <file.dwg> [<file.dwg>...]
// Exit status 0 when every reader accepts every file, 1 otherwise.
#include <iostream>

#include "dwg_readers.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: read-dwg <file.dwg> [<file.dwg>...]\n";
        return 2;
    }
    bool allAccepted = true;
    for (int i = 1; i < argc; ++i) {
        dwg_readers::ReadBack back = dwg_readers::ReadWithAllReaders(argv[i]);
        std::cout << "== " << argv[i] << "\n";
        for (const dwg_readers::ReaderReport& report : back.reports) {
            std::cout << dwg_readers::Describe(report);
            allAccepted = allAccepted && report.ok;
        }
    }
    return allAccepted ? 0 : 1;
}

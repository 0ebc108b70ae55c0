// Runs many PDF files through ConvertPdfToDwg in one child process, one
// after another, and watches it from the parent: a file that crashes the
// process or makes it hang is reported by name, and the run goes on with
// the next file in a fresh child.
#pragma once

#include "hostile_pdfs.h"

#include <string>
#include <vector>

struct CorpusFolders {
    std::string pdfs;      // each hostile file is written here, alone
    std::string drawings;  // output folder of every conversion
    std::string temp;      // $TMPDIR of the child
    std::string valid;     // the valid file converted after each hostile one
    std::string kept;      // drawings kept for the readers
};

struct CorpusOutcome {
    std::string name;
    int result = -1;       // what ConvertPdfToDwg returned; -1 when it never returned
    std::string problem;   // empty when all went well
};

struct CorpusRun {
    std::vector<CorpusOutcome> files;
    // Empty when every child process ended cleanly after its last file;
    // otherwise how it ended (a sanitizer's leak report ends it with a
    // failure status, and its report is on standard error).
    std::string endProblem;
};

// A file that has not finished converting after this long counts as a hang.
// It only detects hangs; the speed of the conversion is measured elsewhere.
inline constexpr int kSecondsPerFile = 60;

// For each file: writes it to `folders.pdfs`, converts it into
// `folders.drawings`, checks that the result is 0 or 1 and that no
// temporary or partial file stayed in any of the folders (JPEG pictures
// beside the PDF stay by design), removes what the conversion left, then
// converts `validPdf` in the same process and checks that it succeeds.
// Drawings of files whose name starts with one of `keepPrefixes` are moved
// to `folders.kept` as "<name>.dwg", the valid drawing made after the last
// file as "valid-after-all.dwg".
CorpusRun RunCorpus(const std::vector<HostilePdf>& corpus, const std::string& validPdf,
                    const CorpusFolders& folders, const std::vector<std::string>& keepPrefixes);

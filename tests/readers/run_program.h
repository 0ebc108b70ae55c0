// Runs a program without a shell and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace dwg_readers {

struct ProgramOutput {
    int exitStatus = -1;  // the program's exit status; -1 when it could not run or was killed
    std::string out, err;
};

// argv[0] is looked up in PATH when it holds no "/".
ProgramOutput RunProgram(const std::vector<std::string>& argv);

}  // namespace dwg_readers

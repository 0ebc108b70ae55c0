// What the end of a batch tells the user: how many PDF files were
// converted, how many failed and how many the batch did not reach, why
// files failed, and whether to open the output folder.
#pragma once

#include <string>
#include <vector>

struct BatchReport {
    int converted = 0;
    int failed = 0;
    // Rows left when the batch was stopped.
    int notConverted = 0;
    // What the conversions had to say, in their order.
    std::vector<std::string> reasons;

    // The question to open the output folder when every file converted;
    // otherwise the counts and the reasons, followed by that question when a
    // drawing was written. Empty for a batch without files.
    std::string Text() const;
};

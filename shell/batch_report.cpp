/*
 * Builds the end-of-batch message from the counts and reasons gathered during a conversion run.
 * Empty, short or detailed text is chosen by the counts, and the question to open the output
 * folder closes it whenever a drawing was written.
 */
#include "shell/batch_report.h"

namespace {

constexpr char kAllConverted[] =
    "The PDF files have been converted successfully. Do you want to open the output folder?";
constexpr char kOpenFolder[] = "Do you want to open the output folder?";
// Reasons beyond these are counted, not listed, so that the box fits on screen.
constexpr std::size_t kReasonsListed = 10;

} // namespace

std::string BatchReport::Text() const
{
    const int total = converted + failed + notConverted;
    if (total == 0 && reasons.empty())
        return {};
    // Example: 3 converted, none failed or left and no reasons gives only the question; a single
    // reason forces the detailed form even when all converted.
    if (converted == total && reasons.empty())
        return kAllConverted;

    // Example: 2 converted, 1 failed, 1 not reached gives "Converted: 2 of 4 PDF files", then
    // "Failed: 1" and "Not converted (cancelled): 1".
    std::string text = "Converted: " + std::to_string(converted) + " of " + std::to_string(total) + " PDF files";
    if (failed > 0)
        text += "\nFailed: " + std::to_string(failed);
    if (notConverted > 0)
        text += "\nNot converted (cancelled): " + std::to_string(notConverted);
    if (!reasons.empty()) {
        text += "\n";
        for (std::size_t i = 0; i < reasons.size() && i < kReasonsListed; ++i)
            text += "\n" + reasons[i];
        if (reasons.size() > kReasonsListed)
            text += "\n... and " + std::to_string(reasons.size() - kReasonsListed) + " more";
    }
    if (converted > 0)
        text += std::string("\n\n") + kOpenFolder;
    return text;
}

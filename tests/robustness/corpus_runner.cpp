/*
 * Runs each corpus PDF through ConvertPdfToDwg inside a forked child and supervises it from the
 * parent over a pipe. The child reports "start <index>" and "done <index> <result> <problems>"
 * lines. The parent reads them with a per-line timeout, so it can tell which file a crash or hang
 * belongs to. After a crash or hang, the parent records the problem on that file, empties the
 * shared folders and forks a new child from the next index. The pdfs, drawings and temp folders
 * are shared by both processes, and each step leaves them empty for the next.
 */
#include "corpus_runner.h"

#include "engine/pdf_to_dwg.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// rfind with position 0 matches only at the start of name, so "matrix-3" matches "matrix-" and
// "a-matrix-" does not.
bool StartsWithAny(const std::string& name, const std::vector<std::string>& prefixes)
{
    for (const std::string& prefix : prefixes) {
        if (name.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// Entries of `folder` other than those `allowed` accepts, as one text.
template <class Allowed>
std::string Unexpected(const std::string& folder, Allowed allowed)
{
    std::string found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!allowed(name))
            found += " " + name;
    }
    // The result is empty when nothing unexpected is found, otherwise " left in <folder>: a b;",
    // ready to be appended to other problems.
    return found.empty() ? "" : " left in " + folder + ":" + found + ";";
}

std::string CheckLeftovers(const CorpusFolders& folders, const std::string& pdfName,
                           const std::string& dwgName, int result)
{
    // The temp folder must be empty, so this check accepts no name.
    std::string problems = Unexpected(folders.temp, [](const std::string&) { return false; });
    problems += Unexpected(folders.pdfs, [&](const std::string& name) {
        return name == pdfName || fs::path(name).extension() == ".jpg";
    });
    // A drawing may stay only when the conversion reported success; after a result of 0, any file
    // named dwgName counts as a leftover.
    problems += Unexpected(folders.drawings,
                           [&](const std::string& name) { return result == 1 && name == dwgName; });
    if (result == 1 && !fs::exists(fs::path(folders.drawings) / dwgName))
        problems += " result 1 without a drawing;";
    return problems;
}

// Removes the folder's contents and keeps the folder itself, because later files reuse its path.
void EmptyFolder(const std::string& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
}

// The child's side: converts files from `first` on and reports each on
// `report`: "start <index>" before, "done <index> <result> <problems>" after.
[[noreturn]] void ConvertInChild(const std::vector<HostilePdf>& corpus, size_t first,
                                 const std::string& validPdf, const CorpusFolders& folders,
                                 const std::vector<std::string>& keepPrefixes, int report)
{
    // Routes the converter's temporary files into folders.temp, where CheckLeftovers looks for
    // them.
    setenv("TMPDIR", folders.temp.c_str(), 1);
    FILE* out = fdopen(report, "w");
    const std::string validDwg = (fs::path(folders.drawings) / "valid.dwg").string();
    std::uintmax_t validSize = 0;
    for (size_t i = first; i < corpus.size(); ++i) {
        const HostilePdf& file = corpus[i];
        std::fprintf(out, "start %zu\n", i);
        // Flushing each line at once makes "start" reach the parent before a crash can lose it
        // from the stdio buffer.
        std::fflush(out);

        const std::string pdfName = file.name + ".pdf";
        const std::string dwgName = file.name + ".dwg";
        const fs::path pdf = fs::path(folders.pdfs) / pdfName;
        const fs::path dwg = fs::path(folders.drawings) / dwgName;
        // The temporary stream is destroyed at the end of this statement, so the PDF is complete
        // and closed before the conversion opens it.
        std::ofstream(pdf, std::ios::binary) << file.bytes;

        const int result = ConvertPdfToDwg(pdf.c_str(), dwg.c_str());
        std::string problems = CheckLeftovers(folders, pdfName, dwgName, result);
        if (result != 0 && result != 1)
            problems += " result not 0 or 1;";
        // The drawing is moved before EmptyFolder clears the drawings folder below.
        if (result == 1 && StartsWithAny(file.name, keepPrefixes))
            fs::rename(dwg, fs::path(folders.kept) / dwgName);
        EmptyFolder(folders.pdfs);
        EmptyFolder(folders.drawings);
        EmptyFolder(folders.temp);

        // The valid drawing has the same size every time unless something of
        // the hostile file lingered; such a drawing is kept for the readers.
        if (ConvertPdfToDwg(validPdf.c_str(), validDwg.c_str()) != 1 || !fs::exists(validDwg)) {
            problems += " the valid file after it failed;";
        } else if (i + 1 == corpus.size()) {
            fs::rename(validDwg, fs::path(folders.kept) / "valid-after-all.dwg");
        } else if (validSize == 0) {
            validSize = fs::file_size(validDwg);
        } else if (fs::file_size(validDwg) != validSize) {
            fs::rename(validDwg, fs::path(folders.kept) / ("valid-after-" + dwgName));
        }
        EmptyFolder(folders.drawings);
        EmptyFolder(folders.temp);

        // A newline in a problem would split the report, and the parent reads it line by line.
        for (char& c : problems) {
            if (c == '\n')
                c = ' ';
        }
        // Each problem starts with a space, so a line reads like "done 4 1 left in /x: a.tmp;".
        std::fprintf(out, "done %zu %d%s\n", i, result, problems.c_str());
        std::fflush(out);
    }
    std::fclose(out);
    // A normal exit, so that a sanitizer build checks for leaks here too.
    std::exit(0);
}

enum class Read { kLine, kTimeout, kEnd };

// Reads one line from `fd`, waiting at most `seconds` for more bytes.
Read ReadLine(int fd, int seconds, std::string& pending, std::string& line)
{
    // pending keeps bytes read past a newline, so a later call can return the next line without
    // reading again.
    for (;;) {
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return Read::kLine;
        }
        pollfd p{fd, POLLIN, 0};
        // seconds is converted to milliseconds, so 60 becomes 60000, and it is the time allowed
        // between two lines, not for a whole run.
        const int ready = poll(&p, 1, seconds * 1000);
        if (ready == 0)
            return Read::kTimeout;
        char buffer[4096];
        // A poll error, end of file and a read error all count as the end of the child's output.
        const ssize_t got = ready < 0 ? -1 : read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return Read::kEnd;
        pending.append(buffer, static_cast<size_t>(got));
    }
}

std::string DescribeExit(int status)
{
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

CorpusRun RunCorpus(const std::vector<HostilePdf>& corpus, const std::string& validPdf,
                    const CorpusFolders& folders, const std::vector<std::string>& keepPrefixes)
{
    CorpusRun run;
    // Every outcome starts with its name and result -1, so a file that never reports "done" keeps
    // -1.
    std::vector<CorpusOutcome>& outcomes = run.files;
    outcomes.resize(corpus.size());
    for (size_t i = 0; i < corpus.size(); ++i)
        outcomes[i].name = corpus[i].name;

    // next is the first index without a "done" line; each child starts there.
    size_t next = 0;
    while (next < corpus.size()) {
        int channel[2];
        if (pipe(channel) != 0)
            throw std::runtime_error("pipe failed");
        // Flushing all stdio buffers before fork keeps pending output from being written by both
        // processes.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0)
            throw std::runtime_error("fork failed");
        if (child == 0) {
            close(channel[0]);
            ConvertInChild(corpus, next, validPdf, folders, keepPrefixes, channel[1]);
        }
        // With its write end closed here, the parent reads end of file as soon as the child exits.
        close(channel[1]);

        std::string pending;
        std::string line;
        size_t current = next;
        bool inFile = false;
        Read state;
        while ((state = ReadLine(channel[0], kSecondsPerFile, pending, line)) == Read::kLine) {
            std::istringstream fields(line);
            std::string what;
            // Both kinds of line begin with a word and an index, and inFile stays true only
            // between a file's "start" and its "done".
            fields >> what >> current;
            inFile = what == "start";
            if (what == "done") {
                fields >> outcomes[current].result;
                // getline takes the rest of the line, with its leading space, as the problem text.
                std::getline(fields, outcomes[current].problem);
                next = current + 1;
            }
        }
        const bool hung = state == Read::kTimeout;
        if (hung)
            kill(child, SIGKILL);
        int status = 0;
        // Reaping the child after the SIGKILL also collects the status that DescribeExit reports.
        waitpid(child, &status, 0);
        close(channel[0]);

        // If the child crashes after "start 7", file 7 gets " the process ended: killed by signal
        // N;", and the next child starts at 8.
        if (inFile || hung) {
            outcomes[current].problem +=
                hung ? " no answer within " + std::to_string(kSecondsPerFile) + " s;"
                     : " the process ended: " + DescribeExit(status) + ";";
            next = current + 1;
            // What the ended process left is that file's, not the next one's.
            for (const std::string& folder : {folders.pdfs, folders.drawings, folders.temp})
                EmptyFolder(folder);
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            // A child that ended between files is not charged to any file; its exit is added to
            // endProblem.
            run.endProblem += "after its last file the process ended with " + DescribeExit(status) + "; ";
        }
    }
    return run;
}

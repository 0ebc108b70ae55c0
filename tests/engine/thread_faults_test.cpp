// A conversion uses threads beside its own: the drawing thread and the
// encoders of the writer. Where the system gives none of them the file still
// converts, and a lack of memory on any of them fails that file with the
// message it gives on the conversion's thread, and the next file converts.
// Each case converts in a child process, whose limits bind it alone.
#include "drawing_dates.h"
#include "dwg_readers.h"
#include "engine/pdf_to_dwg.h"
#include "engine_test_support.h"
#include "minimal_pdf.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <pthread.h>
#include <string>

using namespace dwg_readers;

namespace {

namespace fs = std::filesystem;

// The child's exit code when its limits could not be set.
constexpr int kNotStarted = 127;

std::vector<uint8_t> Bytes(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// A page of `count` short stroked curves: several of the writer's batches.
std::string CurvesPdf(int count)
{
    std::string content;
    content.reserve(static_cast<std::size_t>(count) * 48);
    for (int i = 0; i < count; ++i) {
        const int x = 20 + i % 500;
        const int y = 20 + (i / 500) % 700;
        content += std::to_string(x) + " " + std::to_string(y) + " m " + std::to_string(x) + " " +
                   std::to_string(y + 3) + " " + std::to_string(x + 1) + " " + std::to_string(y + 3) + " " +
                   std::to_string(x + 1) + " " + std::to_string(y) + " c S\n";
    }
    return OnePagePdf(content);
}

struct ChildResult {
    int exitCode = -1; // -1: the child did not exit (a signal, an abort)
    std::string standardError;
};

// The folder of the test programs, convert_pdf and its pj module.
fs::path ProgramFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Runs `program` (convert_pdf) with the arguments in a child process, after
// `limit` has set the child's limits there; `limit` returns false when it
// cannot.
ChildResult ConvertInChild(const std::string& program, const std::vector<std::string>& arguments,
                           const std::function<bool()>& limit)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (limit())
            execv(program.c_str(), argv.data());
        _exit(kNotStarted);
    }
    close(pipeEnds[1]);
    ChildResult result;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        result.standardError.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

bool AThreadStarts()
{
    pthread_t thread;
    if (pthread_create(&thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr) != 0)
        return false;
    pthread_join(thread, nullptr);
    return true;
}

} // namespace

// As root a limit on processes does not bind, so the child becomes nobody,
// whose processes it counts: a limit of 1 leaves no thread beside the
// conversion's own, one of 3 leaves two.
TEST(ThreadFaults, AFileConvertsWhereTheSystemGivesFewOrNoThreads)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the limit must count the child's threads alone: the test switches to the user nobody, "
                        "which only root can do";
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr)
        GTEST_SKIP() << "there is no user nobody to switch to";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;

    // The build's folders may be closed to nobody: the child runs copies of
    // convert_pdf and its pj module from a folder open to all.
    ScratchDir programs;
    ASSERT_EQ(chmod(programs.path().c_str(), 0755), 0);
    for (const char* name : {"convert_pdf", "pj.so"})
        fs::copy_file(ProgramFolder() / name, programs.path() / name);
    const std::string program = programs.file("convert_pdf");

    ScratchDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const TemporaryFolder temporary(dir.path().string());
    const std::string pdf = WriteFile(dir, "curves.pdf", CurvesPdf(2000));
    ASSERT_EQ(chmod(pdf.c_str(), 0644), 0);
    const std::string reference = dir.file("reference.dwg");
    ASSERT_EQ(ConvertInChild(program, {pdf, reference}, [] { return true; }).exitCode, 0);
    ASSERT_TRUE(AllAccept(ReadWithAllReaders(reference)));

    for (const rlim_t limit : {1, 3}) {
        SCOPED_TRACE(limit);
        const std::string dwg = dir.file("limited-" + std::to_string(limit) + ".dwg");
        const ChildResult child = ConvertInChild(program, {pdf, dwg}, [&] {
#if defined(__SANITIZE_ADDRESS__)
            // The leak check at exit needs a thread of its own, which the
            // limit refuses.
            const char* options = std::getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":detect_leaks=0").c_str(), 1);
#endif
            const rlimit threads{limit, limit};
            return setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0 &&
                   setrlimit(RLIMIT_NPROC, &threads) == 0 && (limit > 1 || !AThreadStarts());
        });
        ASSERT_EQ(child.exitCode, 0) << child.standardError;
        EXPECT_EQ(child.standardError, "");
        ExpectSameOutsideTheDates(Bytes(reference), Bytes(dwg));
    }
    EXPECT_EQ(dir.entries(),
              (std::vector<std::string>{"curves.pdf", "limited-1.dwg", "limited-3.dwg", "reference.dwg"}));
}

// With little memory the file fails wherever the memory runs out: on the
// conversion's thread, the drawing thread or an encoder. The limit leaves
// a small file room, a drawing of 300,000 curves none.
TEST(ThreadFaults, OutOfMemoryOnAnyThreadFailsTheFileWithItsMessageAndTheNextConverts)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a limit on the address space";
#endif
    ScratchDir dir;
    const TemporaryFolder temporary(dir.path().string());
    const std::string large = WriteFile(dir, "large.pdf", CurvesPdf(300000));
    const std::string small = WriteFile(dir, "small.pdf", OnePagePdf("10 20 m 30 40 l S"));
    const ChildResult child = ConvertInChild((ProgramFolder() / "convert_pdf").string(),
                                             {large, dir.file("large.dwg"), small, dir.file("small.dwg")}, [] {
        const rlimit addresses{100u << 20, RLIM_INFINITY};
        return setrlimit(RLIMIT_AS, &addresses) == 0;
    });
    EXPECT_EQ(child.exitCode, 1) << "the first file fails, the second converts";
    EXPECT_EQ(child.standardError, "Quorvane PDF to DWG Converter: " + odResultDescription(eOutOfMemory) + "\n");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"large.pdf", "small.dwg", "small.pdf"}));
    const ReadBack back = ReadWithAllReaders(dir.file("small.dwg"));
    ASSERT_TRUE(AllAccept(back));
    EXPECT_TRUE(AllSee(back, {Line({10, 20}, {30, 40})}));
}

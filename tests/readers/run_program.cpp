/*
 * Runs a program given as an argument vector, with no shell, and returns its exit status with
 * everything it wrote to standard output and standard error. RunProgram makes two pipes and spawns
 * the program with their write ends as its stdout and stderr. Drain then reads both read ends
 * together until each reaches end of file, and only after that does RunProgram reap the child. If
 * a pipe cannot be made, the result keeps exitStatus -1 with empty texts.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace dwg_readers {
namespace {

// Reads both pipes until the program closes them, so that neither can fill
// up and stall it.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
    // A slot whose fd is set to -1 is skipped by poll, and by the loop below, once its pipe has
    // closed.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

ProgramOutput RunProgram(const std::vector<std::string>& argv) {
    ProgramOutput result;
    int outPipe[2], errPipe[2];
    // O_CLOEXEC keeps the parent's pipe ends from staying open in the spawned program; the dup2
    // copies made for it on stdout and stderr do not carry the flag.
    if (pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    std::vector<char*> args;
    // The pointers borrow argv's strings, so argv must outlive the spawn; the nullptr added next
    // ends the list as exec requires.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write ends so that Drain sees end of file once the program exits;
    // otherwise reading would never end.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        result.err = std::string("cannot run ") + argv[0] + ": " + std::strerror(spawned);
        return result;
    }
    Drain(outPipe[0], errPipe[0], result.out, result.err);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal leaves exitStatus at -1.
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    return result;
}

}  // namespace dwg_readers

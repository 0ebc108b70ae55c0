#include "shell/shell_execute.h"

#include <QProcess>

HINSTANCE ShellExecuteA(HWND, const char*, const char* file, const char*, const char*, int)
{
    constexpr std::intptr_t kStarted = 42;
    constexpr std::intptr_t kNotFound = 2;
    const bool started =
        file != nullptr && QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromLocal8Bit(file)});
    return reinterpret_cast<HINSTANCE>(started ? kStarted : kNotFound);
}

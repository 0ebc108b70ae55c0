#include "shell/shell_execute.h"

#include <QProcess>

#include "platform/message_box.h"

namespace {

constexpr char kOpener[] = "xdg-open";

} // namespace

HINSTANCE ShellExecuteA(HWND, const char*, const char* file, const char*, const char*, int)
{
    constexpr std::intptr_t kStarted = 42;
    constexpr std::intptr_t kNotFound = 2;
    if (file == nullptr)
        return reinterpret_cast<HINSTANCE>(kNotFound);
    if (!QProcess::startDetached(QString::fromLatin1(kOpener), {QString::fromLocal8Bit(file)})) {
        AfxMessageBox(std::string("Could not open \"") + file + "\": the desktop's opener \"" + kOpener +
                          "\" could not be started.",
                      MB_OK | MB_ICONERROR);
        return reinterpret_cast<HINSTANCE>(kNotFound);
    }
    return reinterpret_cast<HINSTANCE>(kStarted);
}

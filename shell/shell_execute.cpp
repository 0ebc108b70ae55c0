#include "shell/shell_execute.h"

#include <QCoreApplication>
#include <QProcess>

#include "platform/message_box.h"

namespace {

constexpr char kOpener[] = "xdg-open";

// `outcome` ends the sentence "the desktop's opener "xdg-open" ...".
void ReportNotOpened(const std::string& file, const char* outcome)
{
    AfxMessageBox("Could not open \"" + file + "\": the desktop's opener \"" + kOpener + "\" " + outcome,
                  MB_OK | MB_ICONERROR);
}

} // namespace

HINSTANCE ShellExecuteA(HWND, const char*, const char* file, const char*, const char*, int)
{
    constexpr std::intptr_t kStarted = 42;
    constexpr std::intptr_t kNotFound = 2;
    if (file == nullptr)
        return reinterpret_cast<HINSTANCE>(kNotFound);

    // The opener runs on its own; when it ends in failure (no program set up
    // for the file, say), the user is told once it has.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QString::fromLatin1(kOpener));
    opener->setArguments({QString::fromLocal8Bit(file)});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const std::string target = file;
    QObject::connect(opener, &QProcess::finished, opener, [opener, target](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0)
            ReportNotOpened(target, "found no way to open it.");
        opener->deleteLater();
    });
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        ReportNotOpened(target, "could not be started.");
        return reinterpret_cast<HINSTANCE>(kNotFound);
    }
    return reinterpret_cast<HINSTANCE>(kStarted);
}

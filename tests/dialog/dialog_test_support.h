// Drives the program's dialogs in tests: runs a dialog modally with the
// test's steps inside its modal loop, records message boxes, and stands in
// for the desktop's opener.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "message_recorder.h"
#include "scratch_dir.h"
#include "shell/dialog.h"

// Runs the dialog; `steps` run once it is up, then Esc closes it unless the
// steps closed it. Returns the dialog's result.
int RunModal(CDialog& dialog, const std::function<void()>& steps);

// The dialog's control of that identifier.
template <typename T>
T* Control(const CDialog& dialog, int id)
{
    return dynamic_cast<T*>(WidgetFromHandle(dialog.GetDlgItem(id)));
}

// A desktop opener ("xdg-open") that writes its arguments to a log, first on
// the search path while the object lives: one that opens, one that then
// fails as when no program is set up for the file, or, not installed, a
// search path on which no opener can be found.
class FakeOpener {
public:
    enum Kind { kInstalled, kFailing, kMissing };
    explicit FakeOpener(Kind kind = kInstalled);
    ~FakeOpener();

    // The arguments of each start so far, once `count` starts have logged,
    // in sorted order: openers started together log in no fixed order.
    std::vector<std::string> WaitForCalls(size_t count) const;

private:
    ScratchDir m_dir;
    std::string m_savedPath;
};

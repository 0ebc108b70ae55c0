// Modal dialogs built from their templates, with data exchange that binds
// member controls to the template's controls, and a message map per class.
#pragma once

#include <span>

#include <QFont>

#include "shell/window_base.h"
#include "shell/window_messages.h"

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog)
        , m_bSaveAndValidate(saveAndValidate)
    {
    }

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds `control` to the dialog's control `id` (once), subclassing a static.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

// One entry of a dialog class's message map: a WM_COMMAND notification code
// (0 for menu commands and clicks) from a control or command id.
template <class Dialog>
struct CommandMapEntry {
    UINT code;
    int id;
    void (Dialog::*handler)();
};

template <class Dialog>
BOOL DispatchCommand(Dialog& dialog, std::span<const CommandMapEntry<Dialog>> map, UINT id, UINT code)
{
    for (const CommandMapEntry<Dialog>& entry : map)
        if (entry.code == code && static_cast<UINT>(entry.id) == id) {
            (dialog.*entry.handler)();
            return TRUE;
        }
    return FALSE;
}

class CDialog : public CWndBase {
public:
    // Parent null: the application's main window owns the dialog.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Builds the window, runs OnInitDialog and the modal loop until
    // EndDialog; the window receives WM_DESTROY before it goes. Returns the
    // result given to EndDialog, or -1 when the template is missing.
    virtual int DoModal();
    // Ends the modal loop with the result once control returns to it: at
    // once from the modal loop itself; from inside a command handler, when
    // the outermost handler has returned. The window stays on screen until
    // then.
    void EndDialog(int result);

    // The control with the identifier; null when there is none.
    HWND GetDlgItem(int id) const;
    // Runs DoDataExchange.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // Help for the dialog; none by default.
    virtual void WinHelp(DWORD data, UINT command);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void DoDataExchange(CDataExchange* exchange);
    // Runs the data exchange; TRUE lets the platform set the focus.
    virtual BOOL OnInitDialog();
    // IDOK and IDCANCEL end the dialog with their identifier.
    virtual void OnOK();
    virtual void OnCancel();
    // The message map: TRUE when a handler ran. The base handles IDOK,
    // IDCANCEL and ID_HELP.
    virtual BOOL OnCommand(UINT id, UINT code);
    // WM_DESTROY.
    virtual void OnDestroy() {}
    // True once a handler still running has been asked to end the dialog.
    bool IsEndPending() const { return m_bEndPending; }
    // Dispatches every waiting message, from inside a handler: repainting,
    // clicks, typing into the focused control, the menu, requests to close.
    // The dialog's own keyboard handling does not run: Esc, Enter, Tab and
    // the controls' mnemonics do nothing in this window meanwhile.
    void DispatchWaitingMessages();

private:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    QFont m_font;
    int m_nHandlersRunning = 0;
    bool m_bEndPending = false;
    int m_nEndResult = 0;
};

/*
 * Runs modal dialogs. DoModal builds a QDialog from the template, binds this object to it, runs
 * OnInitDialog and then the dialog's event loop, and finally sends WM_DESTROY and unbinds.
 * Controls, menus, Esc, the close box and the help key all reach WindowProc as WM_COMMAND.
 * WindowProc counts nested command handlers, so EndDialog called inside one is postponed until the
 * outermost handler returns. DDX_Control binds member controls to template controls found by
 * identifier during data exchange.
 */
#include "shell/dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

#include "platform/message_box.h"
#include "res/dialog_templates.h"
#include "shell/controls.h"
#include "shell/dialog_builder.h"
#include "shell/resource_loader.h"

namespace {

// The dialog's window: Esc and the close box reach the dialog as IDCANCEL.
class DialogWindow : public QDialog {
public:
    using QDialog::QDialog;

    // Replaces QDialog's own closing on reject: the window ends only if the IDCANCEL handler calls
    // EndDialog.
    void reject() override
    {
        SendMessageA(HandleFromWidget(this), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
};

// Holds back, for one window, the keys with which a dialog navigates and
// turns keys into commands.
class DialogKeysFilter : public QObject {
public:
    explicit DialogKeysFilter(QWidget* window) : m_window(window) {}

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            // Both the KeyPress and the ShortcutOverride of these keys are held back, and only for
            // receivers inside this window.
            return InWindow(receiver) && IsDialogKey(static_cast<QKeyEvent*>(event)->key());
        case QEvent::Shortcut:
            // Mnemonics and the help key; the menu bar keeps its own.
            return InWindow(receiver) && qobject_cast<QMenuBar*>(receiver) == nullptr;
        default:
            return false;
        }
    }

private:
    static bool IsDialogKey(int key)
    {
        return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
               key == Qt::Key_Backtab;
    }

    // A shortcut is not a widget, so it counts as in the window through the widget that parents
    // it.
    bool InWindow(QObject* receiver) const
    {
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            return widget->window() == m_window;
        auto* shortcut = qobject_cast<QShortcut*>(receiver);
        return shortcut != nullptr && shortcut->parentWidget() != nullptr &&
               shortcut->parentWidget()->window() == m_window;
    }

    QWidget* m_window;
};

} // namespace

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    // Already bound: later exchanges, such as UpdateData after OnInitDialog, leave the binding as
    // it is.
    if (control.GetWidget() != nullptr)
        return;
    control.Attach(WidgetFromHandle(exchange->m_pDlgWnd->GetDlgItem(id)));
    // Only statics get the subclass hook, and only after Attach, so the object already has its
    // window.
    if (auto* label = dynamic_cast<CStatic*>(&control))
        label->PreSubclassWindow();
}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDTemplate(templateId)
    , m_pParentWnd(parent)
{
}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    LoadProgramResources();
    const DialogTemplate* dialog = FindDialogTemplate(static_cast<int>(m_nIDTemplate));
    if (dialog == nullptr)
        return -1;
    // A dialog never owns itself; without a parent or a main window it is top-level.
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    DialogWindow window(owner != nullptr && owner != this ? owner->GetWidget() : nullptr);
    BuildDialog(window, *dialog);
    // Kept in the object so WM_GETFONT can return a pointer to it while the dialog lives.
    m_font = window.font();
    QShortcut help(QKeySequence::HelpContents, &window);
    QObject::connect(&help, &QShortcut::activated,
                     [&window] { SendMessageA(HandleFromWidget(&window), WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0); });
    // Bound before OnInitDialog so that GetDlgItem and the data exchange find the controls.
    Attach(&window);
    OnInitDialog();
    const int result = window.exec();
    // Sent while still attached, so OnDestroy runs with the window and its controls present.
    SendMessageA(GetSafeHwnd(), WM_DESTROY, 0, 0);
    Detach();
    return result;
}

void CDialog::EndDialog(int result)
{
    // Inside a command handler only the result is kept, and WindowProc ends the dialog once the
    // outermost handler returns; a second call before then replaces the result.
    if (m_nHandlersRunning > 0) {
        m_bEndPending = true;
        m_nEndResult = result;
        return;
    }
    if (auto* window = qobject_cast<QDialog*>(GetWidget()))
        window->done(result);
}

void CDialog::DispatchWaitingMessages()
{
    QWidget* window = GetWidget();
    if (window == nullptr)
        return;
    // The filter lives for this one pass of processEvents and is then removed, so normal key
    // handling resumes afterwards.
    DialogKeysFilter filter(window);
    QCoreApplication::instance()->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&filter);
}

HWND CDialog::GetDlgItem(int id) const
{
    QWidget* window = GetWidget();
    if (window == nullptr)
        return nullptr;
    // Only direct children are searched, and identifier 0 never matches.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (GetWindowId(HandleFromWidget(child)) == id && id != 0)
            return HandleFromWidget(child);
    return nullptr;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    // Always TRUE: no validation failure is reported.
    return TRUE;
}

void CDialog::WinHelp(DWORD, UINT) {}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        ++m_nHandlersRunning;
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        // Example: OnCommand calls EndDialog(IDOK) while the count is 1; the count drops to 0
        // here, so the dialog ends with IDOK.
        if (--m_nHandlersRunning == 0 && m_bEndPending) {
            m_bEndPending = false;
            EndDialog(m_nEndResult);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(&m_font);
    case WM_SETICON:
        if (lParam != 0 && GetWidget() != nullptr)
            GetWidget()->setWindowIcon(*reinterpret_cast<HICON>(lParam));
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        // Every other message is ignored and answers 0.
        return 0;
    }
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(UINT id, UINT code)
{
    // Notifications other than BN_CLICKED, such as EN_CHANGE, are left unhandled here.
    if (code != BN_CLICKED)
        return FALSE;
    switch (id) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    case ID_HELP:
        // Help goes to the main window only when it is a dialog; otherwise the help key does
        // nothing.
        if (auto* main = dynamic_cast<CDialog*>(AfxGetMainWnd()))
            main->WinHelp(0, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

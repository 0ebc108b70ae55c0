// The Convert and Cancel commands of the main dialog: every listed PDF file
// becomes a drawing in the output folder, one after the other, on this
// thread, with the window kept alive between two files.
#include "engine/path_functions.h"
#include "engine/pdf_to_dwg.h"
#include "platform/file_find.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "shell/batch_report.h"
#include "shell/cursor_and_capture.h"
#include "shell/dlg_lumetra.h"
#include "shell/settings.h"
#include "shell/shell_execute.h"

#include <cerrno>
#include <exception>
#include <unistd.h>

namespace {

constexpr char kReady[] = "Ready!";
constexpr char kConverting[] = "Converting...";
constexpr char kSuccess[] = "Success!";
constexpr char kFail[] = "Fail!";
constexpr char kSelectValidFolder[] = "Please select a valid output folder.";

} // namespace

int CDlgLumetra::ConvertFile(const char* pdfPath, const char* dwgPath)
{
    return ConvertPdfToDwg(pdfPath, dwgPath);
}

bool CDlgLumetra::ConvertRow(const std::string& pdfPath, const std::string& dwgPath)
{
    // A failure the engine did not report by its result still fails only
    // this file, with what it says.
    try {
        return ConvertFile(pdfPath.c_str(), dwgPath.c_str()) != 0;
    } catch (const std::exception& error) {
        AfxMessageBox(error.what(), MB_OK);
    } catch (...) {
    }
    return false;
}

void CDlgLumetra::OnConvert()
{
    // Every folder lists at least "." and ".."; a search that finds nothing
    // names no folder that can be listed.
    CFileFind finder;
    if (!finder.FindFile((m_editOutputFolder.GetWindowText() + "/*.*").c_str())) {
        ShowInfoMessage(kSelectValidFolder, 0);
        m_editOutputFolder.SetFocus();
        return;
    }
    const std::string folder = finder.GetRoot();
    finder.Close();
    // A folder the drawings cannot go into is no output folder either, and
    // saying so once spares a message for every file.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        const std::string reason = WithSystemReason("Can't write to " + folder, errno);
        ShowInfoMessage((std::string(kSelectValidFolder) + " " + reason).c_str(), 0);
        m_editOutputFolder.SetFocus();
        return;
    }

    BatchReport report;
    EnableActionButtons(FALSE);
    for (int row = 0; row < m_listFiles.GetItemCount(); ++row)
        m_listFiles.SetItemText(row, 1, kReady);

    m_bStopConvert = 0;
    int row = 0;
    // A request to close the dialog stops the batch as Cancel does.
    for (; row < m_listFiles.GetItemCount() && m_bStopConvert == 0 && !IsEndPending(); ++row) {
        SetCursor(LoadStandardCursor(IDC_WAIT));
        struct ArrowOnExit {
            CDlgLumetra& dialog;
            ~ArrowOnExit() { dialog.RestoreArrowCursor(); }
        } arrowOnExit{*this};

        const std::string pdfPath = m_listFiles.GetItemText(row, 0);
        const std::string dwgPath = folder + GetPathTitle(pdfPath) + ".dwg";
        m_listFiles.EnsureVisible(row, FALSE);
        m_listFiles.SetItemText(row, 1, kConverting);
        UpdateWindow();

        // What the engine would show for this file goes into the report.
        const MessageBoxHook shown =
            SetMessageBoxHook([&report](const std::string& text, const std::string&, unsigned) {
                report.reasons.push_back(text);
                return IDOK;
            });
        const bool converted = ConvertRow(pdfPath, dwgPath);
        SetMessageBoxHook(shown);
        ++(converted ? report.converted : report.failed);
        m_listFiles.SetItemText(row, 1, converted ? kSuccess : kFail);
        UpdateWindow();

        // Repainting, the Cancel button, the output folder's edits, the menu.
        DispatchWaitingMessages();
    }
    report.notConverted = m_listFiles.GetItemCount() - row;
    EnableActionButtons(TRUE);
    if (IsEndPending())
        return;

    const std::string text = report.Text();
    if (report.converted == 0) {
        if (!text.empty())
            ShowInfoMessage(text.c_str(), 0);
    } else if (ShowInfoMessage(text.c_str(), 1) == IDYES) {
        ShellExecuteA(GetSafeHwnd(), "open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

void CDlgLumetra::OnCancelConvert()
{
    m_bStopConvert = 1;
}

void CDlgLumetra::EnableActionButtons(BOOL enable)
{
    m_btnAddFile.EnableWindow(enable);
    m_btnAddFolder.EnableWindow(enable);
    m_btnRemoveFile.EnableWindow(enable);
    m_btnRemoveAll.EnableWindow(enable);
    m_btnBrowse.EnableWindow(enable);
    m_btnConvert.EnableWindow(enable);
}

void CDlgLumetra::RestoreArrowCursor()
{
    SetCursor(LoadStandardCursor(IDC_ARROW));
}

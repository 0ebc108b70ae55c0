/*
 * The main dialog: a list of PDF files, buttons to add single files or a folder's PDFs and to
 * remove them, and an output-folder field. kMessageMap routes button clicks, menu commands and the
 * field's EN_CHANGE to the handlers; anything unmatched falls back to the base, which handles
 * IDOK, IDCANCEL and help. OnInitDialog starts the kit services and the JPEG encoder, and
 * OnDestroy stops the kit. The folders last used for adding files and folders, and the output
 * folder, are kept in settings.
 */
#include "shell/dlg_lumetra.h"

#include <QDir>
#include <QLineEdit>

#include "engine/jpeg_encoder.h"
#include "engine/path_functions.h"
#include "kit/host_services.h"
#include "platform/file_find.h"
#include "res/resource_ids.h"
#include "shell/browse_for_folder.h"
#include "shell/folder_drop.h"
#include "shell/osf_dialog.h"
#include "shell/settings.h"

namespace {

constexpr char kCaption[] = "Quorvane PDF to DWG Converter";
// Each filter part ends in a null byte; the literal's own terminator then closes the list.
constexpr char kPdfFilter[] = "PDF Files (*.pdf)\0*.pdf\0";

// The output folder before the user has chosen one: the home folder.
std::string DefaultOutputFolder()
{
    std::string home = QDir::homePath().toStdString();
    // Makes sure the folder ends in a slash.
    if (home.empty() || home.back() != '/')
        home += '/';
    return home;
}

} // namespace

// DispatchCommand scans these entries in order; code 0 marks the two menu commands, which the menu
// sends with code 0.
const CommandMapEntry<CDlgLumetra> CDlgLumetra::kMessageMap[] = {
    {BN_CLICKED, IDC_ADD_FILE, &CDlgLumetra::OnAddFile},
    {BN_CLICKED, IDC_ADD_FOLDER, &CDlgLumetra::OnAddFolder},
    {BN_CLICKED, IDC_REMOVE_FILE, &CDlgLumetra::OnRemoveFile},
    {BN_CLICKED, IDC_REMOVE_ALL, &CDlgLumetra::OnRemoveAll},
    {BN_CLICKED, IDC_CANCEL_CONVERT, &CDlgLumetra::OnCancelConvert},
    {BN_CLICKED, IDC_CONVERT, &CDlgLumetra::OnConvert},
    {BN_CLICKED, IDC_BROWSE, &CDlgLumetra::OnBrowseOutput},
    {0, ID_FILE_EXIT, &CDlgLumetra::OnFileExit},
    {0, ID_HELP_ABOUT, &CDlgLumetra::OnHelpAbout},
    {EN_CHANGE, IDC_OUTPUT_FOLDER, &CDlgLumetra::OnOutputFolderChanged},
};

CDlgLumetra::CDlgLumetra(CWnd* parent)
    : CDialog(IDD_DLG_LUMETRA, parent)
    , m_hIcon(LoadIconResource(IDR_MAINFRAME))
{
}

CDlgLumetra::~CDlgLumetra() = default;

void CDlgLumetra::WinHelp(DWORD, UINT) {}

void CDlgLumetra::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_BROWSE, m_btnBrowse);
    DDX_Control(exchange, IDC_CONVERT, m_btnConvert);
    DDX_Control(exchange, IDC_REMOVE_ALL, m_btnRemoveAll);
    DDX_Control(exchange, IDC_REMOVE_FILE, m_btnRemoveFile);
    DDX_Control(exchange, IDC_ADD_FILE, m_btnAddFile);
    DDX_Control(exchange, IDC_ADD_FOLDER, m_btnAddFolder);
    DDX_Control(exchange, IDC_OUTPUT_FOLDER, m_editOutputFolder);
    DDX_Control(exchange, IDC_FILE_LIST, m_listFiles);
}

BOOL CDlgLumetra::OnCommand(UINT id, UINT code)
{
    // The map is tried first, and only unmatched commands reach the base, so an entry here for
    // IDOK or IDCANCEL would replace the default.
    return DispatchCommand<CDlgLumetra>(*this, kMessageMap, id, code) || CDialog::OnCommand(id, code);
}

BOOL CDlgLumetra::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    SetWindowText(kCaption);

    // Lives until the program ends, after the kit has been stopped.
    static ExSystemServices s_systemServices;
    // Started once the window exists and stopped in OnDestroy, so each DoModal pairs one start
    // with one stop.
    odInitialize(&s_systemServices);
    LoadJpegEncoder();

    // Column 0 holds the full path, which AddFileToList compares; column 1 holds a status.
    m_listFiles.InsertColumn(0, "PDF File", LVCFMT_LEFT, 330);
    m_listFiles.InsertColumn(1, "Status", LVCFMT_LEFT, 100);

    TakeDroppedFolder(qobject_cast<QLineEdit*>(m_editOutputFolder.GetWidget()));
    // An empty setting falls back to the home folder.
    std::string folder = ReadSetting("OUTPUT_FOLDER", nullptr);
    if (folder.empty())
        folder = DefaultOutputFolder();
    // The change notification writes the setting back.
    m_editOutputFolder.SetWindowText(folder);
    return TRUE;
}

// Overridden as empty, so IDOK no longer ends the dialog; Cancel, the close box and File Exit
// still do.
void CDlgLumetra::OnOK() {}

void CDlgLumetra::AddFileToList(const std::string& path)
{
    // Whole paths, compared exactly: on this file system "a.pdf" and "A.pdf"
    // are two files, and "a.pdf" is not "a.pdf.pdf".
    for (int row = 0; row < m_listFiles.GetItemCount(); ++row)
        if (m_listFiles.GetItemText(row, 0) == path)
            return;
    // New paths are appended after the last row.
    m_listFiles.InsertItem(m_listFiles.GetItemCount(), path);
}

void CDlgLumetra::OnAddFile()
{
    // The folder last used in this run, also when the setting could not
    // keep it.
    const std::string folder = m_strLastAddFolder.empty() ? ReadSetting("ADD_PDF", nullptr) : m_strLastAddFolder;
    COSFDialog dialog;
    dialog.SetInitialDir(folder.c_str());
    if (!dialog.ShowOpenDialog(GetSafeHwnd(), kPdfFilter, "pdf", nullptr, TRUE))
        return;
    // Each selected path updates the remembered folder, so after a multiple selection the folder
    // of the last path is kept.
    while (const char* next = dialog.GetNextPathName()) {
        const std::string path = next;
        m_strLastAddFolder = GetPathFolder(path);
        WriteSetting("ADD_PDF", m_strLastAddFolder.c_str());
        AddFileToList(path);
    }
}

void CDlgLumetra::OnAddFolder()
{
    const std::string remembered = ReadSetting("ADD_FOLDER", nullptr);
    CSBDestination browser(GetSafeHwnd(), IDS_SELECT_DIRECTORY);
    browser.SetFlags(BIF_RETURNONLYFSDIRS);
    browser.SetInitialFolder(remembered);
    if (!browser.SelectFolder())
        return;
    const std::string chosen = browser.GetSelectedFolder();
    WriteSetting("ADD_FOLDER", chosen.c_str());

    CFileFind finder;
    // Only names matching *.pdf in the chosen folder itself; subfolders are not searched.
    BOOL more = finder.FindFile((chosen + "/*.pdf").c_str());
    while (more) {
        // The next entry is fetched before the current one is used, so the entry read when this
        // returns FALSE is still added in this pass.
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        AddFileToList(finder.GetFilePath());
    }
    finder.Close();
}

void CDlgLumetra::OnRemoveFile()
{
    // Starts again from the top after each deletion, because deleting shifts later rows up.
    // Example: with rows 1 and 3 selected, row 1 goes, old row 3 is found again as row 2, and the
    // loop ends when none is selected.
    for (int row = m_listFiles.GetNextItem(-1, LVNI_SELECTED); row != -1;
         row = m_listFiles.GetNextItem(-1, LVNI_SELECTED))
        m_listFiles.DeleteItem(row);
}

void CDlgLumetra::OnRemoveAll()
{
    m_listFiles.DeleteAllItems();
}

void CDlgLumetra::OnBrowseOutput()
{
    const std::string current = m_editOutputFolder.GetWindowText();
    CSBDestination browser(GetSafeHwnd(), IDS_SELECT_DIRECTORY);
    browser.SetFlags(BIF_RETURNONLYFSDIRS);
    // The browser opens at the folder currently typed in the field.
    browser.SetInitialFolder(current);
    if (browser.SelectFolder())
        m_editOutputFolder.SetWindowText(browser.GetSelectedFolder());
}

void CDlgLumetra::OnOutputFolderChanged()
{
    const std::string text = m_editOutputFolder.GetWindowText();
    const std::string kept = StorableSettingValue(text);
    // The field shows what the setting keeps; the change this makes writes it.
    if (kept != text)
        m_editOutputFolder.SetWindowText(kept);
    else
        WriteSetting("OUTPUT_FOLDER", text.c_str());
}

void CDlgLumetra::OnDestroy()
{
    // WM_DESTROY comes once, after the modal loop ends, so this stops the kit started in
    // OnInitDialog.
    odUninitialize();
    CDialog::OnDestroy();
}

void CDlgLumetra::OnFileExit()
{
    // File Exit closes like Cancel, so DoModal returns IDCANCEL.
    EndDialog(IDCANCEL);
}

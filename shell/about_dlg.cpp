/*
 * Runs the about box and the main dialog's Help About command. On initialisation ShowVersion reads
 * the running program's version data through the version API: it sizes and copies the data,
 * queries the fixed part for the product's major and minor version to append to the product name,
 * then queries the translation to build the StringFileInfo path of PrivateBuild and appends that
 * text up to its first parenthesis to the build label. Clicks on the two link statics arrive
 * through the command map and open their string resources in the desktop's program for them.
 */
#include "shell/about_dlg.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/message_box.h"
#include "platform/system.h"
#include "res/resource_ids.h"
#include "res/version_info.h"
#include "shell/dlg_lumetra.h"
#include "shell/shell_execute.h"

// Link clicks come as STN_CLICKED with the statics' ids; any id and code not listed here fall
// through to CDialog::OnCommand.
const CommandMapEntry<CAboutQuorvaneDlg> CAboutQuorvaneDlg::kMessageMap[] = {
    {STN_CLICKED, IDC_SUPPORT_MAIL, &CAboutQuorvaneDlg::OnSupportLink},
    {STN_CLICKED, IDC_WEBSITE, &CAboutQuorvaneDlg::OnWebsiteLink},
    {BN_CLICKED, IDOK, &CAboutQuorvaneDlg::OnOKClicked},
};

CAboutQuorvaneDlg::CAboutQuorvaneDlg(CWnd* parent)
    : CDialog(IDD_ABOUTBOX, parent)
{
}

CAboutQuorvaneDlg::~CAboutQuorvaneDlg() = default;

void CAboutQuorvaneDlg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_SUPPORT_MAIL, m_linkSupport);
    DDX_Control(exchange, IDC_WEBSITE, m_linkWebsite);
}

BOOL CAboutQuorvaneDlg::OnCommand(UINT id, UINT code)
{
    return DispatchCommand<CAboutQuorvaneDlg>(*this, kMessageMap, id, code) || CDialog::OnCommand(id, code);
}

BOOL CAboutQuorvaneDlg::OnInitDialog()
{
    // The base initialisation comes first; ShowVersion and the cursor calls then work on the
    // dialog's controls.
    CDialog::OnInitDialog();
    ShowVersion();
    m_linkSupport.SetLinkCursor(LoadCursorResource(IDC_LINK_HAND));
    m_linkWebsite.SetLinkCursor(LoadCursorResource(IDC_LINK_HAND));
    return TRUE;
}

void CAboutQuorvaneDlg::ShowVersion()
{
    const std::string program = GetModuleFileNameA();
    std::uint32_t handle = 0;
    const std::uint32_t size = GetFileVersionInfoSizeA(program.c_str(), &handle);
    // Without version data, e.g. when the program's file name is not the one the version API
    // knows, the template's texts stay as they are.
    if (size == 0)
        return;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(program.c_str(), handle, size, block.data()))
        return;

    void* value = nullptr;
    unsigned length = 0;
    if (!VerQueryValueA(block.data(), "\\", &value, &length))
        return;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    const unsigned major = fixed->dwProductVersionMS >> 16;
    const unsigned minor = fixed->dwProductVersionMS & 0xFFFF;
    if (const HWND productName = GetDlgItem(IDC_PRODUCT_NAME)) {
        const std::string name = GetWindowTextOf(productName);
        // The 32 spare bytes cover the space, the dot and two numbers of at most five digits each.
        std::vector<char> text(name.size() + 32);
        std::snprintf(text.data(), text.size(), "%s %d.%d", name.c_str(), static_cast<int>(major),
                      static_cast<int>(minor));
        SetWindowTextOf(productName, text.data());
    }

    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length))
        return;
    std::uint32_t translation = 0;
    std::memcpy(&translation, value, sizeof translation);
    // Swaps the halves: the data holds code page high and language low, so 0x04B00409 becomes
    // 0x040904B0 and prints as "040904b0", the language-first order the query path needs.
    translation = translation << 16 | translation >> 16;
    char subBlock[64];
    std::snprintf(subBlock, sizeof subBlock, "\\StringFileInfo\\%08x\\PrivateBuild", translation);
    const HWND build = GetDlgItem(IDC_BUILD);
    if (!VerQueryValueA(block.data(), subBlock, &value, &length) || build == nullptr)
        return;
    // "(" is one byte in every multi-byte character of UTF-8, never part of another.
    std::string privateBuild = static_cast<const char*>(value);
    // Keeps the text before the first "(", e.g. "1001 (Linux x86-64)" becomes "1001 "; with no
    // parenthesis, find gives npos and the whole string stays.
    privateBuild = privateBuild.substr(0, privateBuild.find('('));
    // Appends after a space to whatever label text the template already holds.
    SetWindowTextOf(build, GetWindowTextOf(build) + " " + privateBuild);
}

void CAboutQuorvaneDlg::OpenLink(int stringId)
{
    const std::string target = LoadResourceString(stringId);
    ShellExecuteA(GetSafeHwnd(), "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CAboutQuorvaneDlg::OnSupportLink()
{
    OpenLink(IDS_SUPPORT_MAIL);
}

void CAboutQuorvaneDlg::OnWebsiteLink()
{
    OpenLink(IDS_WEBSITE);
}

void CAboutQuorvaneDlg::OnOKClicked()
{
    OnOK();
}

void CDlgLumetra::OnHelpAbout()
{
    // Created without a parent and run modally on the stack; the object is gone once DoModal
    // returns.
    CAboutQuorvaneDlg about;
    about.DoModal();
}

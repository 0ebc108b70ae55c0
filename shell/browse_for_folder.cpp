/*
 * Wraps the system folder browser. The constructor fills the BROWSEINFOA with owner, root, title,
 * the display-name buffer, the static callback and this object as callback data; SelectFolder runs
 * the dialog, turns the chosen item into a full path in that same buffer and frees the item. The
 * callback records the running dialog's window, which the setters check to refuse changes and
 * which SetSelection and SetStatusText need to send messages; SelectFolder clears it when the
 * dialog ends.
 */
#include "shell/browse_for_folder.h"

#include <cstring>
#include <vector>

#include "platform/string_resources.h"
#include "platform/window.h"

CBrowseForFolder::CBrowseForFolder(HWND owner, LPCITEMIDLIST root, int titleId)
{
    SetOwner(owner);
    SetRoot(root);
    SetTitle(titleId);
    m_bi.pszDisplayName = m_szDisplayName;
    m_bi.lpfn = BrowseCallback;
    // The callback recovers the object from this value, so the object must stay in place and alive
    // while the dialog runs; copying is deleted for that reason.
    m_bi.lParam = reinterpret_cast<LPARAM>(this);
}

CBrowseForFolder::~CBrowseForFolder() = default;

void CBrowseForFolder::SetOwner(HWND owner)
{
    if (m_hwndBrowse == nullptr)
        m_bi.hwndOwner = owner;
}

void CBrowseForFolder::SetRoot(LPCITEMIDLIST root)
{
    if (m_hwndBrowse == nullptr)
        m_bi.pidlRoot = root;
}

void CBrowseForFolder::SetFlags(UINT flags)
{
    if (m_hwndBrowse == nullptr)
        m_bi.ulFlags = flags;
}

void CBrowseForFolder::SetTitle(const std::string& title)
{
    if (m_hwndBrowse != nullptr)
        return;
    // Owns its own copy so that lpszTitle does not depend on the lifetime of the caller's string.
    auto copy = std::make_unique<char[]>(title.size() + 1);
    std::memcpy(copy.get(), title.c_str(), title.size() + 1);
    m_pszTitle = std::move(copy);
    m_bi.lpszTitle = m_pszTitle.get();
}

bool CBrowseForFolder::SetTitle(int titleId)
{
    std::string title;
    if (titleId <= 0 || !LoadStringResource(static_cast<UINT>(titleId), title))
        return false;
    SetTitle(title);
    return true;
}

bool CBrowseForFolder::SelectFolder()
{
    bool chosen = false;
    if (LPITEMIDLIST item = SHBrowseForFolderA(&m_bi)) {
        // The path overwrites the display name the dialog wrote into the same buffer; the item is
        // freed with the shell's allocator whether or not a path was found.
        chosen = SHGetPathFromIDListA(item, m_szDisplayName, sizeof m_szDisplayName) != FALSE;
        IMalloc* allocator = nullptr;
        if (SHGetMalloc(&allocator) == S_OK) {
            allocator->Free(item);
            allocator->Release();
        }
    }
    // Marks that no dialog runs any more, so the setters work again and the steering calls do
    // nothing.
    m_hwndBrowse = nullptr;
    return chosen;
}

std::string CBrowseForFolder::GetSelectedFolder() const
{
    return m_szDisplayName;
}

void CBrowseForFolder::SetSelection(const std::string& path)
{
    if (m_hwndBrowse != nullptr)
        SendMessageA(m_hwndBrowse, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
}

void CBrowseForFolder::SetStatusText(const std::string& text)
{
    if (m_hwndBrowse != nullptr)
        SendMessageA(m_hwndBrowse, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int CBrowseForFolder::BrowseCallback(HWND window, UINT message, LPARAM argument, LPARAM data)
{
    auto* self = reinterpret_cast<CBrowseForFolder*>(data);
    // Recorded on every callback message, so SetSelection and SetStatusText already work inside
    // OnInit and OnSelChanged.
    self->m_hwndBrowse = window;
    if (message == BFFM_INITIALIZED)
        self->OnInit();
    else if (message == BFFM_SELCHANGED)
        self->OnSelChanged(reinterpret_cast<LPITEMIDLIST>(argument));
    return 0;
}

CSBDestination::CSBDestination(HWND owner, int titleId)
    : CBrowseForFolder(owner, nullptr, titleId)
{
}

void CSBDestination::SetInitialFolder(const std::string& folder)
{
    m_strInitial = folder;
}

void CSBDestination::OnInit()
{
    SetSelection(m_strInitial);
    SetStatusText(m_strInitial);
}

void CSBDestination::OnSelChanged(LPITEMIDLIST item)
{
    std::vector<char> path(kBufferSize);
    // Items without a file system path, such as virtual folders, clear the status text.
    bool found = SHGetPathFromIDListA(item, path.data(), path.size()) != FALSE;
    SetStatusText(found ? path.data() : "");
}

// The folder browser of Add Folder and of the output folder's Browse button.
// CBrowseForFolder wraps the system's folder dialog and routes its callback to
// OnInit and OnSelChanged; CSBDestination opens it with a given folder
// selected.
#pragma once

#include <memory>
#include <string>

#include "platform/browse_info.h"
#include "platform/windows_types.h"

class CBrowseForFolder {
public:
    static constexpr size_t kBufferSize = 32768;

    // Owner window, root of the tree (null: all of it), id of the title in
    // the string table.
    CBrowseForFolder(HWND owner, LPCITEMIDLIST root, int titleId);
    virtual ~CBrowseForFolder() = 0;
    CBrowseForFolder(const CBrowseForFolder&) = delete;
    CBrowseForFolder& operator=(const CBrowseForFolder&) = delete;

    // The setters take effect only while no dialog of this object runs.
    void SetOwner(HWND owner);
    void SetRoot(LPCITEMIDLIST root);
    void SetFlags(UINT flags);
    void SetTitle(const std::string& title);
    // False for ids of 0 or less and for ids without a string; true once the
    // string is loaded, also when the dialog runs and the title stays.
    bool SetTitle(int titleId);

    // Runs the dialog; true when a folder was chosen and its path obtained.
    bool SelectFolder();
    // The chosen folder's full path after SelectFolder returned true.
    std::string GetSelectedFolder() const;

    // Steer the running dialog; nothing happens while none runs.
    void SetSelection(const std::string& path);
    void SetStatusText(const std::string& text);

protected:
    // The dialog has been initialised.
    virtual void OnInit() {}
    // The dialog's selection has changed to the given item.
    virtual void OnSelChanged(LPITEMIDLIST item) { (void)item; }

    static int BrowseCallback(HWND window, UINT message, LPARAM argument, LPARAM data);

    std::unique_ptr<char[]> m_pszTitle;
    BROWSEINFOA m_bi{};
    char m_szDisplayName[kBufferSize]{};
    HWND m_hwndBrowse = nullptr; // the running dialog, null while none runs
};

class CSBDestination : public CBrowseForFolder {
public:
    CSBDestination(HWND owner, int titleId);
    ~CSBDestination() override = default;

    // The folder selected when the dialog opens.
    void SetInitialFolder(const std::string& folder);

protected:
    void OnInit() override;
    void OnSelChanged(LPITEMIDLIST item) override;

    std::string m_strInitial;
};

// The main dialog: the list of PDF files, the commands that fill and empty
// it, the output folder, and the batch conversion of the list.
#pragma once

#include <string>

#include "shell/controls.h"
#include "shell/dialog.h"
#include "shell/resource_loader.h"

class CDlgLumetra : public CDialog {
public:
    explicit CDlgLumetra(CWnd* parent = nullptr);
    ~CDlgLumetra() override;

    // F1 shows no help.
    void WinHelp(DWORD data, UINT command) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // IDOK never closes the dialog.
    void OnOK() override;
    BOOL OnCommand(UINT id, UINT code) override;
    void OnDestroy() override;

    // The batch's call into the engine for one row.
    virtual int ConvertFile(const char* pdfPath, const char* dwgPath);

    void OnAddFile();
    void OnAddFolder();
    void OnRemoveFile();
    void OnRemoveAll();
    void OnCancelConvert();
    void OnConvert();
    void OnBrowseOutput();
    void OnFileExit();
    void OnHelpAbout();
    void OnOutputFolderChanged();

    void EnableActionButtons(BOOL enable);
    void RestoreArrowCursor();

    CButton m_btnBrowse;
    CButton m_btnConvert;
    CButton m_btnRemoveAll;
    CButton m_btnRemoveFile;
    CButton m_btnAddFile;
    CButton m_btnAddFolder;
    CEdit m_editOutputFolder;
    CListCtrl m_listFiles;
    int m_bStopConvert = 0;
    HICON m_hIcon;
    // Folder of the file last added through Add File in this run.
    std::string m_strLastAddFolder;

private:
    static const CommandMapEntry<CDlgLumetra> kMessageMap[];

    // Appends a row for the path unless a row holds exactly that path.
    void AddFileToList(const std::string& path);
    // ConvertFile for one row; an exception counts as a failed file.
    bool ConvertRow(const std::string& pdfPath, const std::string& dwgPath);
};

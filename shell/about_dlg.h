// The about box: the product name with its version, the build, the maker's
// notice and contact data, with links to the web site and the support mail.
#pragma once

#include "shell/dialog.h"
#include "shell/static_link.h"

class CAboutQuorvaneDlg : public CDialog {
public:
    explicit CAboutQuorvaneDlg(CWnd* parent = nullptr);
    ~CAboutQuorvaneDlg() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    // Completes the product name and build from the version block and gives
    // both links the hand cursor.
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code) override;

    void OnSupportLink();
    void OnWebsiteLink();
    void OnOKClicked();

    CStaticLink m_linkSupport;
    CStaticLink m_linkWebsite;

private:
    static const CommandMapEntry<CAboutQuorvaneDlg> kMessageMap[];

    // Appends the product version and the build number to their texts.
    void ShowVersion();
    // Opens the string resource in the desktop's program for it.
    void OpenLink(int stringId);
};

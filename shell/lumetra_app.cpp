/*
 * Runs the main dialog modally as the main window, then ends.
 */
#include "shell/lumetra_app.h"

#include "shell/dlg_lumetra.h"

CLumetraApp theApp;

BOOL CLumetraApp::InitInstance()
{
    CDlgLumetra dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

// The application object: runs the main dialog and lets the program end
// when it closes.
#pragma once

#include "platform/window.h"

class CLumetraApp : public CWinApp {
public:
    CLumetraApp() = default;

    // Runs the main dialog modally; FALSE, so the program then ends.
    BOOL InitInstance() override;
};

extern CLumetraApp theApp;

/*
 * Holds the dialog and menu templates as constant tables and finds them by identifier with a
 * linear search. Each dialog lists its items in tab order, and each menu lists popups that hold
 * their command items. Returned pointers refer to static data and stay valid for the whole run;
 * when an identifier repeats, the first entry wins.
 */
#include "res/dialog_templates.h"

#include "res/resource_ids.h"
#include "res/window_styles.h"

namespace {

// Every control carries WS_CHILD and WS_VISIBLE; labels add WS_GROUP and push buttons add
// WS_TABSTOP.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
constexpr std::uint32_t kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr std::uint32_t kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;

// Main dialog controls in tab order. -1 marks the labels and the group box, which carry no
// identifier. The last item is a bitmap static whose picture comes from IDB_SIDE_PICTURE through
// imageId.
constexpr DialogItemTemplate kMainDialogItems[] = {
    {-1, kStaticClass, "Convert your PDF files. Select the files you needed to convert:", 78, 9, 288, 8, kLabel},
    {IDC_FILE_LIST, kListViewClass, "", 78, 23, 309, 176,
     kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {IDC_ADD_FILE, kButtonClass, "&Add File", 397, 27, 60, 14, kButton},
    {IDC_ADD_FOLDER, kButtonClass, "Add &Folder", 397, 43, 60, 14, kButton},
    {IDC_REMOVE_FILE, kButtonClass, "&Remove File", 397, 74, 60, 14, kButton},
    {IDC_REMOVE_ALL, kButtonClass, "Remove &All", 397, 90, 60, 14, kButton},
    {-1, kButtonClass, "Output Folder", 78, 206, 309, 33, kChild | BS_GROUPBOX},
    {IDC_OUTPUT_FOLDER, kEditClass, "", 84, 220, 243, 14, kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {IDC_BROWSE, kButtonClass, "&Browse...", 331, 220, 50, 14, kButton},
    {IDC_CONVERT, kButtonClass, "Conver&t", 397, 206, 60, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDC_CANCEL_CONVERT, kButtonClass, "&Cancel", 397, 224, 60, 14, kButton | WS_GROUP},
    {-1, kStaticClass, "", 8, 8, 61, 209, kChild | SS_BITMAP, IDB_SIDE_PICTURE},
};

// About box controls. The icon static takes its image from IDR_MAINFRAME through imageId, and a
// group box frames the labelled contact lines.
constexpr DialogItemTemplate kAboutBoxItems[] = {
    {1 /* IDOK */, kButtonClass, "OK", 244, 7, 43, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {-1, kStaticClass, "", 8, 8, 20, 20, kChild | SS_ICON, IDR_MAINFRAME},
    {IDC_PRODUCT_NAME, kStaticClass, "Quorvane PDF to DWG Converter", 39, 7, 166, 8, kLabel | SS_NOPREFIX},
    {IDC_BUILD, kStaticClass, "Build:", 39, 21, 88, 8, kLabel},
    {-1, kStaticClass, "Copyright (C) 2026 Quorvane Software. All rights reserved.", 39, 35, 212, 8, kLabel},
    {-1, kButtonClass, "", 7, 49, 279, 110, kChild | BS_GROUPBOX},
    {-1, kStaticClass, "Website:", 20, 62, 53, 8, kLabel},
    {IDC_WEBSITE, kStaticClass, "www.quorvane.example", 79, 62, 157, 8, kLabel},
    {-1, kStaticClass, "Support:", 20, 76, 57, 8, kLabel},
    {IDC_SUPPORT_MAIL, kStaticClass, "support@quorvane.example", 79, 76, 149, 8, kLabel},
    {-1, kStaticClass, "Tel:", 20, 90, 47, 8, kLabel},
    {-1, kStaticClass, "+1 202 555 0147", 79, 90, 141, 8, kLabel},
    {-1, kStaticClass, "Fax:", 20, 104, 45, 8, kLabel},
    {-1, kStaticClass, "+1 202 555 0148", 79, 104, 147, 8, kLabel},
    {-1, kStaticClass, "Postal:", 20, 118, 47, 8, kLabel},
    {-1, kStaticClass, "Quorvane Software\n1200 Harbour Lane, Suite 40\nFairview, ST 00000\nUnited States", 79, 118,
     181, 33, kLabel},
};

// The main dialog has the IDR_MAIN_MENU menu and WS_EX_APPWINDOW. The about box has menuId 0, so
// it has no menu, and it adds DS_FIXEDSYS.
constexpr DialogTemplate kDialogs[] = {
    {IDD_DLG_LUMETRA, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
     WS_EX_APPWINDOW, 463, 244, IDR_MAIN_MENU, "Velmora PDF to DWG Converter", "Tahoma", 8, kMainDialogItems},
    {IDD_ABOUTBOX, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS, 0, 296, 166, 0,
     "About", "MS Shell Dlg", 8, kAboutBoxItems},
};

constexpr MenuItemTemplate kFileMenu[] = {{"E&xit", ID_FILE_EXIT, {}}};
constexpr MenuItemTemplate kHelpMenu[] = {{"&About", ID_HELP_ABOUT, {}}};
// Top-level entries are popups, with commandId 0 and their command items in the span; leaf items
// have an empty span.
constexpr MenuItemTemplate kMainMenuPopups[] = {{"&File", 0, kFileMenu}, {"&Help", 0, kHelpMenu}};
constexpr MenuTemplate kMenus[] = {{IDR_MAIN_MENU, kMainMenuPopups}};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate& dialog : kDialogs)
        if (dialog.id == id)
            return &dialog;
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(int id)
{
    for (const MenuTemplate& menu : kMenus)
        if (menu.id == id)
            return &menu;
    return nullptr;
}

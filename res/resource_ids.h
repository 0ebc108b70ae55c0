// Identifiers of the program's resources and of the controls and commands
// in its dialogs and menu.
#pragma once

// Strings
constexpr int IDS_SELECT_DIRECTORY = 107;
constexpr int IDS_SUPPORT_MAIL = 109;
constexpr int IDS_WEBSITE = 110;

// Icon, dialogs, menu, bitmap, cursor
constexpr int IDR_MAINFRAME = 200;
constexpr int IDD_DLG_LUMETRA = 202;
constexpr int IDR_MAIN_MENU = 205;
constexpr int IDB_SIDE_PICTURE = 206;
constexpr int IDC_LINK_HAND = 207;
constexpr int IDD_ABOUTBOX = 230;

// Controls of the main dialog
constexpr int IDC_FILE_LIST = 208;
constexpr int IDC_ADD_FILE = 209;
constexpr int IDC_ADD_FOLDER = 210;
constexpr int IDC_REMOVE_FILE = 211;
constexpr int IDC_REMOVE_ALL = 212;
constexpr int IDC_OUTPUT_FOLDER = 213;
constexpr int IDC_BROWSE = 214;
constexpr int IDC_CANCEL_CONVERT = 215;
constexpr int IDC_CONVERT = 216;

// Controls of the about box
constexpr int IDC_PRODUCT_NAME = 231;
constexpr int IDC_BUILD = 232;
constexpr int IDC_WEBSITE = 233;
constexpr int IDC_SUPPORT_MAIL = 234;

// Menu commands
constexpr int ID_FILE_EXIT = 32768;
constexpr int ID_HELP_ABOUT = 32769;

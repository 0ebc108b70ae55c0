// Window, dialog and control style bits, with the values Windows gives them:
// the language of the dialog templates and of the controls built from them.
#pragma once

#include <cstdint>

// Windows
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
// Shares its bit with WS_GROUP, as in Windows: which meaning applies depends on whether the window
// is top-level or a child.
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
// An extended style, kept in the separate extended-style word rather than the style word.
inline constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;

// Dialogs
inline constexpr std::uint32_t DS_FIXEDSYS = 0x08;
inline constexpr std::uint32_t DS_SETFONT = 0x40;
inline constexpr std::uint32_t DS_MODALFRAME = 0x80;

// Buttons
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
inline constexpr std::uint32_t BS_GROUPBOX = 0x7;
// The button type is a value in the low four bits, e.g. style & BS_TYPEMASK equals BS_GROUPBOX for
// a group box.
inline constexpr std::uint32_t BS_TYPEMASK = 0xF;

// Statics
inline constexpr std::uint32_t SS_LEFT = 0x0;
inline constexpr std::uint32_t SS_CENTER = 0x1;
inline constexpr std::uint32_t SS_RIGHT = 0x2;
inline constexpr std::uint32_t SS_ICON = 0x3;
inline constexpr std::uint32_t SS_BITMAP = 0xE;
// The static type fills the low five bits, so types such as SS_BITMAP (0xE) are compared after
// masking, not tested as single bits.
inline constexpr std::uint32_t SS_TYPEMASK = 0x1F;
// Modifier bits above the type field, combinable with any type.
inline constexpr std::uint32_t SS_NOPREFIX = 0x80;
inline constexpr std::uint32_t SS_NOTIFY = 0x100;
inline constexpr std::uint32_t SS_CENTERIMAGE = 0x200;
inline constexpr std::uint32_t SS_ENDELLIPSIS = 0x4000;
inline constexpr std::uint32_t SS_PATHELLIPSIS = 0x8000;

// Edit fields
inline constexpr std::uint32_t ES_LEFT = 0x0;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x80;

// List views
inline constexpr std::uint32_t LVS_REPORT = 0x1;
// With LVS_REPORT, keeps selected rows highlighted while the list lacks focus.
inline constexpr std::uint32_t LVS_SHOWSELALWAYS = 0x8;

// Message boxes. The engine and the shell show every message through
// AfxMessageBox; what actually shows it is a replaceable hook, so that the
// dialog can put up a real window, a command-line tool can print to standard
// error, and tests can record what would have been shown.
#pragma once

#include <functional>
#include <string>

// Button and icon flags, with the values the Windows API gives them.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONINFORMATION = 0x40;

// Results.
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using MessageBoxHook =
    std::function<int(const std::string& text, const std::string& caption, unsigned type)>;

// Installs the hook and returns the one it replaces. An empty hook restores
// the default, which writes the text to standard error and answers IDOK.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows a message with the given caption; returns the button pressed, or 0
// when no box could be shown.
int MessageBoxA(const std::string& text, const std::string& caption, unsigned type);

// Shows a message captioned with the program's name.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK);

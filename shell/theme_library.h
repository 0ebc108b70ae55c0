// The visual-styles module, loaded by name when the desktop has one. Its two
// functions are looked up at every call; without the module each answers as
// an unthemed desktop would, so callers never test for the module.
#pragma once

#include "platform/windows_types.h"

BOOL FallbackIsAppThemed();
HRESULT FallbackDrawThemeParentBackground(HWND window, HDC dc, const RECT* rect);

class CThemeLibrary {
public:
    static constexpr const char* kModuleName = "UxTheme.so";

    // Loads the module by name through the library search; tests name
    // another module.
    explicit CThemeLibrary(const char* moduleName = kModuleName);
    // Unloads the module; running it again does nothing.
    ~CThemeLibrary();
    CThemeLibrary(const CThemeLibrary&) = delete;
    CThemeLibrary& operator=(const CThemeLibrary&) = delete;

    // The module's entry of that name (null when it has none), or the
    // fallback when no module is loaded.
    void* GetProc(const char* name, void* fallback) const;

    // Each wrapper calls what GetProc finds and returns its answer unchanged;
    // the fallback's answer also stands in for an entry the module lacks.

    // Whether visual styles are active; 0 without the module.
    BOOL IsAppThemed() const;
    // Paints the parent's background behind a child control; E_FAIL, and
    // nothing painted, without the module.
    HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) const;

private:
    // Volatile: the object stays in use after its destructor has run (static
    // destruction), so the destructor's reset must not be optimised away.
    HMODULE volatile m_hModule;
};

extern CThemeLibrary g_uxTheme;

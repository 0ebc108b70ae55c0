/*
 * Loads the visual-styles module into the global g_uxTheme and forwards the two theme calls to its
 * entries, which are looked up by name on every call. When the module or an entry is missing, the
 * local fallbacks answer the way an unthemed desktop would.
 */
#include "shell/theme_library.h"

#include "platform/system.h"

// Constructed during static initialisation, so the module is loaded before main runs and stays
// loaded until static destruction.
CThemeLibrary g_uxTheme;

BOOL FallbackIsAppThemed()
{
    return FALSE;
}

HRESULT FallbackDrawThemeParentBackground(HWND, HDC, const RECT*)
{
    return E_FAIL;
}

CThemeLibrary::CThemeLibrary(const char* moduleName)
    : m_hModule(LoadLibraryA(moduleName))
{
}

CThemeLibrary::~CThemeLibrary()
{
    if (m_hModule != nullptr)
        FreeLibrary(m_hModule);
    m_hModule = nullptr;
}

void* CThemeLibrary::GetProc(const char* name, void* fallback) const
{
    return m_hModule != nullptr ? GetProcAddress(m_hModule, name) : fallback;
}

BOOL CThemeLibrary::IsAppThemed() const
{
    using Function = BOOL (*)();
    auto function = reinterpret_cast<Function>(GetProc("IsAppThemed", reinterpret_cast<void*>(&FallbackIsAppThemed)));
    return function != nullptr ? function() : FallbackIsAppThemed();
}

HRESULT CThemeLibrary::DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) const
{
    using Function = HRESULT (*)(HWND, HDC, const RECT*);
    auto function = reinterpret_cast<Function>(
        GetProc("DrawThemeParentBackground", reinterpret_cast<void*>(&FallbackDrawThemeParentBackground)));
    return function != nullptr ? function(window, dc, rect) : FallbackDrawThemeParentBackground(window, dc, rect);
}

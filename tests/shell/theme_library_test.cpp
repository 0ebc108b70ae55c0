/*
 * Tests the visual-styles wrapper with and without its module. Without it the fallbacks answer and
 * leave the device context untouched, and with the test module its answers pass through unchanged.
 * A destructor run twice must free the module only once and go back to the fallbacks.
 */
#include "shell/theme_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "platform/system.h"

namespace {

bool ModuleLoaded(const char* path)
{
    void* handle = ::dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}

TEST(ThemeLibraryTest, WithoutTheModuleTheFallbacksAnswer)
{
    CThemeLibrary library; // this desktop has no visual-styles module
    unsigned char dc[16];
    // Filled with a known byte, so any write through the context passed in would show.
    std::memset(dc, 0xAB, sizeof dc);
    RECT rect{0, 0, 10, 10};

    EXPECT_EQ(library.IsAppThemed(), 0);
    EXPECT_EQ(library.DrawThemeParentBackground(nullptr, reinterpret_cast<HDC>(dc), &rect), E_FAIL);
    EXPECT_EQ(static_cast<std::uint32_t>(E_FAIL), 0x80004005u);
    for (unsigned char byte : dc)
        EXPECT_EQ(byte, 0xAB);
    EXPECT_EQ(g_uxTheme.IsAppThemed(), 0);
}

TEST(ThemeLibraryTest, WithTheModuleItsAnswersPassUnchanged)
{
    CThemeLibrary library(THEME_TEST_MODULE);
    RECT rect{1, 2, 300, 4};
    // 7, and the sum of window, context and right edge, are the test module's answers, expected
    // unchanged.
    EXPECT_EQ(library.IsAppThemed(), 7);
    EXPECT_EQ(library.DrawThemeParentBackground(reinterpret_cast<HWND>(0x1000), reinterpret_cast<HDC>(0x20), &rect),
              0x1000 + 0x20 + 300);
}

TEST(ThemeLibraryTest, TheDestructorRunTwiceFreesTheModuleOnceAndLeavesTheFallbacks)
{
    // The test's own reference keeps the module loaded, so ModuleLoaded after the second
    // destructor shows whether a reference was freed twice.
    void* ownReference = LoadLibraryA(THEME_TEST_MODULE);
    ASSERT_NE(ownReference, nullptr);

    alignas(CThemeLibrary) unsigned char storage[sizeof(CThemeLibrary)];
    auto* library = new (storage) CThemeLibrary(THEME_TEST_MODULE);
    EXPECT_EQ(library->IsAppThemed(), 7);
    library->~CThemeLibrary();
    library->~CThemeLibrary(); // as static destruction may run it, with calls in between

    EXPECT_EQ(library->IsAppThemed(), 0); // no lookup cached from before
    EXPECT_TRUE(ModuleLoaded(THEME_TEST_MODULE)) << "the second run freed the module again";
    FreeLibrary(ownReference);
    EXPECT_FALSE(ModuleLoaded(THEME_TEST_MODULE));
}

} // namespace

// Item lists, the string table, and message boxes before any window exists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/message_box.h"
#include "platform/qt_message_box.h"
#include "platform/shell_items.h"
#include "platform/string_resources.h"

namespace {

// Frees an item list through the allocator that SHGetMalloc hands out. A failed ASSERT here
// returns from this helper only, so the calling test goes on.
void FreeItem(LPITEMIDLIST item)
{
    IMalloc* allocator = nullptr;
    ASSERT_EQ(SHGetMalloc(&allocator), S_OK);
    allocator->Free(item);
    allocator->Release();
}

TEST(ItemIdListTest, GivesBackThePathOnlyWhenItHasOneAndItFits)
{
    // The buffer is pre-filled so that each check can tell whether the call wrote to it. Its 16
    // bytes hold "/home/user", which is 10 characters plus the terminator.
    char path[16] = "unchanged";
    LPITEMIDLIST folder = CreateItemIdList("/home/user");
    EXPECT_TRUE(SHGetPathFromIDListA(folder, path, sizeof path));
    EXPECT_STREQ(path, "/home/user");
    // "/home/user" needs 11 bytes with its terminator, so a 10-byte buffer is refused. The buffer
    // is left holding an empty string, not a cut-off path.
    EXPECT_FALSE(SHGetPathFromIDListA(folder, path, 10)); // 10 bytes hold 9 characters
    EXPECT_STREQ(path, "");
    FreeItem(folder);

    // An item list made from the empty path has no file-system path to give back.
    LPITEMIDLIST place = CreateItemIdList("");
    std::strcpy(path, "unchanged");
    EXPECT_FALSE(SHGetPathFromIDListA(place, path, sizeof path));
    EXPECT_STREQ(path, "");
    FreeItem(place);
}

TEST(StringTableTest, LoadsRegisteredStringsOnly)
{
    // Only 107 is registered here, so loading 108 fails and leaves the output string untouched.
    AddStringResource(107, "Please select directory");
    std::string text = "unchanged";
    EXPECT_TRUE(LoadStringResource(107, text));
    EXPECT_EQ(text, "Please select directory");
    text = "unchanged";
    EXPECT_FALSE(LoadStringResource(108, text));
    EXPECT_EQ(text, "unchanged");
}

TEST(QtMessageBoxTest, AnswersZeroWhenNoBoxCanBeShown)
{
    InstallQtMessageBox(); // this test program runs no Qt application
    // Zero comes back when no box can be shown. The empty hook set afterwards keeps later tests
    // from getting the Qt box.
    EXPECT_EQ(MessageBoxA("text", "Information", MB_ICONINFORMATION), 0);
    SetMessageBoxHook({});
}

} // namespace

/*
 * Fills the platform's string table from a compiled-in list of identifier and text pairs:
 * RegisterStringResources hands each pair of kStrings to AddStringResource, in list order.
 */
#include "res/string_table.h"

#include "platform/string_resources.h"
#include "res/resource_ids.h"

namespace {

struct StringEntry {
    int id;
    const char* text;
};

constexpr StringEntry kStrings[] = {
    {IDS_SELECT_DIRECTORY, "Please select directory"},
    {IDS_SUPPORT_MAIL, "mailto:support@quorvane.example?subject=Quorvane%20PDF%20to%20DWG%20Converter"},
    {IDS_WEBSITE, "https://www.quorvane.example/"},
};

}  // namespace

void RegisterStringResources()
{
    for (const StringEntry& entry : kStrings)
        AddStringResource(entry.id, entry.text);
}

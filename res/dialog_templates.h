// The program's dialog templates and menu, as data: what a resource script
// would hold. Positions and sizes are in dialog units; styles carry the bit
// values of the Windows window, button, static, edit and list-view styles.
#pragma once

#include <cstdint>
#include <span>

// Window classes of the controls.
inline constexpr const char* kButtonClass = "Button";
inline constexpr const char* kStaticClass = "Static";
inline constexpr const char* kEditClass = "Edit";
inline constexpr const char* kListViewClass = "SysListView32";

struct DialogItemTemplate {
    int id;                  // -1 for an item without identifier
    const char* windowClass;
    const char* text;        // for icon and bitmap statics: empty, see imageId
    int x, y, cx, cy;
    std::uint32_t style;     // includes WS_CHILD and WS_VISIBLE
    int imageId = 0;         // icon or bitmap resource of a picture static
};

struct DialogTemplate {
    int id;
    std::uint32_t style;
    std::uint32_t exStyle;
    int cx, cy;
    int menuId;              // 0: no menu
    const char* caption;
    const char* faceName;
    int pointSize;
    std::span<const DialogItemTemplate> items;  // in tab order
};

struct MenuItemTemplate {
    const char* text;
    int commandId;                            // 0 for a popup
    std::span<const MenuItemTemplate> items;  // items of a popup
};

struct MenuTemplate {
    int id;
    std::span<const MenuItemTemplate> popups;
};

// The template with the given identifier; null when there is none.
const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);

/*
 * Looks resources up by id in the compiled-in image and string tables. Icons and cursors are built
 * on the first request and cached in function-local maps, so repeated calls return the same
 * pointer. Pixmaps are built afresh on each call, and strings are read after the string table has
 * been registered.
 */
#include "shell/resource_loader.h"

#include <map>
#include <memory>

#include "platform/string_resources.h"
#include "res/images.h"
#include "res/string_table.h"

void LoadProgramResources()
{
    // The static local's initialiser performs the registration once per process, however often
    // this is called.
    static const bool loaded = (RegisterStringResources(), true);
    (void)loaded;
}

HICON LoadIconResource(int id)
{
    static std::map<int, std::unique_ptr<QIcon>> icons;
    const ImageResource* image = FindImageResource(id);
    if (image == nullptr)
        return nullptr;
    // Unknown ids return early, so only ids with an image get a map entry; an image with no files
    // yields an empty icon.
    std::unique_ptr<QIcon>& icon = icons[id];
    if (!icon) {
        icon = std::make_unique<QIcon>();
        for (const char* file : image->files)
            icon->addFile(QString::fromLatin1(file));
    }
    return icon.get();
}

HCURSOR LoadCursorResource(int id)
{
    static std::map<int, std::unique_ptr<QCursor>> cursors;
    const ImageResource* image = FindImageResource(id);
    if (image == nullptr || image->files.empty())
        return nullptr;
    std::unique_ptr<QCursor>& cursor = cursors[id];
    if (!cursor)
        cursor = std::make_unique<QCursor>(QPixmap(QString::fromLatin1(image->files.front())), image->hotSpotX,
                                           image->hotSpotY);
    return cursor.get();
}

QPixmap LoadBitmapResource(int id)
{
    const ImageResource* image = FindImageResource(id);
    if (image == nullptr || image->files.empty())
        return {};
    return QPixmap(QString::fromLatin1(image->files.front()));
}

std::string LoadResourceString(int id)
{
    LoadProgramResources();
    std::string text;
    LoadStringResource(static_cast<UINT>(id), text);
    return text;
}

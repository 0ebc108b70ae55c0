/*
 * Maps image resource identifiers to the Qt resource files (":/" paths) that hold their pictures.
 * FindImageResource searches the table linearly and gives null for an unknown id.
 */
#include "res/images.h"

#include "res/resource_ids.h"

namespace {

// The main icon comes in several files, one per size as the file names show.
constexpr const char* kMainframeFiles[] = {
    ":/res/images/mainframe_16.png",
    ":/res/images/mainframe_32.png",
    ":/res/images/mainframe_48.png",
};
constexpr const char* kSidePictureFiles[] = {":/res/images/side_picture.png"};
constexpr const char* kLinkHandFiles[] = {":/res/images/link_hand.xpm"};

constexpr ImageResource kImages[] = {
    {IDR_MAINFRAME, kMainframeFiles},
    {IDB_SIDE_PICTURE, kSidePictureFiles},
    {IDC_LINK_HAND, kLinkHandFiles, 6, 0},
};

}  // namespace

const ImageResource* FindImageResource(int id)
{
    for (const ImageResource& image : kImages)
        if (image.id == id)
            return &image;
    return nullptr;
}

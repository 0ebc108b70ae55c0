// How the drawing kit finds the files a drawing refers to (fonts, shape
// files, pictures, referenced drawings, hatch patterns): the host services of
// a conversion answer every lookup with FindHostFile.
#pragma once

#include "kit/kit.h"

#include <vector>

// Folders searched for font and shape files, each ending in "/". Nothing
// adds to it, so every search through it finds nothing.
extern std::vector<OdString> g_fontSearchFolders;

// The path the kit is to use for `name`, asked with `hint` (the kit's
// OdDbHostAppServices::FindFileHint). The name itself when a file or folder
// of that name exists or the hint is not a font, shape or drawing lookup;
// otherwise a match in the font folders, or the bare file name. Never fails;
// the result may be empty. The database is not used.
OdString FindHostFile(const OdString& name, OdDbDatabase* database, int hint);

// The kit's host services with the file lookup replaced by FindHostFile.
class LumetraHostAppServices : public ExHostAppServices {
public:
    OdString findFile(const OdString& name, OdDbDatabase* database = nullptr,
                      FindFileHint hint = kDefault) override;
};

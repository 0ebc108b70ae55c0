// Item lists: what the folder browser hands back for a chosen folder. An item
// list names one item of the desktop's namespace; here every item is a
// folder of the file system or a place without a file-system path. Item lists
// come from the shell's allocator and go back to it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/windows_types.h"

struct ITEMIDLIST; // opaque
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

// The shell's allocator, reference-counted.
class IMalloc {
public:
    virtual void Free(void* block) = 0;
    virtual unsigned long Release() = 0;

protected:
    virtual ~IMalloc() = default;
};

// Hands out the shell's allocator; S_OK on success.
HRESULT SHGetMalloc(IMalloc** allocator);

// Copies the file-system path of an item into path (size bytes). False, and
// path empty, when the item has no file-system path or the path does not fit.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST item, char* path, size_t size);

// A new item list for a folder, from the shell's allocator; an empty path
// makes an item without a file-system path. Null when memory runs out.
LPITEMIDLIST CreateItemIdList(const std::string& fileSystemPath);

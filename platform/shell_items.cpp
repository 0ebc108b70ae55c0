#include "platform/shell_items.h"

#include <cstdlib>
#include <cstring>

// An item list is one allocator block holding the item's file-system path,
// terminated by a zero byte; the empty path stands for a place that has none.

namespace {

const char* PathOf(LPCITEMIDLIST item)
{
    return reinterpret_cast<const char*>(item);
}

class ShellAllocator final : public IMalloc {
public:
    void Free(void* block) override { std::free(block); }
    unsigned long Release() override { return 1; } // process-wide, never destroyed
};

} // namespace

HRESULT SHGetMalloc(IMalloc** allocator)
{
    static ShellAllocator shellAllocator;
    if (allocator == nullptr)
        return E_FAIL;
    *allocator = &shellAllocator;
    return S_OK;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST item, char* path, size_t size)
{
    if (size == 0)
        return FALSE;
    path[0] = '\0';
    if (item == nullptr || PathOf(item)[0] == '\0')
        return FALSE;
    size_t length = std::strlen(PathOf(item));
    if (length >= size)
        return FALSE;
    std::memcpy(path, PathOf(item), length + 1);
    return TRUE;
}

LPITEMIDLIST CreateItemIdList(const std::string& fileSystemPath)
{
    void* block = std::malloc(fileSystemPath.size() + 1);
    if (block != nullptr)
        std::memcpy(block, fileSystemPath.c_str(), fileSystemPath.size() + 1);
    return static_cast<LPITEMIDLIST>(block);
}

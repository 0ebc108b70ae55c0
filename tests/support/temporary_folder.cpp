/*
 * Sets TMPDIR for the object's life and restores it afterwards, unsetting it when it was unset
 * instead of leaving it empty.
 */
#include "temporary_folder.h"

#include <cstdlib>

TemporaryFolder::TemporaryFolder(const std::string& folder)
{
    const char* previous = std::getenv("TMPDIR");
    hadPrevious_ = previous != nullptr;
    previous_ = previous ? previous : "";
    setenv("TMPDIR", folder.c_str(), 1);
}

TemporaryFolder::~TemporaryFolder()
{
    if (hadPrevious_)
        setenv("TMPDIR", previous_.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

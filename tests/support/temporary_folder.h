// Points $TMPDIR at a folder for the life of the object, so that the
// temporary files of the code under test go there.
#pragma once

#include <string>

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& folder);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    std::string previous_;
    bool hadPrevious_;
};

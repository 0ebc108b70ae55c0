// Splitting a file path, as text, into its folder, file name and file title.
// The only separator is "/"; a backslash is an ordinary character. Nothing
// here touches the file system.
#pragma once

#include <string>

// The characters after the last "/"; empty when the path has none.
std::string GetPathFileName(const std::string& path);

// The characters strictly between the last "/" and the last "."; the whole
// file name when it has no "." (the last "." missing or before the last
// "/"); empty when the path has no "/".
std::string GetPathTitle(const std::string& path);

// The characters up to and including the last "/"; empty when there is none.
std::string GetPathFolder(const std::string& path);

// Whole files read and written as bytes.
#pragma once

#include <string>

class ScratchDir;

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Makes `bytes` the whole content of the file at `path`.
void WriteFile(const std::string& path, const std::string& bytes);

// Writes `bytes` as `name` into the folder; returns its path.
std::string WriteFile(const ScratchDir& dir, const std::string& name, const std::string& bytes);

/*
 * Reads and writes whole files in binary mode, so bytes pass unchanged; the folder overload joins
 * the name to the scratch folder and returns the path it wrote.
 */
#include "file_bytes.h"

#include "scratch_dir.h"

#include <fstream>
#include <sstream>

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string WriteFile(const ScratchDir& dir, const std::string& name, const std::string& bytes)
{
    const std::string path = dir.file(name);
    WriteFile(path, bytes);
    return path;
}

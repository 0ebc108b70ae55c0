// Reading a binary PPM ("P6") picture row by row, as 8-bit RGB.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class PpmReader {
public:
    // Opens the picture at `path` (as OpenPictureFile does) and reads
    // its header. Nothing is open when the file is missing, is not a P6
    // file, has a size of 0 or a maximum outside 1..65535, or is shorter
    // than its header announces.
    explicit PpmReader(const std::string& path);

    bool isOpen() const { return file_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Reads the next row, top row first, as width() x 3 samples scaled from
    // the file's maximum (two bytes a sample above 255) to 0..255. False
    // when the file ends early or cannot be read.
    bool readRow(std::uint8_t* row);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool readHeader();
    // A decimal number after white space and comments; -1 when there is none.
    long number();

    // Read in blocks of up to 1 MiB; outlives the file.
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<std::FILE, Closer> file_;
    int width_ = 0;
    int height_ = 0;
    long maximum_ = 0;
    std::vector<std::uint8_t> raw_;
};

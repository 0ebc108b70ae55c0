// Writing a JPEG file with libjpeg-turbo.
#pragma once

#include "area_resampler.h"

#include <string>

// The largest width or height a JPEG file can have.
constexpr int kMaxJpegSide = 65500;

// Writes the rows of `picture` as a baseline JPEG into a new file at `path`,
// created exclusively: a file or link already there is left alone and
// nothing is written. False when the file cannot be made or written; a
// partly written file is removed.
bool WriteJpeg(const std::string& path, AreaResampler& picture);

// Writing a JPEG file with libjpeg-turbo.
#pragma once

#include "area_resampler.h"

#include <string>

// The largest width or height a JPEG file can have.
constexpr int kMaxJpegSide = 65500;

// Writes the rows of `picture` as a baseline JPEG at `path`. False when the
// file cannot be written; a partly written file is removed.
bool WriteJpeg(const std::string& path, const AreaResampler& picture);

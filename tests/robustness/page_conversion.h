// Converts one small PDF in a scratch folder and reads the drawing back.
#pragma once

#include "dwg_readers.h"
#include "minimal_pdf.h"

#include <optional>

// The drawing of `pdf` as the three readers see it; empty when the
// conversion did not succeed.
std::optional<dwg_readers::ReadBack> ConvertAndReadBack(const MinimalPdf& pdf);

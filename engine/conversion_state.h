// The state of the conversion in progress, shared by the per-file
// conversion, the drawing device and the entity emitters. Plain
// process-wide variables of the conversion's thread; its drawing thread
// (drawing_thread.h) uses only the drawing, between hand-overs.
#pragma once

#include "kit/kit.h"

#include <string>

class GfxState;

// A colour captured from the PDF library, each component 0..255.
struct RgbColor {
    int blue = 0;
    int green = 0;
    int red = 0;
};

// The drawing every emitter appends to; null between conversions.
extern OdDbDatabasePtr g_pCurrentDb;

// Crop box corners (z = 0) of the page being interpreted, in unscaled PDF
// units; reset to (0, 0, 0) and (100, 100, 0) at the start of each file.
extern OdGePoint3d g_ptPageMin;
extern OdGePoint3d g_ptPageMax;

// Number of the page being interpreted, from 1; never reset between files.
extern int g_nCurrentPage;

// Path of the PDF being converted; image file names are made from it.
extern std::string g_strCurrentPdf;

// The graphics state of the drawing callback in progress and its colours.
extern GfxState* g_pCurState;
extern RgbColor g_rgbFill;
extern RgbColor g_rgbStroke;

// 1 while a fill runs the path writer, which then makes hatches.
extern unsigned char g_bFilling;

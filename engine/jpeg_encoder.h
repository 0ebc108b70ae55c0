// The PPM-to-JPEG module "pj.so", loaded once from the program's folder.
#pragma once

#include <string>

// Entry "pj": PPM path, JPEG path, width and height of the JPEG in pixels;
// 0 when the JPEG file was written. The module creates the JPEG as a new
// file, never through a link, and fails rather than write over a file.
using PpmToJpegFunction = int (*)(const char* ppmPath, const char* jpegPath, int width, int height);

// The entry "pj"; null when the module or its entry is missing, and then no
// image is exported.
extern PpmToJpegFunction g_pfnPpmToJpeg;
// The loaded module; null when it could not be loaded. Never unloaded.
extern void* g_hJpegEncoder;
// Full path of the running executable.
extern std::string g_strModulePath;

// Loads "pj.so" from the executable's folder and looks up its entry "pj".
// Run once at start-up, before any conversion; failures are silent.
void LoadJpegEncoder();

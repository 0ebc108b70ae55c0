#include "engine/jpeg_encoder.h"

#include "engine/path_functions.h"
#include "platform/system.h"

PpmToJpegFunction g_pfnPpmToJpeg = nullptr;
void* g_hJpegEncoder = nullptr;
std::string g_strModulePath;

void LoadJpegEncoder()
{
    g_strModulePath = GetModuleFileNameA();
    const std::string folder = GetPathFolder(g_strModulePath);
    // Only by its full path: a bare name would make the loader search the
    // system's library folders.
    if (folder.empty())
        return;
    const std::string modulePath = folder + "pj.so";
    g_hJpegEncoder = LoadLibraryA(modulePath.c_str());
    if (g_hJpegEncoder)
        g_pfnPpmToJpeg = reinterpret_cast<PpmToJpegFunction>(GetProcAddress(g_hJpegEncoder, "pj"));
}

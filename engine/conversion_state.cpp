/*
 * Defines the shared conversion variables, starting at page 1 with corners (0, 0) and (100, 100).
 */
#include "engine/conversion_state.h"

OdDbDatabasePtr g_pCurrentDb;
OdGePoint3d g_ptPageMin{0, 0, 0};
OdGePoint3d g_ptPageMax{100, 100, 0};
int g_nCurrentPage = 1;
std::string g_strCurrentPdf;
GfxState* g_pCurState = nullptr;
RgbColor g_rgbFill;
RgbColor g_rgbStroke;
unsigned char g_bFilling = 0;

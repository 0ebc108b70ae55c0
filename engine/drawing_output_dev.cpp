#include "engine/drawing_output_dev.h"

#include "engine/conversion_state.h"
#include "engine/drawing_coordinates.h"
#include "engine/graphics_state_capture.h"
#include "engine/model_space_append.h"
#include "engine/path_writer.h"

#include <GfxState.h>

namespace {

// The crop rectangle as the library builds it: (x1, y1), (x2, y1), (x2, y2),
// (x1, y2), closed.
void RecordPageCropBox(const GfxPath* path)
{
    if (path->getNumSubpaths() != 1 || path->getSubpath(0)->getNumPoints() < 3)
        return;
    const GfxSubpath* rect = path->getSubpath(0);
    g_ptPageMin = OdGePoint3d{rect->getX(0), rect->getY(0), 0};
    g_ptPageMax = OdGePoint3d{rect->getX(2), rect->getY(2), 0};
}

} // namespace

DrawingOutputDev::DrawingOutputDev(int fd, PDFDoc* doc, const std::vector<int>& pages, BrokenJpegFence* jpegFence)
    // Mode PS, paper of each page, crop on, no duplex, the library's imageable
    // area; never rasterised, so every page's vector content reaches the
    // callbacks; level 2.
    : PSOutputDev(fd, doc, nullptr, pages, psModePS, -1, -1, false, false, 0, 0, 0, 0, psNeverRasterize,
                  false, nullptr, nullptr, psLevel2),
      m_doc(doc),
      m_jpegFence(jpegFence)
{
}

void DrawingOutputDev::startPage(int pageNum, GfxState* state, XRef* xref)
{
    // The library sets up all pages' fonts before the first page starts
    // (checkPageSlice), so the number is only ever read for page content.
    g_nCurrentPage = pageNum;
    // The table may have been rebuilt since the page's check began.
    m_jpegFence->enforce(m_doc);
    StackPage(state);
    m_bCropClipPending = true;
    PSOutputDev::startPage(pageNum, state, xref);
}

void DrawingOutputDev::endPage()
{
    PSOutputDev::endPage();
    contained([&] { m_drawing.handOver(); });
}

bool DrawingOutputDev::checkPageSlice(Page* page, double hDPI, double vDPI, int rotate, bool useMediaBox, bool crop,
                                      int sliceX, int sliceY, int sliceW, int sliceH, bool printing,
                                      bool (*abortCheckCbk)(void* data), void* abortCheckCbkData,
                                      bool (*annotDisplayDecideCbk)(Annot* annot, void* user_data),
                                      void* annotDisplayDecideCbkData)
{
    const ModelSpaceAppendPause definitionsOnly;
    m_jpegFence->enforce(m_doc);
    return PSOutputDev::checkPageSlice(page, hDPI, vDPI, rotate, useMediaBox, crop, sliceX, sliceY, sliceW, sliceH,
                                       printing, abortCheckCbk, abortCheckCbkData, annotDisplayDecideCbk,
                                       annotDisplayDecideCbkData);
}

bool DrawingOutputDev::tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* cat, GfxTilingPattern* tPat,
                                         const double* mat, int x0, int y0, int x1, int y1, double xStep,
                                         double yStep)
{
    const ModelSpaceAppendPause definitionOnly;
    return PSOutputDev::tilingPatternFill(state, gfx, cat, tPat, mat, x0, y0, x1, y1, xStep, yStep);
}

template <class LibraryPaint>
void DrawingOutputDev::paintPath(GfxState* state, bool filling, LibraryPaint&& libraryPaint)
{
    contained([&] {
        CaptureGraphicsState(state);
        g_bFilling = filling ? 1 : 0;
        WritePathEntities(state->getPath());
        g_bFilling = 0;
        libraryPaint();
    });
}

void DrawingOutputDev::stroke(GfxState* state)
{
    paintPath(state, false, [&] { PSOutputDev::stroke(state); });
}

void DrawingOutputDev::fill(GfxState* state)
{
    paintPath(state, true, [&] { PSOutputDev::fill(state); });
}

void DrawingOutputDev::eoFill(GfxState* state)
{
    paintPath(state, true, [&] { PSOutputDev::eoFill(state); });
}

void DrawingOutputDev::clip(GfxState* state)
{
    if (m_bCropClipPending) {
        // The clip to the crop box with which the page starts: recorded, and
        // kept out of both the drawing and the PostScript. The page's
        // matrix shows where the page as shown lies.
        contained([&] {
            m_bCropClipPending = false;
            RecordPageCropBox(state->getPath());
            RecordShownPage(state);
        });
        return;
    }
    paintPath(state, false, [&] { PSOutputDev::clip(state); });
}

void DrawingOutputDev::eoClip(GfxState* state)
{
    paintPath(state, false, [&] { PSOutputDev::eoClip(state); });
}

void DrawingOutputDev::clipToStrokePath(GfxState* state)
{
    paintPath(state, false, [&] { PSOutputDev::clipToStrokePath(state); });
}

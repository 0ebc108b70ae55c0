// The engine's output device: the PDF library's PostScript device whose
// drawing callbacks also turn every path, text and image into drawing
// entities. It also publishes the page number and crop box of each page.
#pragma once

#include "engine/drawing_thread.h"
#include "engine/jpeg_data_check.h"

#include <PSOutputDev.h>

#include <exception>
#include <vector>

struct PictureMask;

class DrawingOutputDev : public PSOutputDev {
public:
    // Writes PostScript to the open descriptor `fd`, which the device owns
    // once it is usable (isOk). `pages` must not be empty. `jpegFence` is
    // enforced again before the library's set-up and as each page starts.
    DrawingOutputDev(int fd, PDFDoc* doc, const std::vector<int>& pages, BrokenJpegFence* jpegFence);

    // Page hooks: the page number is published here, and the page stacked
    // below the one before; the first clip of each page is the library's
    // clip to the crop box, whose corners are recorded.
    void startPage(int pageNum, GfxState* state, XRef* xref) override;
    // A page's last entities go to the drawing thread as the page ends.
    void endPage() override;

    // The library sets up every page's resources inside the first page's
    // check, Type 3 glyph procedures included: those glyphs are definitions
    // and add nothing to the drawing.
    bool checkPageSlice(Page* page, double hDPI, double vDPI, int rotate, bool useMediaBox, bool crop, int sliceX,
                        int sliceY, int sliceW, int sliceH, bool printing, bool (*abortCheckCbk)(void* data) = nullptr,
                        void* abortCheckCbkData = nullptr,
                        bool (*annotDisplayDecideCbk)(Annot* annot, void* user_data) = nullptr,
                        void* annotDisplayDecideCbkData = nullptr) override;

    // The library draws a tiling pattern's cell once, in the pattern's own
    // space, to define it: that drawing adds nothing to the drawing. The area
    // the pattern paints has already come as a clip.
    bool tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* cat, GfxTilingPattern* tPat, const double* mat,
                           int x0, int y0, int x1, int y1, double xStep, double yStep) override;

    void stroke(GfxState* state) override;
    void fill(GfxState* state) override;
    void eoFill(GfxState* state) override;
    void clip(GfxState* state) override;
    void eoClip(GfxState* state) override;
    void clipToStrokePath(GfxState* state) override;

    // device_text.cpp
    void drawString(GfxState* state, const GooString* s) override;

    // device_images.cpp
    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                       bool interpolate, bool inlineImg) override;
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                   GfxImageColorMap* colorMap, bool interpolate, const int* maskColors,
                   bool inlineImg) override;
    void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                         GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                         int maskHeight, bool maskInvert, bool maskInterpolate) override;
    void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                             int maskHeight, GfxImageColorMap* maskColorMap, bool maskInterpolate) override;

    // device_shadings.cpp: mesh shadings of types 4 and 5 are offered to the
    // device, which refuses those the library cannot draw safely.
    bool useShadedFills(int type) override;
    bool gouraudTriangleShadedFill(GfxState* state, GfxGouraudTriangleShading* shading) override;

    // An error raised while a callback makes entities (a kit error, a lack
    // of memory) must not unwind through the library, which would lose its
    // page objects. The callback keeps it, later callbacks do nothing, the
    // library stops at its next abort check, and the front end raises it
    // again once the library has returned.
    // Entities are made on the device's drawing thread; its error counts as
    // the callback's, and once the library has returned the device waits
    // for it to finish before the error, if any, is raised.
    bool hasPendingError() const { return m_pendingError != nullptr || m_drawing.failed(); }
    void rethrowPendingError()
    {
        contained([&] { m_drawing.drain(); });
        if (m_pendingError)
            std::rethrow_exception(m_pendingError);
    }

private:
    // device_images.cpp: an image, exported with what `mask` hides of it.
    void drawImageWithMask(GfxState* state, Object* ref, Stream* str, int width, int height,
                           GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg,
                           const PictureMask& mask);

    template <class Body>
    void contained(Body&& body)
    {
        if (m_pendingError)
            return;
        try {
            body();
        } catch (...) {
            m_pendingError = std::current_exception();
            m_drawing.releaseLibraryReserve();
            // What was handed over before came first: its error is the one.
            try {
                m_drawing.drain();
            } catch (...) {
                m_pendingError = std::current_exception();
            }
        }
    }

    // What every path callback does: the state captured, the path's entities
    // made (while `filling`, as solid hatches), then the library's own
    // painting of it.
    template <class LibraryPaint>
    void paintPath(GfxState* state, bool filling, LibraryPaint&& libraryPaint);

    static constexpr int kFreeFormMesh = 4;
    static constexpr int kLatticeFormMesh = 5;

    PDFDoc* m_doc;
    BrokenJpegFence* m_jpegFence;
    std::exception_ptr m_pendingError;
    bool m_bCropClipPending = false;
    DrawingThread m_drawing;
};

#include "engine/pdf_to_ps.h"

#include "engine/document_file.h"
#include "engine/drawing_output_dev.h"
#include "engine/jpeg_data_check.h"
#include "engine/unique_file.h"
#include "platform/system.h"

#include <Error.h>
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <numeric>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kResolution = 72;

// The library's global parameters for the length of one run.
class GlobalParamsScope {
public:
    GlobalParamsScope() { globalParams = std::make_unique<GlobalParams>(); }
    ~GlobalParamsScope() { globalParams.reset(); }
    GlobalParamsScope(const GlobalParamsScope&) = delete;
    GlobalParamsScope& operator=(const GlobalParamsScope&) = delete;
};

int CreatePostScriptFile(std::string& psPath)
{
    const std::string wanted = psPath;
    const size_t slash = wanted.rfind('/');
    size_t dot = wanted.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = wanted.size();
    return CreateUniqueFile(wanted.substr(0, dot), wanted.substr(dot), 0600, psPath);
}

// Why the library could not open the PDF, after "Can't open file <path>".
std::string OpenFailure(const char* pdfPath, int errorCode)
{
    const std::string text = std::string("Can't open file ") + pdfPath;
    switch (errorCode) {
    case errEncrypted:
        return text + ": the file needs a password";
    case errOpenFile: {
        // The library does not keep the system's reason; asking again gives it.
        const int fd = open(pdfPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        const int error = fd < 0 ? errno : EIO;
        if (fd >= 0)
            close(fd);
        return WithSystemReason(text, error);
    }
    default:
        return text + ": the file is damaged or is not a PDF file";
    }
}

} // namespace

int RunPdfToPs(const char* pdfPath, std::string& psPath, std::string* failure)
{
    const std::string wantedPsPath = psPath;
    psPath.clear();
    GlobalParamsScope params;
    BrokenJpegFence jpegFence;
    const DocumentFile file(pdfPath);
    auto doc = file.openDocument(pdfPath, jpegFence.rebuildListener());
    if (!doc->isOk()) {
        if (failure)
            *failure = OpenFailure(pdfPath, doc->getErrorCode());
        return kPdfToPsBadPdf;
    }
    if (!doc->okToPrint()) {
        error(errNotAllowed, -1, "Printing this document is not allowed.");
        if (failure)
            *failure = std::string("Can't open file ") + pdfPath + ": the file does not allow printing";
        return kPdfToPsNotPrintable;
    }

    jpegFence.enforce(doc.get());

    psPath = wantedPsPath;
    const int fd = CreatePostScriptFile(psPath);
    if (fd < 0) {
        error(errIO, -1, "Couldn't open PostScript file '{0:s}'", wantedPsPath.c_str());
        return kPdfToPsNoOutput;
    }
    const int lastPage = doc->getNumPages();
    if (lastPage < 1) {
        // The library's device refuses an empty page range; nothing to draw.
        close(fd);
        return kPdfToPsDone;
    }

    std::vector<int> pages(lastPage);
    std::iota(pages.begin(), pages.end(), 1);
    auto device = std::make_unique<DrawingOutputDev>(fd, doc.get(), pages, &jpegFence);
    if (!device->isOk()) {
        close(fd);
        return kPdfToPsNoOutput;
    }
    // 72 dpi, no extra rotation, the media box as page box, cropped, printing.
    // The abort check only ends the run early when a callback failed.
    const auto failed = [](void* dev) { return static_cast<DrawingOutputDev*>(dev)->hasPendingError(); };
    doc->displayPages(device.get(), 1, lastPage, kResolution, kResolution, 0, true, true, true, failed,
                      device.get());
    device->rethrowPendingError();
    // Closing the device decodes pattern images again.
    jpegFence.enforce(doc.get());
    device.reset(); // writes the trailer and closes the file
    return kPdfToPsDone;
}

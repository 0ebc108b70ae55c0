#include "engine/pdf_to_dwg.h"

#include "engine/conversion_state.h"
#include "engine/drawing_coordinates.h"
#include "engine/drawing_file_writer.h"
#include "engine/host_file_lookup.h"
#include "engine/kit_open.h"
#include "engine/local_time_stamp.h"
#include "engine/pdf_to_ps.h"
#include "engine/picture_folders.h"
#include "platform/message_box.h"
#include "platform/system.h"

#include <cmath>
#include <new>
#include <sys/stat.h>

namespace {

// Deletes the temporary PostScript file, whatever way the run ends.
class TemporaryFileRemover {
public:
    explicit TemporaryFileRemover(const std::string& path) : path_(path) {}
    ~TemporaryFileRemover()
    {
        if (!path_.empty())
            DeleteFileA(path_.c_str());
    }
    TemporaryFileRemover(const TemporaryFileRemover&) = delete;
    TemporaryFileRemover& operator=(const TemporaryFileRemover&) = delete;

private:
    const std::string& path_;
};

// The temporary folder, ending in "/".
std::string TemporaryFolderPath()
{
    std::string folder = GetTempPathA();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Says why the temporary PostScript file could not be made.
std::string TemporaryFileMessage()
{
    const std::string folder = TemporaryFolderPath();
    struct stat info;
    const bool isFolder = stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    return "Can't create a temporary file in " + folder +
           (isFolder ? ": the folder cannot be written" : ": the folder does not exist");
}

} // namespace

std::string MakeTemporaryPostScriptPath()
{
    return TemporaryFolderPath() + "velmora_lumetra_" + LocalTimeStamp() + ".ps";
}

namespace {

// The active viewport shows the last page as a viewer shows it, where the
// drawing holds it.
void SetActiveView(OdDbDatabase* database)
{
    const OdGePoint2d& lowerLeft = CurrentShownPage().lowerLeft;
    const OdGePoint2d& upperRight = CurrentShownPage().upperRight;
    const OdDbViewportTablePtr table =
        OpenObjectAs<OdDbViewportTable>(database->getViewportTableId(), OdDb::kForRead);
    const OdDbViewportTableRecordPtr active =
        OpenObjectAs<OdDbViewportTableRecord>(table->getAt("*Active"), OdDb::kForWrite);
    active->setCenterPoint(OdGePoint2d{(upperRight.x + lowerLeft.x) / 2, (upperRight.y + lowerLeft.y) / 2});
    active->setHeight(std::fabs(lowerLeft.y - upperRight.y));
    active->setWidth(std::fabs(lowerLeft.x - upperRight.x));
}

} // namespace

int ConvertThroughPostScript(const char* pdfPath, std::string* failure)
{
    g_ptPageMin = OdGePoint3d{0, 0, 0};
    g_ptPageMax = OdGePoint3d{100, 100, 0};
    ResetShownPage();
    std::string psPath = MakeTemporaryPostScriptPath();
    g_strCurrentPdf = pdfPath;
    const TemporaryFileRemover remover(psPath);
    return RunPdfToPs(pdfPath, psPath, failure);
}

int ConvertPdfToDwg(const char* pdfPath, const char* dwgPath)
{
    OdSmartPtr<ExHostAppServices> services = new LumetraHostAppServices();
    int result = 0;
    BeginFilePictures(dwgPath);
    // Every error ends this file only: the kit's, those raised while the
    // pages are interpreted, and running out of memory.
    try {
        g_pCurrentDb = services->createDatabase(true, OdDb::kEnglish);
        std::string failure;
        const int exitCode = ConvertThroughPostScript(pdfPath, &failure);
        if (exitCode == kPdfToPsDone) {
            SetActiveView(g_pCurrentDb.get());
            WriteDrawingFile(g_pCurrentDb.get(), dwgPath);
            result = 1;
        } else if (exitCode == kPdfToPsNoOutput) {
            AfxMessageBox(TemporaryFileMessage(), MB_OK);
        } else {
            AfxMessageBox(failure, MB_OK);
        }
    } catch (const OdError& error) {
        AfxMessageBox(error.description(), MB_OK);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(odResultDescription(eOutOfMemory), MB_OK);
    } catch (const std::exception& error) {
        AfxMessageBox(error.what(), MB_OK);
    }
    g_bFilling = 0;
    // The drawing no longer refers to them: a failed file leaves no picture.
    EndFilePictures(result != 0);
    g_pCurrentDb.release();
    services.release();
    return result;
}

/*
 * Helpers shared by the engine tests. TestDrawing makes a drawing of the test's own the current
 * database for as long as it lives, and entities() reads that drawing's model space in append
 * order. RunQpdf runs qpdf over the given arguments, and InterpretPdf writes a PDF into a scratch
 * folder and converts it.
 */
#include "engine_test_support.h"

#include "engine/conversion_state.h"
#include "engine/pdf_to_dwg.h"
#include "engine/kit_open.h"
#include "run_program.h"

bool RunQpdf(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{"qpdf"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return dwg_readers::RunProgram(argv).exitStatus == 0;
}

TestDrawing::TestDrawing()
    : services_(new ExHostAppServices()), database_(services_->createDatabase(true, OdDb::kEnglish))
{
    // Everything the engine appends while this object lives goes into this database.
    g_pCurrentDb = database_;
}

TestDrawing::~TestDrawing()
{
    g_pCurrentDb.release();
    database_.release();
    services_.release();
}

std::vector<OdDbEntity*> TestDrawing::entities() const
{
    const OdDbBlockTablePtr table = OpenObjectAs<OdDbBlockTable>(database_->getBlockTableId(), OdDb::kForRead);
    const OdDbBlockTableRecordPtr modelSpace =
        OpenObjectAs<OdDbBlockTableRecord>(table->getModelSpaceId(), OdDb::kForRead);
    return modelSpace->entities();
}

int InterpretPdf(const ScratchDir& dir, const std::string& pdf, TestDrawing&)
{
    // For the length of the conversion, the conversion's temporary files go into the scratch
    // folder.
    const TemporaryFolder temporary(dir.path().string());
    return ConvertThroughPostScript(WriteFile(dir, "in.pdf", pdf).c_str());
}

// Shared helpers of the engine tests.
#pragma once

#include "kit/kit.h"
#include "file_bytes.h"
#include "message_recorder.h"
#include "scratch_dir.h"
#include "temporary_folder.h"

#include <string>
#include <vector>

// Runs qpdf with the arguments; true when it succeeded.
bool RunQpdf(const std::vector<std::string>& arguments);

// A drawing of the test's own made the current database, as a conversion
// makes it, so that the entities emitted into it can be checked exactly.
class TestDrawing {
public:
    TestDrawing();
    ~TestDrawing();
    TestDrawing(const TestDrawing&) = delete;
    TestDrawing& operator=(const TestDrawing&) = delete;

    // Model-space entities in append order.
    std::vector<OdDbEntity*> entities() const;

private:
    OdSmartPtr<ExHostAppServices> services_;
    OdDbDatabasePtr database_;
};

// Runs the front end over `pdf` (written into the folder) with a TestDrawing
// current; returns the exit code and leaves the entities in `drawing`.
int InterpretPdf(const ScratchDir& dir, const std::string& pdf, TestDrawing& drawing);

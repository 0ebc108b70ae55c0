// bench-kit-lines COUNT OUT.dwg
//
// Appends COUNT LINE entities to model space the way the engine does (the
// block table and model-space record opened for every append), writes the
// drawing, and prints the time of each phase, lines per second and the
// process's peak memory.
#include "kit/kit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void AppendLine(OdDbDatabase* db, double x, double y)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d{x, y, 0});
    line->setEndPoint(OdGePoint3d{x + 10, y + 5, 0});
    // x runs 0..999, so x % 255 is 0..254 and the index 1..255: x = 300 gives 300 % 255 = 45,
    // index 46.
    line->setColorIndex(static_cast<uint16_t>(1 + static_cast<long>(x) % 255), true);
    // Block table and model space are opened anew for every line, as the engine does, so the
    // append time includes those opens.
    OdDbBlockTablePtr blockTable = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForRead).get());
    OdDbBlockTableRecordPtr modelSpace =
        OdDbBlockTableRecord::cast(blockTable->getModelSpaceId().openObject(OdDb::kForWrite).get());
    modelSpace->appendOdDbEntity(line.get());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s COUNT OUT.dwg\n", argv[0]);
        return 2;
    }
    // Text that atol cannot read gives 0, and a count of 0 or less appends no lines.
    const long count = std::atol(argv[1]);

    OdSmartPtr<ExSystemServices> systemServices = new ExSystemServices();
    odInitialize(systemServices.get());
    {
        OdSmartPtr<ExHostAppServices> host = new ExHostAppServices();
        OdDbDatabasePtr db = host->createDatabase(true, OdDb::kEnglish);

        const auto appendStart = std::chrono::steady_clock::now();
        for (long i = 0; i < count; ++i)
            AppendLine(db.get(), static_cast<double>(i % 1000), static_cast<double>(i / 1000));
        const double appendSeconds = SecondsSince(appendStart);

        const auto writeStart = std::chrono::steady_clock::now();
        {
            // The file object lives in its own block, so it is destroyed inside the timed write
            // phase.
            OdWrFileBuf file(argv[2]);
            db->writeFile(&file, OdDb::kDwg, OdDb::vAC15, false, 16);
            file.close();
        }
        const double writeSeconds = SecondsSince(writeStart);

        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Lines per second counts the append and write phases together.
        std::printf("lines %ld append %.4f s write %.4f s lines/s %.0f peak %ld KiB\n", count, appendSeconds,
                    writeSeconds, static_cast<double>(count) / (appendSeconds + writeSeconds), usage.ru_maxrss);
    }
    odUninitialize();
    return 0;
}

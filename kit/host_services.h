// The kit's services: system services that start the kit, and the host
// application's services that make databases and find the files they name.
#pragma once

#include "kit/od_base.h"
#include "kit/rx_object.h"

class OdDbDatabase;
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;

class ExSystemServices : public OdRxObject {
 public:
  ExSystemServices() = default;
};
using ExSystemServicesPtr = OdSmartPtr<ExSystemServices>;

// Starts the kit. Every program that converts calls it once at start-up;
// from then on the process ignores SIGXFSZ, so that a file-size limit fails
// the write that meets it, the kit's and any other, like a full disk.
void odInitialize(ExSystemServices* systemServices);
void odUninitialize();
bool odIsInitialized();

class OdDbHostAppServices : public OdRxObject {
 public:
  enum FindFileHint {
    kDefault = 0,
    kFontFile = 1,
    kCompiledShapeFile = 2,
    kTrueTypeFontFile = 3,
    kEmbeddedImageFile = 4,
    kXRefDrawing = 5,
    kPatternFile = 6,
  };

  // The path of an existing file of that name, or an empty string. The
  // kit's own lookup takes the name as it stands.
  virtual OdString findFile(const OdString& name, OdDbDatabase* database = nullptr, FindFileHint hint = kDefault);

  // A new database with the standard contents of a drawing; it keeps a
  // pointer to these services, which must outlive it.
  OdDbDatabasePtr createDatabase(bool defaultContents = true, OdDb::MeasurementValue measurement = OdDb::kEnglish);
};
using OdDbHostAppServicesPtr = OdSmartPtr<OdDbHostAppServices>;

class ExHostAppServices : public OdDbHostAppServices {
 public:
  ExHostAppServices() = default;
};
using ExHostAppServicesPtr = OdSmartPtr<ExHostAppServices>;

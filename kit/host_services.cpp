#include "kit/host_services.h"

#include <csignal>
#include <cstdio>

#include "kit/db_database.h"

namespace {
ExSystemServices* g_systemServices = nullptr;
}

void odInitialize(ExSystemServices* systemServices) {
  g_systemServices = systemServices;
  // A write beyond the process's file-size limit then fails with an error,
  // as on a full disk, instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
}

void odUninitialize() { g_systemServices = nullptr; }

bool odIsInitialized() { return g_systemServices != nullptr; }

OdString OdDbHostAppServices::findFile(const OdString& name, OdDbDatabase*, FindFileHint) {
  std::FILE* file = name.empty() ? nullptr : std::fopen(name.c_str(), "rb");
  if (!file) return OdString();
  std::fclose(file);
  return name;
}

// A database always gets the standard contents: a drawing without them is
// no drawing the writer could write.
OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool, OdDb::MeasurementValue measurement) {
  return OdDbDatabasePtr(new OdDbDatabase(this, measurement));
}

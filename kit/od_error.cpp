/*
 * Turns result codes into the kit's description text and builds the error objects from it. A code
 * given alone takes its standard text from odResultDescription, while a code given with a
 * description keeps that text instead. The can't-open-file error combines the two, appending its
 * path after a space to the standard text.
 */
#include "kit/od_error.h"

#include <utility>

OdString odResultDescription(OdResult code) {
  switch (code) {
    case eOk: return "No error";
    case eNotImplementedYet: return "Not implemented yet";
    case eNotApplicable: return "Not applicable";
    case eInvalidInput: return "Invalid input";
    case eInvalidContext: return "Invalid context of execution";
    case eKeyNotFound: return "Key not found";
    case eNullObjectId: return "Null object Id";
    case eNullObjectPointer: return "Null object pointer";
    case eNotOpenForWrite: return "Not opened for write";
    case eNotThatKindOfClass: return "Not that kind of class";
    case eNotInDatabase: return "Object not in database";
    case eDuplicateKey: return "Duplicate key";
    case eInvalidIndex: return "Invalid index";
    case eOutOfMemory: return "Out of memory";
    case eCantOpenFile: return "Can't open file";
    case eFileWriteError: return "File write error";
    case eFileNotFound: return "File not found";
    case eInvalidDrawingVersion: return "Invalid drawing version";
    case eInvalidFileFormat: return "Invalid file format";
  }
  // The switch has no default, so this line handles any value outside the listed enumerators, such
  // as an integer cast to OdResult.
  return "Unknown error";
}

OdError::OdError(OdResult code) : code_(code), description_(odResultDescription(code)) {}

OdError::OdError(OdResult code, OdString description) : code_(code), description_(std::move(description)) {}

// For the path "a.dwg", the description becomes "Can't open file a.dwg" with code eCantOpenFile.
// The appends work on the returned temporary string.
OdError_CantOpenFile::OdError_CantOpenFile(const OdString& path)
    : OdError_FileException(eCantOpenFile, odResultDescription(eCantOpenFile).append(" ").append(path)) {}

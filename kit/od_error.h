// The kit's error family: a result code with a description text.
#pragma once

#include <exception>

#include "kit/od_base.h"

class OdError : public std::exception {
 public:
  explicit OdError(OdResult code);
  OdError(OdResult code, OdString description);

  OdResult code() const { return code_; }
  OdString description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  OdResult code_;
  OdString description_;
};

class OdError_FileException : public OdError {
 public:
  using OdError::OdError;
};

class OdError_CantOpenFile : public OdError_FileException {
 public:
  explicit OdError_CantOpenFile(const OdString& path);
};

// The kit's standard text for a result code.
OdString odResultDescription(OdResult code);

// The file stream the drawing is written to.
#include <gtest/gtest.h>

#include <fstream>

#include "file_bytes.h"
#include "kit/kit.h"
#include "scratch_dir.h"

namespace {

TEST(StreamTest, AFolderThatDoesNotExistGivesCantOpenFileWithThePath) {
  ScratchDir scratch;
  const std::string path = scratch.file("missing/out.dwg");
  try {
    OdWrFileBuf stream(path);
    FAIL() << "opened " << path;
  } catch (const OdError_FileException& error) {
    EXPECT_EQ(error.code(), eCantOpenFile);
    EXPECT_EQ(error.description(), "Can't open file " + path);
    EXPECT_NE(dynamic_cast<const OdError_CantOpenFile*>(&error), nullptr);
  }
}

TEST(StreamTest, AFileThatExistsIsReplaced) {
  ScratchDir scratch;
  const std::string path = scratch.file("out.dwg");
  std::ofstream(path) << std::string(10000, 'x');

  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  {
    OdWrFileBuf stream;
    stream.open(path);
    db->writeFile(&stream, OdDb::kDwg, OdDb::vAC15);
    stream.close();
  }
  const std::string written = ReadFile(path);
  OdMemoryStreamBuf memory;
  db->writeFile(&memory, OdDb::kDwg, OdDb::vAC15);
  ASSERT_EQ(written.size(), memory.data().size());  // truncated, not overwritten in place
  EXPECT_EQ(written.substr(0, 6), "AC1015");
}

// A device that takes nothing: the drawing cannot be written, and the
// writer must say so instead of returning as if it had been.
TEST(StreamTest, AFailedWriteRaisesAFileError) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdWrFileBuf stream("/dev/full");
  EXPECT_THROW(
      {
        db->writeFile(&stream, OdDb::kDwg, OdDb::vAC15);
        stream.close();
      },
      OdError_FileException);
}

}  // namespace

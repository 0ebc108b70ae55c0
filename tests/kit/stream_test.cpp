// The file stream the drawing is written to.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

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

// Bytes of another file go in at the stream's place, after what it holds
// in its buffer, and what is put next follows them, in a file as in memory.
TEST(StreamTest, BytesFromAnotherFileGoInPlace) {
  ScratchDir scratch;
  const std::string source = scratch.file("source");
  std::string sourceBytes(300000, '\0');
  for (size_t i = 0; i < sourceBytes.size(); ++i) sourceBytes[i] = static_cast<char>(i * 7 % 251);
  std::ofstream(source, std::ios::binary) << sourceBytes;
  const int fd = ::open(source.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);

  auto fill = [&](OdStreamBuf& stream) {
    stream.putBytes("head", 4);
    stream.putBytesFrom(fd, 1000, 250000);
    stream.putBytes("tail", 4);
    stream.seek(0);
    stream.putBytes("HE", 2);
  };
  const std::string expected = "HEad" + sourceBytes.substr(1000, 250000) + "tail";
  OdMemoryStreamBuf memory;
  fill(memory);
  EXPECT_EQ(std::string(memory.data().begin(), memory.data().end()), expected);
  const std::string path = scratch.file("out");
  {
    OdWrFileBuf file(path);
    fill(file);
    file.close();
  }
  EXPECT_EQ(ReadFile(path), expected);
  OdMemoryStreamBuf pastTheEnd;
  EXPECT_THROW(pastTheEnd.putBytesFrom(fd, sourceBytes.size() - 10, 20), OdError_FileException);
  ::close(fd);
}

}  // namespace

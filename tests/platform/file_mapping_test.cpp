// Large files are read through a leased mapping: no copy, and a program that rewrites or
// truncates the file in place changes nothing a reader already holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/temp_dir.h"
#include "platform/byte_block.h"

namespace toburi {
namespace {

class FileMapping : public test::TempDir {
 protected:
  // Bytes that differ from place to place, a little over the size that is mapped.
  static std::string Pattern() {
    std::string bytes;
    for (std::size_t i = 0; bytes.size() <= kMappedFileMinimum; ++i)
      bytes += "line " + std::to_string(i) + "\r\n";
    return bytes;
  }
};

TEST_F(FileMapping, RewritingTheFileInPlaceLeavesWhatWasReadAsItWas) {
  const std::string bytes = Pattern();
  const std::string path = Write("doc.tbr", bytes);
  SharedBytes block = ReadFileBlock(path);
  ASSERT_TRUE(block);
  EXPECT_TRUE(block->mapped());
  // Truncated and written anew in place: the open waits until the block has its own copy.
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "x", 1), 1);
  ::close(fd);
  EXPECT_EQ(Read(path), "x");
  EXPECT_TRUE(block->view() == bytes);
  // A second block of the file as it is now, and the first one still whole after it goes.
  const std::string longer = bytes + bytes;
  test::WriteBytes(path, longer);
  SharedBytes again = ReadFileBlock(path);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->view() == longer);
  again.reset();
  EXPECT_TRUE(block->view() == bytes);
}

TEST_F(FileMapping, AFileOpenForWritingIsReadAsACopy) {
  // No lease can be had while another descriptor may write: the bytes are copied instead.
  const std::string bytes = Pattern();
  const std::string path = Write("doc.tbr", bytes);
  int writer = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  SharedBytes block = ReadFileBlock(path);
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->mapped());
  ASSERT_EQ(::pwrite(writer, "changed", 7, 0), 7);
  ::close(writer);
  EXPECT_TRUE(block->view() == bytes);
}

}  // namespace
}  // namespace toburi

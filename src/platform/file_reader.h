// Buffered input from regular files that knows how many bytes are left, so that a length read
// from a file can be checked before anything is allocated for it. Only regular files are
// read: a FIFO or a device (/dev/zero) could block for ever or never end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace toburi {

class FileReader {
 public:
  FileReader() = default;
  FileReader(const FileReader &) = delete;
  FileReader &operator=(const FileReader &) = delete;
  ~FileReader();

  // False with error() set when path cannot be opened: EISDIR for a folder, EINVAL for
  // anything else that is not a regular file (which is never opened at all).
  bool Open(const std::string &path);
  int error() const { return error_; }
  // The open file's descriptor (the reader keeps it), -1 when none is open.
  int descriptor() const { return fd_; }
  std::uint64_t remaining() const { return size_ - consumed_; }
  // Reads exactly n bytes; false (reading nothing) when fewer are left or reading failed.
  bool Read(void *dst, std::size_t n);
  // Replaces out by the next n bytes.
  bool ReadInto(std::string &out, std::size_t n);
  void Close();

 private:
  bool Fill(std::size_t want);

  int fd_ = -1;
  int error_ = 0;
  std::uint64_t size_ = 0;
  std::uint64_t consumed_ = 0;
  std::vector<char> buffer_;
  std::size_t buffer_pos_ = 0;
};

// The most bytes a reader may take into memory at once: the machine's memory and swap (and
// the process's address-space limit, when it has one).
std::uint64_t ReadableMemory();

// Reads a whole file; false with errno in *error when it cannot be opened or read, ENOMEM
// when it is larger than memory can hold.
bool ReadWholeFile(const std::string &path, std::string &out, int *error = nullptr);

}  // namespace toburi

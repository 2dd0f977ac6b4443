// Buffered file input with a known size.
#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace toburi {
namespace {

constexpr std::size_t kBufferSize = 1 << 18;

// Reads up to n bytes, retrying on interrupts; -1 on error.
ssize_t ReadSome(int fd, char *dst, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::read(fd, dst + done, n - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

FileReader::~FileReader() {
  Close();
}

void FileReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool FileReader::Open(const std::string &path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    error_ = errno;
    Close();
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error_ = EISDIR;
    Close();
    return false;
  }
  if (S_ISREG(st.st_mode)) {
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
  }
  // A pipe or device has no size to check lengths against: take it whole first.
  whole_in_buffer_ = true;
  char chunk[1 << 16];
  while (true) {
    ssize_t got = ReadSome(fd_, chunk, sizeof chunk);
    if (got < 0) {
      error_ = errno;
      Close();
      return false;
    }
    if (got == 0) break;
    buffer_.insert(buffer_.end(), chunk, chunk + got);
  }
  size_ = buffer_.size();
  return true;
}

bool FileReader::Fill(std::size_t want) {
  std::size_t have = buffer_.size() - buffer_pos_;
  if (have >= want || whole_in_buffer_) return have >= want;
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(buffer_pos_));
  buffer_pos_ = 0;
  std::size_t target = std::max(want, kBufferSize);
  std::size_t old = buffer_.size();
  buffer_.resize(target);
  ssize_t got = ReadSome(fd_, buffer_.data() + old, target - old);
  if (got < 0) {
    error_ = errno;
    buffer_.resize(old);
    return false;
  }
  buffer_.resize(old + static_cast<std::size_t>(got));
  return buffer_.size() >= want;
}

bool FileReader::Read(void *dst, std::size_t n) {
  if (fd_ < 0 && !whole_in_buffer_) return false;
  if (n > remaining()) return false;
  if (n == 0) return true;
  char *out = static_cast<char *>(dst);
  std::size_t have = buffer_.size() - buffer_pos_;
  if (n > kBufferSize && !whole_in_buffer_) {
    // Large blocks go straight from the file to their destination.
    if (have > 0) std::memcpy(out, buffer_.data() + buffer_pos_, have);
    buffer_.clear();
    buffer_pos_ = 0;
    ssize_t got = ReadSome(fd_, out + have, n - have);
    if (got < 0) error_ = errno;
    if (got < 0 || static_cast<std::size_t>(got) != n - have) return false;
  } else {
    if (!Fill(n)) return false;
    std::memcpy(out, buffer_.data() + buffer_pos_, n);
    buffer_pos_ += n;
  }
  consumed_ += n;
  return true;
}

bool FileReader::ReadInto(std::string &out, std::size_t n) {
  if (n > remaining()) return false;
  out.resize(n);
  return n == 0 || Read(out.data(), n);
}

bool ReadWholeFile(const std::string &path, std::string &out, int *error) {
  FileReader in;
  if (!in.Open(path)) {
    if (error) *error = in.error();
    return false;
  }
  std::uint64_t n = in.remaining();
  if (!in.ReadInto(out, static_cast<std::size_t>(n))) {
    if (error) *error = in.error() ? in.error() : EIO;
    return false;
  }
  return true;
}

}  // namespace toburi

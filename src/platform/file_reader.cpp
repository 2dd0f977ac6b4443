// Buffered file input with a known size.
#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace toburi {
namespace {

// Reads regular files through a 256 KiB buffer (1 << 18 = 262144 bytes) while counting what is
// left of the size found at opening. Open must succeed before Read, which refuses a length beyond
// that count, serves small requests from the buffer through Fill, and sends larger ones straight
// to the destination. ReadWholeFile joins these steps and adds a memory limit.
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
    // End of file is not an error here: the count comes back short, and callers compare it with
    // what they asked for.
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
  Close();
  error_ = 0;
  size_ = consumed_ = 0;
  buffer_.clear();
  buffer_pos_ = 0;
  struct stat before;
  if (::stat(path.c_str(), &before) != 0) {
    error_ = errno;
    return false;
  }
  if (!S_ISREG(before.st_mode)) {
    error_ = S_ISDIR(before.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  // Non-blocking, in case a FIFO took the file's place since: its open would wait for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  // Type and size are taken again from the descriptor, because the path may have come to name
  // another file after the first check.
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    error_ = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error_ = EINVAL;
  } else {
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
  }
  // error_ was stored before this, since close may change errno.
  Close();
  return false;
}

bool FileReader::Fill(std::size_t want) {
  std::size_t have = buffer_.size() - buffer_pos_;
  if (have >= want) return true;
  // Unread bytes move to the front so that new ones can follow them. With 10 left and 100 wanted,
  // the 10 are kept and up to 262134 more are read.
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
  // Too few bytes before the end gives false, with error_ left alone.
  return buffer_.size() >= want;
}

bool FileReader::Read(void *dst, std::size_t n) {
  if (fd_ < 0) return false;
  if (n > remaining()) return false;
  if (n == 0) return true;
  char *out = static_cast<char *>(dst);
  std::size_t have = buffer_.size() - buffer_pos_;
  // The buffer holds at most kBufferSize bytes, so have is smaller than n here. For n = 300000
  // with 1000 buffered, 1000 are copied and 299000 read from the file.
  if (n > kBufferSize) {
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
  // Checked before the resize, so an impossible length taken from a file causes no allocation.
  if (n > remaining()) return false;
  out.resize(n);
  return n == 0 || Read(out.data(), n);
}

std::uint64_t ReadableMemory() {
  struct sysinfo info;
  std::uint64_t limit = UINT64_MAX;
  if (::sysinfo(&info) == 0)
    limit = (static_cast<std::uint64_t>(info.totalram) + info.totalswap) * info.mem_unit;
  rlimit address_space;
  if (::getrlimit(RLIMIT_AS, &address_space) == 0 && address_space.rlim_cur != RLIM_INFINITY)
    limit = std::min<std::uint64_t>(limit, address_space.rlim_cur);
  // The cap keeps the result within the largest size one object can have, and it is also the
  // answer when neither query gives a limit.
  return std::min<std::uint64_t>(limit, PTRDIFF_MAX);
}

bool ReadWholeFile(const std::string &path, std::string &out, int *error) {
  FileReader in;
  int failure = 0;
  if (!in.Open(path)) {
    failure = in.error();
  } else if (in.remaining() > ReadableMemory()) {
    failure = ENOMEM;
  } else {
    try {
      // A read that fails with no system error, as when the file has shrunk, becomes EIO. By then
      // out has already been resized, so its contents are meaningful only on success.
      if (!in.ReadInto(out, static_cast<std::size_t>(in.remaining())))
        failure = in.error() ? in.error() : EIO;
    } catch (const std::bad_alloc &) {
      failure = ENOMEM;
    }
  }
  if (failure && error) *error = failure;
  return failure == 0;
}

}  // namespace toburi

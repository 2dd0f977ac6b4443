// Buffered and atomic file output on POSIX descriptors.
#include "platform/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/path_rules.h"

namespace toburi {
namespace {

constexpr std::size_t kBufferSize = 1 << 18;

}  // namespace

FileWriter::~FileWriter() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileWriter::Open(const std::string &path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error_ = errno;
    return false;
  }
  Adopt(fd);
  return true;
}

void FileWriter::Adopt(int fd) {
  fd_ = fd;
  error_ = 0;
  buffer_.clear();
  buffer_.reserve(kBufferSize);
}

bool FileWriter::WriteOut(const char *data, std::size_t n) {
  while (n > 0) {
    ssize_t done = ::write(fd_, data, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    data += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

bool FileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || error_) return false;
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (!Flush()) return false;
    if (bytes.size() >= kBufferSize) return WriteOut(bytes.data(), bytes.size());
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  return true;
}

bool FileWriter::Flush(bool sync) {
  if (fd_ < 0 || error_) return false;
  if (!buffer_.empty()) {
    bool written = WriteOut(buffer_.data(), buffer_.size());
    buffer_.clear();
    if (!written) return false;
  }
  if (sync && ::fdatasync(fd_) != 0) {
    error_ = errno;
    return false;
  }
  return true;
}

bool FileWriter::Close() {
  if (fd_ < 0) return error_ == 0;
  Flush();
  if (::close(fd_) != 0 && error_ == 0) error_ = errno;
  fd_ = -1;
  return error_ == 0;
}

PendingFile::~PendingFile() {
  Abandon();
}

int PendingFile::Create(const std::string &target) {
  Abandon();
  target_ = target;
  temp_path_ =
      std::string(path::Directory(target)) + "." + std::string(path::FileName(target)) + ".XXXXXX";
  int fd = ::mkostemp(temp_path_.data(), O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    temp_path_.clear();
    return -1;
  }
  // mkstemp makes the file private; give it the usual mode for a new file.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  return fd;
}

bool PendingFile::Commit() {
  if (temp_path_.empty()) return false;
  if (::rename(temp_path_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    Abandon();
    return false;
  }
  temp_path_.clear();
  return true;
}

void PendingFile::Abandon() {
  if (temp_path_.empty()) return;
  ::unlink(temp_path_.c_str());
  temp_path_.clear();
}

AtomicFileWriter::~AtomicFileWriter() {
  if (open_) out_.Close();
}

bool AtomicFileWriter::Open(const std::string &path) {
  int fd = pending_.Create(path);
  if (fd < 0) return false;
  out_.Adopt(fd);
  open_ = true;
  return true;
}

bool AtomicFileWriter::Commit(bool sync) {
  if (!open_) return false;
  open_ = false;
  bool done = out_.Flush(sync);
  done = out_.Close() && done;
  if (!done) {
    pending_.Abandon();
    return false;
  }
  return pending_.Commit();
}

}  // namespace toburi

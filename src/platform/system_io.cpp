// System calls behind the fault seam.
#include "platform/system_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io_faults.h"

namespace toburi::sys {

using io_faults::Call;
using io_faults::ShouldFail;

// The seam is asked before the real call, so a failure it injects leaves the disk untouched:
// nothing is created or truncated.
int Open(const char *path, int flags, mode_t mode) {
  return ShouldFail(Call::kOpen) ? -1 : ::open(path, flags, mode);
}

// pattern must be writable and end in "XXXXXX"; mkostemp puts the chosen name into it.
int MakeTemporary(char *pattern) {
  return ShouldFail(Call::kOpen) ? -1 : ::mkostemp(pattern, O_CLOEXEC);
}

ssize_t Write(int fd, const void *data, std::size_t n) {
  return ShouldFail(Call::kWrite) ? -1 : ::write(fd, data, n);
}

int Sync(int fd) {
  return ShouldFail(Call::kFlush) ? -1 : ::fdatasync(fd);
}

int Close(int fd) {
  if (ShouldFail(Call::kClose)) {
    // The real close may overwrite errno, so the value present after the seam's failure is kept
    // and put back for the caller.
    int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return ::close(fd);
}

int Link(const char *from, const char *to) {
  return ShouldFail(Call::kLink) ? -1 : ::link(from, to);
}

int Rename(const char *from, const char *to) {
  return ShouldFail(Call::kRename) ? -1 : ::rename(from, to);
}

}  // namespace toburi::sys

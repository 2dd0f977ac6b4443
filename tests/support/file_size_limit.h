// A lowered file-size limit for tests of full disks: while it lives, files may grow to the
// given number of bytes, in this process and the programs it starts, and a write beyond fails
// with EFBIG as it would on a full disk (SIGXFSZ is ignored meanwhile, so nothing is killed).
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace toburi::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

}  // namespace toburi::test

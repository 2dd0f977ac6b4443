// Leased file mappings, and the thread that copies a mapping out when its lease is to break.
#include "platform/file_mapping.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace toburi {
namespace {

struct Mapping {
  const char *data;
  std::size_t size;
  int fd;  // holds the lease
};

// The write end of the pipe to the watcher; the handler below writes to it.
int g_break_notes = -1;

// The kernel names the leased descriptor with each lease signal. A handler may do next to
// nothing, so it passes the descriptor on; -1 asks for every mapping (the plain SIGIO the
// kernel falls back on when its queue of signals is full names none reliably).
void OnLeaseBreak(int signal, siginfo_t *info, void *) {
  const int saved = errno;
  int fd = signal == SIGIO ? -1 : info->si_fd;
  (void)!::write(g_break_notes, &fd, sizeof fd);
  errno = saved;
}

// The mappings under a lease, and the thread that serves their lease breaks. One for the
// process, made with the first mapping and never destroyed.
class LeaseWatcher {
 public:
  static LeaseWatcher *Get();

  // Registers the mapping, then takes the lease: a break can come at once and must find it.
  bool Lease(const Mapping &mapping);
  // Lets the mapping's lease go, unless its copy already did.
  void Release(const char *data);

 private:
  explicit LeaseWatcher(int notes) : notes_(notes) {}
  void Run();
  // The mapped bytes copied into the process's own memory at the same addresses, then the
  // lease let go; the caller holds mutex_.
  void CopyOut(const Mapping &mapping);
  static void LetGo(const Mapping &mapping);

  // Realtime: queued, one for each lease (a plain signal merges two breaks into one).
  static int Signal() { return SIGRTMIN + 6; }

  int notes_;  // read end of the pipe from the handler
  std::mutex mutex_;
  std::vector<Mapping> mappings_;
};

LeaseWatcher *LeaseWatcher::Get() {
  static LeaseWatcher *const watcher = []() -> LeaseWatcher * {
    int notes[2];
    if (::pipe2(notes, O_CLOEXEC) != 0) return nullptr;
    // The handler must never block: a full pipe drops the note (it holds thousands).
    ::fcntl(notes[1], F_SETFL, ::fcntl(notes[1], F_GETFL) | O_NONBLOCK);
    g_break_notes = notes[1];
    struct sigaction action {};
    action.sa_sigaction = OnLeaseBreak;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (::sigaction(Signal(), &action, nullptr) != 0 || ::sigaction(SIGIO, &action, nullptr) != 0)
      return nullptr;
    auto *made = new LeaseWatcher(notes[0]);  // lives as long as the process
    try {
      std::thread([made] { made->Run(); }).detach();
    } catch (const std::system_error &) {
      return nullptr;
    }
    return made;
  }();
  return watcher;
}

bool LeaseWatcher::Lease(const Mapping &mapping) {
  std::lock_guard lock(mutex_);
  mappings_.push_back(mapping);
  if (::fcntl(mapping.fd, F_SETOWN, ::getpid()) == 0 &&
      ::fcntl(mapping.fd, F_SETSIG, Signal()) == 0 && ::fcntl(mapping.fd, F_SETLEASE, F_RDLCK) == 0)
    return true;
  mappings_.pop_back();
  return false;
}

void LeaseWatcher::Release(const char *data) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(mappings_.begin(), mappings_.end(),
                         [data](const Mapping &m) { return m.data == data; });
  if (it == mappings_.end()) return;
  LetGo(*it);
  mappings_.erase(it);
}

void LeaseWatcher::LetGo(const Mapping &mapping) {
  ::fcntl(mapping.fd, F_SETLEASE, F_UNLCK);
  ::close(mapping.fd);
}

void LeaseWatcher::CopyOut(const Mapping &mapping) {
  void *copy =
      ::mmap(nullptr, mapping.size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (copy != MAP_FAILED) {
    ::madvise(copy, mapping.size, MADV_HUGEPAGE);
    std::memcpy(copy, mapping.data, mapping.size);
    ::mprotect(copy, mapping.size, PROT_READ);
    // One step for readers on other threads: the old pages or the new, never a hole.
    void *at = const_cast<char *>(mapping.data);
    if (::mremap(copy, mapping.size, mapping.size, MREMAP_MAYMOVE | MREMAP_FIXED, at) == MAP_FAILED)
      ::munmap(copy, mapping.size);
  }
  // Without memory for the copy nothing better is left: the writer would get the file when
  // the kernel gives up on the lease anyway.
  LetGo(mapping);
}

void LeaseWatcher::Run() {
  for (;;) {
    int fd = 0;
    ssize_t got = ::read(notes_, &fd, sizeof fd);
    if (got < 0 && errno == EINTR) continue;
    if (got != sizeof fd) return;
    std::lock_guard lock(mutex_);
    auto broken = std::partition(mappings_.begin(), mappings_.end(),
                                 [fd](const Mapping &m) { return fd != -1 && m.fd != fd; });
    for (auto it = broken; it != mappings_.end(); ++it)
      CopyOut(*it);
    mappings_.erase(broken, mappings_.end());
  }
}

}  // namespace

const char *MapFileLeased(int fd, std::size_t size) {
  LeaseWatcher *watcher = size > 0 ? LeaseWatcher::Get() : nullptr;
  if (!watcher) return nullptr;
  // The lease lives with a descriptor of its own, kept while the mapping is.
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return nullptr;
  void *data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, own, 0);
  if (data == MAP_FAILED) {
    ::close(own);
    return nullptr;
  }
  // Read ahead in the background: the reader then takes the pages as they come, and can tell
  // how far it has got in a file that was not in memory yet.
  ::madvise(data, size, MADV_WILLNEED);
  const Mapping mapping{static_cast<const char *>(data), size, own};
  struct stat st;
  if (watcher->Lease(mapping)) {
    // Leased, the file can no longer change; it must still be the size that was mapped.
    if (::fstat(own, &st) == 0 && static_cast<std::size_t>(st.st_size) == size) return mapping.data;
    watcher->Release(mapping.data);
  } else {
    ::close(own);
  }
  ::munmap(data, size);
  return nullptr;
}

void UnmapFileLeased(const char *data, std::size_t size) {
  if (LeaseWatcher *watcher = LeaseWatcher::Get()) watcher->Release(data);
  ::munmap(const_cast<char *>(data), size);
}

}  // namespace toburi

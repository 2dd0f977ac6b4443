// File fingerprints from stat().
#include "recovery/disk_fingerprint.h"

#include <sys/stat.h>

#include <sstream>

namespace toburi::recovery {

// Takes a file's size, modification time, device and inode in one stat call, compares two such
// snapshots, and carries one through text as four numbers, whose order the writer and the parser
// must share.
std::optional<DiskFingerprint> DiskFingerprint::Of(const std::string &path) {
  struct stat st {};
  // Any failure of stat gives nothing, not only a missing file, and ChangedOnDisk then reports no
  // change.
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  DiskFingerprint f;
  f.size = static_cast<std::uint64_t>(st.st_size);
  // Widened before multiplying; 5 seconds and 20 nanoseconds give 5000000020.
  f.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  f.device = static_cast<std::uint64_t>(st.st_dev);
  f.inode = static_cast<std::uint64_t>(st.st_ino);
  return f;
}

bool ChangedOnDisk(const std::optional<DiskFingerprint> &known,
                   const std::optional<DiskFingerprint> &now) {
  return known && now && *known != *now;
}

std::string FingerprintText(const DiskFingerprint &f) {
  return std::to_string(f.size) + " " + std::to_string(f.mtime_ns) + " " +
         std::to_string(f.device) + " " + std::to_string(f.inode);
}

std::optional<DiskFingerprint> ParseFingerprint(const std::string &text) {
  std::istringstream in(text);
  DiskFingerprint f;
  if (!(in >> f.size >> f.mtime_ns >> f.device >> f.inode)) return std::nullopt;
  return f;
}

}  // namespace toburi::recovery

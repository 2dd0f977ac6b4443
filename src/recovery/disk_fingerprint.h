// What the program remembers of its document's file, to notice another program changing it:
// the file's size, modification time and inode, taken when the document is loaded or saved.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace toburi::recovery {

struct DiskFingerprint {
  std::uint64_t size = 0;
  std::int64_t mtime_ns = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  // The file at path (links followed) as it stands; nothing when there is none.
  static std::optional<DiskFingerprint> Of(const std::string &path);
  friend bool operator==(const DiskFingerprint &, const DiskFingerprint &) = default;
};

// The file was changed since it was known: it is there and differs. A file that was never
// known, or that is gone now, is no change to warn of (writing it loses nothing).
bool ChangedOnDisk(const std::optional<DiskFingerprint> &known,
                   const std::optional<DiskFingerprint> &now);

// "size mtime device inode", and back.
std::string FingerprintText(const DiskFingerprint &fingerprint);
std::optional<DiskFingerprint> ParseFingerprint(const std::string &text);

}  // namespace toburi::recovery

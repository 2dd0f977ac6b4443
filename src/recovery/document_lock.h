// The lock that keeps a document to one window: a file in the recovery folder (never beside the
// document, whose folder may be read-only or shared), named by the document's real path and
// holding the program that has the document open.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "recovery/process_owner.h"

namespace toburi::recovery {

// The document's path with its links and "." and ".." resolved; the path as given when it
// names no file.
std::string RealDocumentPath(const std::string &path);

// FOLDER/HASH.lock, HASH the 64-bit FNV-1a hash of the real path in hexadecimal.
std::string LockPathFor(const std::string &folder, const std::string &document_path);

struct LockRecord {
  ProcessOwner owner;
  std::string document;  // the real path
};

std::string LockText(const LockRecord &record);
std::optional<LockRecord> ParseLock(std::string_view text);

// The other program that holds the document now; nothing when its lock is free, unreadable,
// stale (its owner is gone), the running program's, or another document's of the same hash.
std::optional<ProcessOwner> OtherLockHolder(const std::string &folder,
                                            const std::string &document_path,
                                            const ProcessOwner &self,
                                            const ProcessProbe &probe = ProbeProcess);

// Removes the locks in folder whose owners are gone (left by programs that crashed).
void RemoveStaleLocks(const std::string &folder, const ProcessOwner &self,
                      const ProcessProbe &probe = ProbeProcess);

class DocumentLock {
 public:
  DocumentLock() = default;
  DocumentLock(const DocumentLock &) = delete;
  DocumentLock &operator=(const DocumentLock &) = delete;
  ~DocumentLock() = default;  // a lock outlives an object torn down without Release

  // Writes self's lock for the document, in place of any earlier one (stale, or another
  // window's when the user chose to open the document anyway), after releasing the one held.
  // False with errno when it cannot be written; nothing is held then.
  bool Take(const std::string &folder, const std::string &document_path, const ProcessOwner &self);
  // Removes the lock file when it still holds this lock; nothing is held afterwards.
  void Release();
  bool held() const { return !path_.empty(); }
  const std::string &path() const { return path_; }

 private:
  std::string path_;  // empty when nothing is held
  LockRecord record_;
};

}  // namespace toburi::recovery

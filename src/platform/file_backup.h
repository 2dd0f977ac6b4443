// The previous version of a file kept under a backup name while the file is replaced. It is
// taken under a temporary name beside the backup (a hard link, or a copy where the file
// system refuses links) and renamed over the backup name only once the new file is complete,
// so an older backup is only ever replaced by a complete newer one, never deleted first.
#pragma once

#include <string>

#include "platform/file_writer.h"

namespace toburi {

class FileBackup {
 public:
  FileBackup() = default;
  FileBackup(const FileBackup &) = delete;
  FileBackup &operator=(const FileBackup &) = delete;
  // Drops a backup taken but not committed; the older backup stays.
  ~FileBackup();

  // Takes the regular file at file for backup_path. A backup_path that exists as something
  // other than a file or a symbolic link (a folder, a device) is refused. With sync a copy
  // reaches the disk before it can be committed.
  bool Take(const std::string &file, const std::string &backup_path, bool sync);
  // Renames the backup taken over backup_path.
  bool Commit();
  void Abandon();

  bool taken() const { return !pending_.temp_path().empty(); }
  // True when the backup is a copy rather than a link.
  bool copied() const { return copied_; }
  int error() const { return error_; }

 private:
  bool Link(const std::string &file);
  bool Copy(const std::string &file, bool sync);

  std::string backup_path_;
  PendingFile pending_;  // the backup under its temporary name
  bool copied_ = false;
  int error_ = 0;
};

}  // namespace toburi

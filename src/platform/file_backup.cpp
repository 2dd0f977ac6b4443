// Backups by hard link, or by copy where links are refused.
#include "platform/file_backup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <vector>

#include "platform/file_reader.h"
#include "platform/file_writer.h"
#include "platform/path_rules.h"
#include "platform/system_io.h"

namespace toburi {
namespace {

// Link errors of file systems that have no hard links (FAT, some network folders), or none
// more for this file: a copy still makes the backup.
bool LinksRefused(int error) {
  return error == EPERM || error == EXDEV || error == EMLINK || error == EOPNOTSUPP ||
         error == ENOSYS;
}

// A name ".NAME.XXXXXX" beside path, as PendingFile names its files, with a random tail.
std::string RandomTemporaryName(const std::string &path) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, sizeof kChars - 2);
  std::string name =
      std::string(path::Directory(path)) + "." + std::string(path::FileName(path)) + ".";
  for (int i = 0; i < 6; ++i)
    name += kChars[pick(random)];
  return name;
}

}  // namespace

FileBackup::~FileBackup() {
  Abandon();
}

bool FileBackup::Take(const std::string &file, const std::string &backup_path, bool sync) {
  Abandon();
  backup_path_ = backup_path;
  copied_ = false;
  error_ = 0;
  struct stat st;
  if (::lstat(backup_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  RemoveStrayTemporaries(backup_path);  // of backups that killed saves took
  if (Link(file)) return true;
  if (!LinksRefused(error_)) return false;
  return Copy(file, sync);
}

bool FileBackup::Link(const std::string &file) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = RandomTemporaryName(backup_path_);
    if (sys::Link(file.c_str(), name.c_str()) == 0) {
      pending_.Adopt(backup_path_, name);
      return true;
    }
    error_ = errno;
    if (error_ != EEXIST) return false;
  }
  return false;
}

bool FileBackup::Copy(const std::string &file, bool sync) {
  FileReader in;
  if (!in.Open(file)) {
    error_ = in.error();
    return false;
  }
  struct stat st;
  mode_t mode = ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : NewFileMode();
  int fd = pending_.Create(backup_path_, mode);
  if (fd < 0) {
    error_ = pending_.error();
    return false;
  }
  FileWriter out;
  out.Adopt(fd);
  std::vector<char> chunk(1 << 20);
  bool done = true;
  while (done && in.remaining() > 0) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(in.remaining(), chunk.size()));
    done = in.Read(chunk.data(), n) && out.Write({chunk.data(), n});
  }
  if (!done && !out.error()) error_ = in.error() ? in.error() : EIO;
  done = done && out.Flush(sync);
  done = out.Close() && done;
  if (!done) {
    if (!error_) error_ = out.error() ? out.error() : EIO;
    pending_.Abandon();  // removes the unfinished copy
    return false;
  }
  // The copy is complete: it stays under its temporary name until Commit.
  copied_ = true;
  return true;
}

bool FileBackup::Commit() {
  const std::string temp_path = pending_.temp_path();
  if (temp_path.empty()) return false;
  if (!pending_.Commit()) {
    error_ = pending_.error();
    return false;
  }
  // When the backup name was already a link to the same file (a save killed between its two
  // renames leaves that), the rename changed nothing and the temporary name is still there.
  ::unlink(temp_path.c_str());
  return true;
}

void FileBackup::Abandon() {
  pending_.Abandon();
}

}  // namespace toburi

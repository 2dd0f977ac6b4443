// Buffered and replacing file output on POSIX descriptors, every call through the fault seam.
#include "platform/file_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/path_rules.h"
#include "platform/system_io.h"
#include "platform/write_protection.h"

namespace toburi {
namespace {

// Collects output in memory and sends it to a descriptor, and builds on that the replacement of
// whole files. AtomicFileWriter::Open inspects the path, then takes a stream directly or has
// PendingFile make a temporary file, whose descriptor goes to the FileWriter. Written bytes pass
// through that buffer, Finish empties and closes it, and Commit renames. The FileWriter owns the
// descriptor and PendingFile the temporary name, so each cleans up its own half. A failure before
// the rename goes through Fail, which keeps the first error and drops the new file.
constexpr std::size_t kBufferSize = 1 << 18;
constexpr int kMaxLinks = 40;  // as the kernel follows them
constexpr char kTemporarySuffix[] = ".XXXXXX";

// "/a/b.txt" gives "/a/.b.txt.XXXXXX". Staying in the target's folder keeps both names on one file
// system, which rename() needs.
std::string TemporaryPattern(const std::string &target) {
  return std::string(path::Directory(target)) + "." + std::string(path::FileName(target)) +
         kTemporarySuffix;
}

// The folder of path as open() takes it.
std::string FolderOf(const std::string &path) {
  std::string_view dir = path::Directory(path);
  return dir.empty() ? std::string(".") : std::string(dir);
}

// Brings the folder's entries (a rename just made) to the disk. Some file systems cannot; the
// file is complete under its name either way, so this is never a failure of the write.
void SyncFolder(const std::string &path) {
  int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The name whose temporaries hold spooled stream output: in $TMPDIR, or /tmp.
std::string SpoolName() {
  const char *folder = std::getenv("TMPDIR");
  std::string name = folder && folder[0] == '/' ? folder : "/tmp";
  if (name.back() != '/') name += '/';
  return name + "toburi-spool";
}

bool FolderWriteProtected(const std::string &path) {
  struct stat st;
  return ::stat(FolderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         IsWriteProtected(st.st_mode, st.st_uid, st.st_gid);
}

}  // namespace

FileWriter::~FileWriter() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileWriter::Open(const std::string &path) {
  int fd = sys::Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error_ = errno;
    return false;
  }
  Adopt(fd);
  return true;
}

// Any descriptor still held is closed, and the old error and unwritten bytes are dropped, so the
// writer starts afresh.
void FileWriter::Adopt(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  error_ = 0;
  buffer_.clear();
  buffer_.reserve(kBufferSize);
}

// write() may take only part of the data, so the loop moves on by what was taken. A signal that
// interrupts it before anything is written is no error, and the call is repeated.
bool FileWriter::WriteOut(const char *data, std::size_t n) {
  while (n > 0) {
    ssize_t done = sys::Write(fd_, data, n);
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
  // The buffer never grows past 262144 bytes: with 262000 held, 200 more would make 262200, so the
  // old bytes go out first. That flush also keeps the order when a large piece then bypasses the
  // buffer.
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
    // Cleared even after a failure, since part of it may already be out and a second attempt would
    // repeat those bytes.
    buffer_.clear();
    if (!written) return false;
  }
  if (sync && sys::Sync(fd_) != 0) {
    error_ = errno;
    return false;
  }
  return true;
}

bool FileWriter::Close() {
  // A repeated Close, or one after a failed first Open, reports the stored outcome again.
  if (fd_ < 0) return error_ == 0;
  if (error_ == 0) Flush();
  if (sys::Close(fd_) != 0 && error_ == 0) error_ = errno;
  // Forgotten even when close() fails: Linux has released the number by then, and closing it again
  // could hit a descriptor opened since.
  fd_ = -1;
  return error_ == 0;
}

void FileWriter::Discard() {
  buffer_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

mode_t NewFileMode() {
  // The mask can only be read by setting it, so the second call puts it back. With a mask of 022
  // the result is 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

PendingFile::~PendingFile() {
  Abandon();
}

int PendingFile::Create(const std::string &target, mode_t mode) {
  Abandon();
  target_ = target;
  temp_path_ = TemporaryPattern(target);
  int fd = sys::MakeTemporary(temp_path_.data());
  if (fd < 0) {
    error_ = errno;
    temp_path_.clear();
    return -1;
  }
  ::fchmod(fd, mode);  // mkstemp makes the file private
  // On a file system without locks the file stays unlocked, and the cleaning goes by its name
  // alone.
  lock_fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (lock_fd_ >= 0) ::flock(lock_fd_, LOCK_EX | LOCK_NB);
  return fd;
}

void PendingFile::Unlock() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
  lock_fd_ = -1;
}

void PendingFile::Adopt(const std::string &target, const std::string &temp_path) {
  Abandon();
  target_ = target;
  temp_path_ = temp_path;
}

bool PendingFile::Commit() {
  if (temp_path_.empty()) return false;
  if (sys::Rename(temp_path_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    Abandon();
    return false;
  }
  temp_path_.clear();
  Unlock();
  return true;
}

void PendingFile::Abandon() {
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  temp_path_.clear();
  Unlock();
}

namespace {

WriteTarget::Kind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return WriteTarget::Kind::kRegular;
  if (S_ISFIFO(mode) || S_ISCHR(mode)) return WriteTarget::Kind::kStream;
  return WriteTarget::Kind::kOther;
}

// The descriptor number when path names one of the process's own open descriptors.
int DescriptorNamed(std::string_view path) {
  for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(folder)) continue;
    std::string_view digits = path.substr(folder.size());
    // At most six digits, so stoi cannot overflow. "/dev/fd/3" gives 3, while "/dev/fd/" and
    // "/dev/fd/3x" give -1.
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      return -1;
    return std::stoi(std::string(digits));
  }
  return -1;
}

// Follows the texts of path's links up to a descriptor's name; -1 when they reach none.
int DescriptorThroughLinks(std::string path) {
  struct stat st;
  for (int links = 0; links <= kMaxLinks; ++links) {
    // Tested before each link is read, because the link behind "/proc/self/fd/1" leads on to
    // whatever is open there, and the descriptor would be lost.
    if (int fd = DescriptorNamed(path); fd >= 0) return fd;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return -1;
    // Links under /proc report a size of 0, so 255 is assumed for them.
    std::string text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return -1;
    text.resize(static_cast<std::size_t>(n));
    // A relative text counts from the link's own folder: "/a/b" holding "c" becomes "/a/c".
    path = text.starts_with('/') ? text : std::string(path::Directory(path)) + text;
  }
  return -1;
}

// The name a dangling link ends at, following the links' texts.
bool DanglingEnd(std::string &path) {
  struct stat st;
  for (int links = 0; links <= kMaxLinks; ++links) {
    // The first name that does not exist is the one to create, and path already holds it. Any
    // other error is left in errno for the caller.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISLNK(st.st_mode)) return false;  // it exists after all
    std::string text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return false;
    text.resize(static_cast<std::size_t>(n));
    path = text.starts_with('/') ? text : std::string(path::Directory(path)) + text;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

bool InspectWriteTarget(const std::string &path, WriteTarget &target) {
  target = WriteTarget{};
  target.path = path;
  if (path.empty() || path.back() == '/') {
    errno = path.empty() ? EINVAL : EISDIR;  // no file name to write
    return false;
  }
  struct stat st;
  const bool found = ::lstat(path.c_str(), &st) == 0;
  const int lstat_error = errno;
  // Only a descriptor's name or a link can lead to a descriptor: a plain file is looked at once.
  if (DescriptorNamed(path) >= 0 || (found && S_ISLNK(st.st_mode))) {
    if (int fd = DescriptorThroughLinks(path); fd >= 0) {
      if (::fstat(fd, &st) != 0) return false;
      target.descriptor = fd;
      target.kind = WriteTarget::Kind::kStream;
      target.mode = st.st_mode;
      return true;
    }
  }
  if (!found) {
    errno = lstat_error;
    return lstat_error == ENOENT;  // a new file
  }
  if (S_ISLNK(st.st_mode)) {
    if (::stat(path.c_str(), &st) != 0) {
      // A link to a file not there yet: the file is made where the link points.
      return errno == ENOENT && DanglingEnd(target.path);
    }
    if (S_ISREG(st.st_mode)) {
      // The file itself is replaced, beside itself, so the link stays a link.
      char *real = ::realpath(path.c_str(), nullptr);
      if (!real) return false;
      target.path = real;
      std::free(real);
    }
    // Anything else is opened through the link (/dev/stdout names the process's output).
  }
  target.mode = st.st_mode;
  target.owner = st.st_uid;
  target.group = st.st_gid;
  target.kind = KindOf(st.st_mode);
  return true;
}

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

// Only the first failure is recorded, so a later one cannot hide the cause. A missing errno
// becomes EIO, as 0 would read as success. It returns false so callers can return its result
// directly.
bool AtomicFileWriter::Fail(WriteStage stage, int error) {
  if (stage_ == WriteStage::kNone) {
    stage_ = stage;
    error_ = error ? error : EIO;
  }
  Abandon();
  return false;
}

bool AtomicFileWriter::OpenStream() {
  // Without a reader a FIFO refuses at once (ENXIO) instead of blocking the program.
  int fd = target_.descriptor >= 0
               ? ::fcntl(target_.descriptor, F_DUPFD_CLOEXEC, 0)
               : sys::Open(target_.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) return Fail(WriteStage::kCreate, errno);
  if (target_.descriptor < 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  open_ = true;
  if (!options_.spool_streams) {
    out_.Adopt(fd);
    direct_ = true;
    return true;
  }
  spooled_stream_ = fd;
  const std::string spool = SpoolName();
  RemoveStrayTemporaries(spool);
  int spool_fd = pending_.Create(spool, 0600);
  if (spool_fd < 0) return Fail(WriteStage::kCreate, pending_.error());
  out_.Adopt(spool_fd);
  return true;
}

bool AtomicFileWriter::CopySpoolToStream() {
  FileWriter stream;
  stream.Adopt(spooled_stream_);
  spooled_stream_ = -1;
  int in = ::open(pending_.temp_path().c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(WriteStage::kWrite, errno);
  std::vector<char> chunk(1 << 20);
  ssize_t n = 0;
  while ((n = ::read(in, chunk.data(), chunk.size())) > 0 &&
         stream.Write({chunk.data(), static_cast<std::size_t>(n)})) {
  }
  const int read_error = n < 0 ? errno : 0;
  ::close(in);
  pending_.Abandon();
  if (read_error) return Fail(WriteStage::kWrite, read_error);
  return stream.Close() || Fail(WriteStage::kWrite, stream.error());
}

bool AtomicFileWriter::Check(const std::string &path, ReplaceOptions options) {
  options_ = options;
  if (!InspectWriteTarget(path, target_)) return Fail(WriteStage::kCreate, errno);
  using Kind = WriteTarget::Kind;
  if (target_.kind == Kind::kOther || (target_.kind == Kind::kStream && !options.write_streams))
    return Fail(WriteStage::kCreate, S_ISDIR(target_.mode) ? EISDIR : EINVAL);
  // A descriptor of the program's own (/dev/stdout) was opened for writing by whoever started
  // it: its bits are not asked.
  if (target_.kind != Kind::kNone && target_.descriptor < 0 &&
      IsWriteProtected(target_.mode, target_.owner, target_.group)) {
    write_protected_ = true;
    return Fail(WriteStage::kCreate, EACCES);
  }
  // The folder takes the temporary file by the same rule, root or not.
  if (target_.kind != Kind::kStream && FolderWriteProtected(target_.path))
    return Fail(WriteStage::kCreate, EACCES);
  return true;
}

bool AtomicFileWriter::Open(const std::string &path, ReplaceOptions options) {
  if (!Check(path, options)) return false;
  using Kind = WriteTarget::Kind;
  if (target_.kind == Kind::kStream) return OpenStream();
  if (options.remove_strays) RemoveStrayTemporaries(target_.path);
  const bool existed = target_.kind == Kind::kRegular;
  mode_t mode = existed ? target_.mode & 07777 : NewFileMode();
  int fd = pending_.Create(target_.path, mode & 0777);
  if (fd < 0) return Fail(WriteStage::kCreate, pending_.error());
  if (existed && (target_.owner != ::geteuid() || target_.group != ::getegid()) &&
      ::fchown(fd, target_.owner, target_.group) != 0) {
    mode &= 0777;  // set-id bits only ever go with the file's own owner
  }
  if (mode != (mode & 0777)) ::fchmod(fd, mode);
  out_.Adopt(fd);
  open_ = true;
  return true;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (!open_ || finished_) return false;
  if (!out_.Write(bytes)) return Fail(WriteStage::kWrite, out_.error());
  return true;
}

bool AtomicFileWriter::Finish(const Amend &amend) {
  if (!open_) return false;
  if (finished_) return true;
  // The amendment opens the file by name, so the buffered bytes must be in it first.
  if (!out_.Flush()) return Fail(WriteStage::kWrite, out_.error());
  if (amend && !direct_) {
    if (int error = amend(pending_.temp_path())) return Fail(WriteStage::kWrite, error);
  }
  // Still open: the sync takes what the amendment wrote through its own descriptor too.
  bool done = direct_ || out_.Flush(options_.sync);
  // Close comes first in the expression so that the descriptor is released even when the sync
  // failed.
  done = out_.Close() && done;
  if (!done) return Fail(WriteStage::kWrite, out_.error());
  finished_ = true;
  return true;
}

bool AtomicFileWriter::Commit() {
  if (!Finish()) return false;
  open_ = false;
  if (direct_) return true;
  if (spooled_stream_ >= 0) return CopySpoolToStream();
  if (!pending_.Commit()) {
    stage_ = WriteStage::kPlace;
    error_ = pending_.error();
    return false;
  }
  if (options_.sync) SyncFolder(target_.path);
  return true;
}

void AtomicFileWriter::Abandon() {
  if (out_.is_open()) out_.Discard();
  pending_.Abandon();
  if (spooled_stream_ >= 0) ::close(spooled_stream_);
  spooled_stream_ = -1;
  open_ = false;
}

bool AtomicFileWriter::FailWrite(int error) {
  return Fail(WriteStage::kWrite, error);
}

bool AtomicFileWriter::temporary_refused() const {
  return stage_ == WriteStage::kCreate && (error_ == EACCES || error_ == EPERM) &&
         target_.kind == WriteTarget::Kind::kRegular && !write_protected_;
}

namespace {

// Removes a file of the temporary naming unless it is something else than a regular file of
// the process's user, or a writer still holds it. A file system without locks makes every
// such file look left over, as the names alone did before.
void RemoveIfStray(const std::string &path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return;
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (!held) ::unlink(path.c_str());
  ::close(fd);
}

// The NAME of an entry ".NAME.XXXXXX", or nothing when the entry is not of that naming.
std::optional<std::string_view> TemporaryOf(std::string_view entry) {
  const std::size_t tail = sizeof kTemporarySuffix - 1;  // the dot and six characters
  if (entry.size() < 2 + tail || entry[0] != '.' || entry[entry.size() - tail] != '.')
    return std::nullopt;
  for (char c : entry.substr(entry.size() - tail + 1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  return entry.substr(1, entry.size() - 1 - tail);
}

}  // namespace

void RemoveStrayTemporaries(const std::string &folder,
                            const std::function<bool(std::string_view name)> &ours) {
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> strays;
  path::ForEachEntry(prefix, [&](std::string_view entry) {
    std::optional<std::string_view> name = TemporaryOf(entry);
    if (name && !name->empty() && ours(*name)) strays.emplace_back(entry);
  });
  for (const std::string &stray : strays)
    RemoveIfStray(prefix + stray);
}

void RemoveStrayTemporaries(const std::string &path) {
  const std::string_view name = path::FileName(path);
  RemoveStrayTemporaries(std::string(path::Directory(path)),
                         [&](std::string_view entry) { return entry == name; });
}

}  // namespace toburi

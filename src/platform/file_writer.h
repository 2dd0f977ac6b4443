// The one write layer of the program. Every file that replaces another (document, exports,
// HTML pages, settings, PDF) is written under a temporary name beside it, every write, flush
// and close is checked, and only the complete file is renamed over the old one: at every
// moment the name holds either the complete old file or the complete new one.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace toburi {

// Buffered output on a descriptor that remembers the first system error.
class FileWriter {
 public:
  FileWriter() = default;
  FileWriter(const FileWriter &) = delete;
  FileWriter &operator=(const FileWriter &) = delete;
  ~FileWriter();

  // Creates the file, replacing an existing one in place (no temporary file).
  bool Open(const std::string &path);
  // Takes an already open descriptor; the writer closes it.
  void Adopt(int fd);
  bool Write(std::string_view bytes);
  // Writes the buffer out; with sync, also to the disk.
  bool Flush(bool sync = false);
  // Flushes and closes; false when anything failed since Open.
  bool Close();
  // Closes without writing what is buffered (the file is being dropped).
  void Discard();
  bool is_open() const { return fd_ >= 0; }
  bool ok() const { return error_ == 0; }
  // The first errno seen, 0 when all went well.
  int error() const { return error_; }

 private:
  bool WriteOut(const char *data, std::size_t n);

  int fd_ = -1;
  int error_ = 0;
  std::vector<char> buffer_;
};

// The mode a new file gets: 0666 less the process's umask.
mode_t NewFileMode();

// A temporary file ".NAME.XXXXXX" beside a target file, renamed over the target on Commit and
// removed otherwise.
class PendingFile {
 public:
  PendingFile() = default;
  PendingFile(const PendingFile &) = delete;
  PendingFile &operator=(const PendingFile &) = delete;
  ~PendingFile();

  // Creates the temporary file with mode and returns its open descriptor, which the caller
  // then owns; -1 with error() set when it cannot be created.
  int Create(const std::string &target, mode_t mode);
  int Create(const std::string &target) { return Create(target, NewFileMode()); }
  // Takes the file already at temp_path, made by the caller, as the temporary file for target.
  void Adopt(const std::string &target, const std::string &temp_path);
  const std::string &temp_path() const { return temp_path_; }
  bool Commit();
  void Abandon();
  int error() const { return error_; }

 private:
  void Unlock();

  std::string target_;
  std::string temp_path_;  // empty when there is none
  // Holds a lock on the file made by Create while it is pending, which tells the stray
  // cleaning of other writers that it is not left over (the lock ends with the process).
  int lock_fd_ = -1;
  int error_ = 0;
};

// What stands at a path that a writer is to replace.
struct WriteTarget {
  enum class Kind {
    kNone,     // nothing yet: a new file
    kRegular,  // a file, replaced by the new one
    kStream,   // a FIFO or character device: only ever written directly
    kOther,    // a folder, block device or socket: never written
  };
  std::string path;  // the file to write: the path given, its symbolic links followed
  Kind kind = Kind::kNone;
  // A stream that is one of the program's own descriptors (/dev/stdout, /dev/fd/N,
  // /proc/self/fd/N): written through a duplicate, so a shell's ">>" still appends.
  int descriptor = -1;
  mode_t mode = 0;  // of an existing file
  uid_t owner = 0;
  gid_t group = 0;
};

// Follows the symbolic links of path's last component (a link to a missing file names that
// file) and says what stands there. False with errno when the path cannot be looked at.
bool InspectWriteTarget(const std::string &path, WriteTarget &target);

// Where a replacing write failed.
enum class WriteStage {
  kNone,
  kCreate,  // the target was refused, or no temporary file could be made beside it
  kWrite,   // a write, flush or close failed
  kPlace,   // the complete file could not be renamed over the target
};

struct ReplaceOptions {
  // The new file reaches the disk before it takes the name, and the folder after, so that
  // a crash cannot leave an empty file under the name. Exports that can be made again skip it.
  bool sync = true;
  // A FIFO or character device at the path (an export to /dev/stdout) is written directly;
  // otherwise it is refused like any target that is not a regular file.
  bool write_streams = false;
  // With write_streams: the bytes for a stream first go to a temporary file in the system's
  // temporary folder and are copied to the stream on Commit, for a writer that amends its file
  // once complete (the PDF's text layer).
  bool spool_streams = false;
  // Before the temporary file is made, the ones that killed writes of the same name left
  // beside it are removed. A writer of many files in one folder (the HTML pages) clears them
  // once for all its names instead (RemoveStrayTemporaries with a test of the names).
  bool remove_strays = true;
};

// Replaces the file at a path with new contents, as the header says. A symbolic link is
// written through (the link stays; the file it names is replaced). The new file keeps the old
// one's mode (and owner and group where the system allows). A write-protected file (see
// platform/write_protection.h) is refused, as are an empty name and a name ending in "/".
// Nothing replaces the target unless Commit succeeds; the temporary file is removed on every
// other path.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  AtomicFileWriter(const AtomicFileWriter &) = delete;
  AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;
  ~AtomicFileWriter();

  // A last change made to the complete file under its temporary name, before it is synced
  // (the PDF's text layer); returns 0, or the errno that fails the write.
  using Amend = std::function<int(const std::string &temporary_path)>;

  // Looks at what stands at path and refuses it as Open would, without making or changing
  // anything: false with the failure recorded as Open records it. Open begins with it; a
  // writer of many files checks all their names before it writes the first.
  bool Check(const std::string &path, ReplaceOptions options = {});
  bool Open(const std::string &path, ReplaceOptions options = {});
  bool Write(std::string_view bytes);
  // Makes the new file complete under its temporary name: flushed, amended, synced and closed.
  bool Finish(const Amend &amend = {});
  // Finishes when not done yet, renames the file over the target and syncs the folder.
  bool Commit();
  // Drops the new file; the target stays as it was.
  void Abandon();
  // Drops the new file because the caller could not make its bytes (memory ran out): error
  // is recorded as a failed write. Returns false.
  bool FailWrite(int error);

  const WriteTarget &target() const { return target_; }
  bool writes_directly() const { return direct_; }
  // The first errno seen and the stage it stopped at.
  int error() const { return error_; }
  WriteStage failed_stage() const { return stage_; }
  // True when the target's folder refused the temporary file (it may still allow writing the
  // target itself, which is never done: a failure would leave half a file).
  bool temporary_refused() const;
  // True when the target was refused as write-protected (error() is then EACCES).
  bool write_protected() const { return write_protected_; }

 private:
  bool Fail(WriteStage stage, int error);
  bool OpenStream();
  bool CopySpoolToStream();

  ReplaceOptions options_;
  WriteTarget target_;
  FileWriter out_;
  PendingFile pending_;
  bool open_ = false;
  bool finished_ = false;
  bool direct_ = false;
  int spooled_stream_ = -1;  // the stream a spooled write goes to on Commit
  bool write_protected_ = false;
  int error_ = 0;
  WriteStage stage_ = WriteStage::kNone;
};

// Removes the temporary files of this layer's naming (".NAME.XXXXXX" for the file at path)
// that a write killed before its end left beside path: regular files of the process's user
// that no live writer holds (a writer in progress, in this process or another, is left alone).
void RemoveStrayTemporaries(const std::string &path);
// The same in one folder ("" for the current one) for every NAME that ours accepts.
void RemoveStrayTemporaries(const std::string &folder,
                            const std::function<bool(std::string_view name)> &ours);

}  // namespace toburi

// Buffered file output that remembers the first system error, and a writer that replaces a
// file only once the new contents are completely on disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toburi {

class FileWriter {
 public:
  FileWriter() = default;
  FileWriter(const FileWriter &) = delete;
  FileWriter &operator=(const FileWriter &) = delete;
  ~FileWriter();

  // Creates the file, replacing an existing one.
  bool Open(const std::string &path);
  // Takes an already open descriptor; the writer closes it.
  void Adopt(int fd);
  bool Write(std::string_view bytes);
  // Writes the buffer out; with sync, also to the disk.
  bool Flush(bool sync = false);
  // Flushes and closes; false when anything failed since Open.
  bool Close();
  bool ok() const { return error_ == 0; }
  // The first errno seen, 0 when all went well.
  int error() const { return error_; }

 private:
  bool WriteOut(const char *data, std::size_t n);

  int fd_ = -1;
  int error_ = 0;
  std::vector<char> buffer_;
};

// A temporary file beside a target file, renamed over the target on Commit and removed
// otherwise: the new contents replace the old ones only once they are complete.
class PendingFile {
 public:
  PendingFile() = default;
  PendingFile(const PendingFile &) = delete;
  PendingFile &operator=(const PendingFile &) = delete;
  ~PendingFile();

  // Creates the temporary file (with the mode a new file gets) and returns its open
  // descriptor, which the caller then owns; -1 with error() set when it cannot be created.
  int Create(const std::string &target);
  const std::string &temp_path() const { return temp_path_; }
  bool Commit();
  void Abandon();
  int error() const { return error_; }

 private:
  std::string target_;
  std::string temp_path_;  // empty when there is none
  int error_ = 0;
};

class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  AtomicFileWriter(const AtomicFileWriter &) = delete;
  AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFileWriter();

  // Creates a temporary file in the folder of path.
  bool Open(const std::string &path);
  bool Write(std::string_view bytes) { return out_.Write(bytes); }
  // Flushes (to the disk too, with sync), closes, and renames the temporary file over path.
  // Without sync a crash soon after may still lose the new contents; a failed write never
  // replaces the old file either way.
  bool Commit(bool sync = true);
  int error() const { return pending_.error() ? pending_.error() : out_.error(); }

 private:
  FileWriter out_;
  PendingFile pending_;
  bool open_ = false;
};

}  // namespace toburi

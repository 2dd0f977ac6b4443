// Export output with replacing writes and user-facing failure messages.
#include "exchange/export_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io_error.h"

namespace toburi {
namespace {

// What stands at path now decides how it may be replaced.
enum class Target { kReplaceable, kDirect, kRefused };

Target Inspect(const std::string &path, int &error) {
  if (path.empty()) {
    error = ENOENT;
    return Target::kRefused;
  }
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return Target::kReplaceable;  // nothing there yet
  if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
    return Target::kRefused;
  }
  if (!S_ISREG(st.st_mode)) return Target::kDirect;  // a link, a device, a pipe
  // Renaming over a write-protected file would succeed; the user asked for it to be kept.
  if (::access(path.c_str(), W_OK) != 0) {
    error = errno;
    return Target::kRefused;
  }
  return Target::kReplaceable;
}

}  // namespace

ExportFile::~ExportFile() = default;

bool ExportFile::Open(const std::string &path) {
  path_ = path;
  message_.clear();
  int error = 0;
  Target target = Inspect(path, error);
  if (target == Target::kRefused) {
    FailOpen(error);
    return false;
  }
  if (target == Target::kReplaceable) {
    atomic_ = std::make_unique<AtomicFileWriter>();
    if (atomic_->Open(path)) return true;
    atomic_.reset();  // no new file in that folder: try the file itself
  }
  direct_ = std::make_unique<FileWriter>();
  if (direct_->Open(path)) return true;
  FailOpen(direct_->error());
  direct_.reset();
  return false;
}

bool ExportFile::Write(std::string_view bytes) {
  if (!ok()) return false;
  bool written = atomic_ ? atomic_->Write(bytes) : direct_ && direct_->Write(bytes);
  if (!written) FailWrite(atomic_ ? atomic_->error() : direct_ ? direct_->error() : EBADF);
  return written;
}

bool ExportFile::WriteLine(std::string_view line) {
  return Write(line) && Write("\r\n");
}

bool ExportFile::Commit() {
  if (!ok()) return false;
  bool done = false;
  if (atomic_) {
    // An export can be made again from the document: the rename keeps the old file whole until
    // the new one is complete, and waiting for the disk as a document save does buys nothing.
    done = atomic_->Commit(/*sync=*/false);
    if (!done) FailWrite(atomic_->error());
  } else if (direct_) {
    done = direct_->Close();
    if (!done) FailWrite(direct_->error());
  }
  atomic_.reset();
  direct_.reset();
  return done;
}

FileOutcome ExportFile::outcome() const {
  if (ok()) return {};
  return FileOutcome{FileOutcome::Kind::kError, message_};
}

void ExportFile::FailOpen(int error) {
  message_ = messages_ == Messages::kStream ? FormatMessage(file_message::kCannotCreate, path_)
                                            : IoErrorMessage(error);
}

void ExportFile::FailWrite(int error) {
  message_ = messages_ == Messages::kStream ? std::string(file_message::kWriteError)
                                            : IoErrorMessage(error);
  // The old file stays as it was: drop the unfinished one.
  atomic_.reset();
  direct_.reset();
}

}  // namespace toburi

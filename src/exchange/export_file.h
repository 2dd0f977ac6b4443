// The one output path of the exports: bytes go to a file that replaces the old one only when
// everything was written, and a failure becomes the message the user is shown.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "document/document_file.h"
#include "platform/file_writer.h"

namespace toburi {

class ExportFile {
 public:
  // How failures are worded: the system's input/output messages ("ディスクがいっぱいです", ...)
  // or the stream messages of the tree index ("ファイル %s を作成できません", ...).
  enum class Messages { kSystem, kStream };

  explicit ExportFile(Messages messages = Messages::kSystem) : messages_(messages) {}
  ExportFile(const ExportFile &) = delete;
  ExportFile &operator=(const ExportFile &) = delete;
  ~ExportFile();

  // Starts the file at path. A regular file (or none) is written beside the old one and put
  // in its place by Commit, so a failed export never leaves a half-written file behind; other
  // targets (a device, a link, a folder that takes no new file) are written directly.
  bool Open(const std::string &path);
  bool Write(std::string_view bytes);
  // The line followed by CR LF.
  bool WriteLine(std::string_view line);
  // Finishes the file; false (with the message) when anything failed.
  bool Commit();

  bool ok() const { return message_.empty(); }
  // The failure as the user sees it; empty while all is well.
  const std::string &message() const { return message_; }
  // ok() as a FileOutcome, for callers that report one.
  FileOutcome outcome() const;

 private:
  void FailOpen(int error);
  void FailWrite(int error);

  Messages messages_;
  std::string path_;
  std::string message_;
  std::unique_ptr<AtomicFileWriter> atomic_;
  std::unique_ptr<FileWriter> direct_;
};

}  // namespace toburi

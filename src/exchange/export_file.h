// The one output path of the exports: bytes go to a file that replaces the old one only when
// everything was written, and a failure becomes the message the user is shown.
#pragma once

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

  // Starts the file at path. It is written beside the old one and put in its place by Commit,
  // so a failed export leaves the earlier file as it was; a symbolic link is written through.
  // Refused, with nothing written: path naming the same file as document_path (the document
  // the export is made from; "NonTitled" or empty for none), a write-protected file, a folder
  // or device that is not a stream, and a file whose folder takes no temporary file (which
  // names the folder). A FIFO or character device (/dev/stdout) is written directly.
  bool Open(const std::string &path, const std::string &document_path = {});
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
  void Fail(int error);

  Messages messages_;
  std::string path_;
  std::string message_;
  AtomicFileWriter out_;
};

// True when path names the same file as document_path, the document an output is made from
// ("NonTitled" or empty for a document never saved).
bool IsTheDocument(const std::string &path, const std::string &document_path);

}  // namespace toburi

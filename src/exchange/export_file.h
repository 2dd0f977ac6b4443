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
  // Whether Open removes the temporary files that killed writes of the same name left: a
  // writer of many files clears them once for all its names instead.
  enum class Strays { kRemove, kClearedByCaller };

  explicit ExportFile(Strays strays = Strays::kRemove) : strays_(strays) {}
  ExportFile(const ExportFile &) = delete;
  ExportFile &operator=(const ExportFile &) = delete;

  // Starts the file at path. It is written beside the old one and put in its place by Commit,
  // so a failed export leaves the earlier file as it was; a symbolic link is written through.
  // Refused, with nothing written: path naming the same file as document_path (the document
  // the export is made from; "NonTitled" or empty for none), and what the write layer refuses
  // (a write-protected file, a folder, a folder that takes no temporary file). A FIFO or
  // character device (/dev/stdout) is written directly. Failures are worded as every writer
  // words them (WriteFailureMessage).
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
  void Fail();

  Strays strays_;
  std::string path_;
  std::string message_;
  AtomicFileWriter out_;
};

// True when path names the same file as document_path, the document an output is made from
// ("NonTitled" or empty for a document never saved).
bool IsTheDocument(const std::string &path, const std::string &document_path);

}  // namespace toburi

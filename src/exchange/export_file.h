// The one output path of the exports: bytes go to a file that replaces the old one only when
// everything was written, and a failure becomes the message the user is shown.
#pragma once

#include <string>
#include <string_view>

#include "document/document_file.h"
#include "exchange/text_form.h"
#include "platform/file_writer.h"

namespace toburi {

class ExportFile {
 public:
  // How failures are worded: the system's input/output messages ("ディスクがいっぱいです", ...)
  // or the stream messages of the tree index ("ファイル %s を作成できません", ...).
  enum class Messages { kSystem, kStream };

  explicit ExportFile(Messages messages = Messages::kSystem) : messages_(messages) {}
  // Lines written in form (WriteLine, WriteLines): Shift_JIS with CR LF writes the bytes as
  // they are; any other form goes through the encoder.
  explicit ExportFile(TextForm form, Messages messages = Messages::kSystem)
      : messages_(messages),
        eol_(form.eol()),
        decode_(form.encoding != TextEncoding::kShiftJis),
        native_(form.native()),
        encoder_(form) {}
  ExportFile(const ExportFile &) = delete;
  ExportFile &operator=(const ExportFile &) = delete;

  // Starts the file at path. It is written beside the old one and put in its place by Commit,
  // so a failed export leaves the earlier file as it was; a symbolic link is written through.
  // Refused, with nothing written: path naming the same file as document_path (the document
  // the export is made from; "NonTitled" or empty for none), a write-protected file, a folder
  // or device that is not a stream, and a file whose folder takes no temporary file (which
  // names the folder). A FIFO or character device (/dev/stdout) is written directly.
  bool Open(const std::string &path, const std::string &document_path = {});
  // Bytes as they are, whatever the form.
  bool Write(std::string_view bytes);
  // The line (CP932) followed by the line end, in the file's form.
  bool WriteLine(std::string_view line);
  // Text made of whole lines each ending in CR LF (a body's text), in the file's form.
  bool WriteLines(std::string_view lines);
  // Finishes the file; false (with the message) when anything failed.
  bool Commit();

  bool ok() const { return message_.empty(); }
  // The failure as the user sees it; empty while all is well.
  const std::string &message() const { return message_; }
  // ok() as a FileOutcome, for callers that report one.
  FileOutcome outcome() const;
  // Bytes outside any Shift_JIS character that a UTF-8 file got as U+FFFD.
  std::size_t replaced() const { return encoder_.replaced(); }

 private:
  void Fail(int error);

  Messages messages_;
  std::string path_;
  std::string message_;
  AtomicFileWriter out_;
  // What the form asks, worked out once: the Shift_JIS lines go out with no work per byte.
  std::string_view eol_ = "\r\n";
  bool decode_ = false;  // UTF-8: every line through the encoder
  bool native_ = true;   // Shift_JIS with CR LF: bodies as they are
  TextFormEncoder encoder_{TextForm{}};
};

// True when path names the same file as document_path, the document an output is made from
// ("NonTitled" or empty for a document never saved).
bool IsTheDocument(const std::string &path, const std::string &document_path);

}  // namespace toburi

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
  // Whether Open removes the temporary files that killed writes of the same name left: a
  // writer of many files clears them once for all its names instead.
  enum class Strays { kRemove, kClearedByCaller };

  // Lines written in form (WriteLine, WriteLines): Shift_JIS with CR LF writes the bytes as
  // they are; any other form goes through the encoder.
  explicit ExportFile(TextForm form = {}, Strays strays = Strays::kRemove)
      : strays_(strays),
        eol_(form.eol()),
        decode_(form.encoding != TextEncoding::kShiftJis),
        native_(form.native()),
        encoder_(form) {}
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
  // The message Open would refuse path with, found without making or changing anything; empty
  // when Open would go on. A writer of many files asks it for every name before the first.
  static std::string Refusal(const std::string &path, const std::string &document_path = {});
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
  void Fail();

  Strays strays_;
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

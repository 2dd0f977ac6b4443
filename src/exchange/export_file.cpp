// Export output through the replacing writer, with the messages the user sees.
#include "exchange/export_file.h"

#include "platform/io_error.h"
#include "platform/path_rules.h"

namespace toburi {

bool IsTheDocument(const std::string &path, const std::string &document_path) {
  return !document_path.empty() && document_path != kNonTitled &&
         path::SameFile(path, document_path);
}

namespace {

// An export can be made again from the document: the rename keeps the old file whole until
// the new one is complete, and waiting for the disk as a document save does buys nothing.
ReplaceOptions ExportOptions(ExportFile::Strays strays) {
  return {
      .sync = false, .write_streams = true, .remove_strays = strays == ExportFile::Strays::kRemove};
}

}  // namespace

std::string ExportFile::Refusal(const std::string &path, const std::string &document_path) {
  if (IsTheDocument(path, document_path)) return kOutputIsDocument;
  AtomicFileWriter out;
  if (out.Check(path, ExportOptions(Strays::kClearedByCaller))) return {};
  return WriteFailureMessage(path, out);
}

bool ExportFile::Open(const std::string &path, const std::string &document_path) {
  path_ = path;
  message_.clear();
  if (IsTheDocument(path, document_path)) {
    message_ = kOutputIsDocument;
    return false;
  }
  if (!out_.Open(path, ExportOptions(strays_))) Fail();
  return ok();
}

bool ExportFile::Write(std::string_view bytes) {
  if (!ok()) return false;
  if (!out_.Write(bytes)) Fail();
  return ok();
}

bool ExportFile::WriteLine(std::string_view line) {
  // Shift_JIS lines are written as they stand, without a copy.
  if (!decode_) return Write(line) && Write(eol_);
  return Write(encoder_.Line(line));
}

bool ExportFile::WriteLines(std::string_view lines) {
  return Write(native_ ? lines : encoder_.Lines(lines));
}

bool ExportFile::Commit() {
  if (!ok()) return false;
  if (!out_.Commit()) Fail();
  return ok();
}

FileOutcome ExportFile::outcome() const {
  if (ok()) return {};
  return FileOutcome{FileOutcome::Kind::kError, message_};
}

void ExportFile::Fail() {
  if (ok()) message_ = WriteFailureMessage(path_, out_);
}

}  // namespace toburi

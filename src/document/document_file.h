// The document file: reading it into a forest, writing a forest to it, and the backup made
// before each save.
//
// Layout: an 8-byte little-endian version (value x 10000; the writer stores 10000), then a
// 4-byte tree length and the tree text (one line per item in absolute-index order: one TAB per
// level, the title, CR LF), then for each item a 4-byte body length and its lines, each
// followed by CR LF.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "platform/byte_block.h"

namespace toburi {

// What a load or save came to, with the message the user must see (UTF-8).
struct FileOutcome {
  enum class Kind {
    kOk,
    kRefused,  // version too new: an error box, the open document stays
    kError,    // a message box naming the failure
  };
  Kind kind = Kind::kOk;
  std::string message;

  bool ok() const { return kind == Kind::kOk; }
};

struct ReadDocumentResult {
  FileOutcome outcome;
  std::vector<std::unique_ptr<Item>> roots;  // the forest read, complete only when ok
  std::vector<Item *> order;                 // its items in absolute-index order
};

// Parses a whole document file's bytes without touching any open document. Every length is
// checked against the bytes left. The bodies read keep views into bytes instead of copies.
ReadDocumentResult ReadDocument(const SharedBytes &bytes);
inline ReadDocumentResult ReadDocument(std::string_view bytes) {
  return ReadDocument(std::make_shared<const ByteBlock>(bytes));
}

// Opens a document as the editor does: the new forest replaces the open one only when the
// whole file was read; on any failure the open document stays as it was. Either way the
// document ends with item 0 selected, ItemSerial the number of items read (or held),
// the special folders bound and ModifiedFlag false.
FileOutcome LoadDocument(Document &doc, const std::string &path);

// Writes the forest to doc.file_name through a temporary file in the same folder, so that a
// failed save never leaves a partial file under the document's name. Clears ModifiedFlag on
// success only.
FileOutcome WriteDocument(Document &doc);

// Bytes of the whole file, as WriteDocument writes them.
std::string DocumentBytes(const Document &doc);

// Renames an existing file at doc.file_name to its ".bak" name, replacing an older backup.
// True when no file was there or the backup was made.
bool MakeBackup(const Document &doc);

namespace file_message {
extern const char kVersionRefused[];
extern const char kCannotOpen[];  // with %s
extern const char kReadError[];
extern const char kCannotCreate[];  // with %s
extern const char kWriteError[];
std::string LevelError(std::string_view title, int level);
}  // namespace file_message

}  // namespace toburi

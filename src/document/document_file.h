// The document file: reading it into a forest, writing a forest to it, and the backup made
// before each save.
//
// Layout: an 8-byte little-endian version (value x 10000; the writer stores 10000), then a
// 4-byte tree length and the tree text (one line per item in absolute-index order: one TAB per
// level, the title, CR LF), then for each item a 4-byte body length and its lines, each
// followed by CR LF.
#pragma once

#include <cstdint>
#include <functional>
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
    kRefused,    // version too new: an error box, the open document stays
    kError,      // a message box naming the failure
    kCancelled,  // the user chose not to save without a backup: nothing was written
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

// Asked when the previous file cannot be kept as a backup: true to go on and save without one.
// The window asks file_message::kBackupQuestion with Yes and No (Yes is true).
using BackupQuestion = std::function<bool()>;

// Saves doc to path as Save and Save As do, and returns what the user must be told.
//
// The new file is written and flushed under a temporary name beside the file it replaces.
// Only when it is complete, the previous file becomes the backup (its name with ".bak",
// through a hard link, or a copy where links are refused, renamed over an older backup) and
// the new file is renamed over path. So path holds the complete old file or the complete new
// one at every moment, and an older backup is replaced only by a complete newer one.
//
// - path a symbolic link: the file it names is saved (the link stays) with its backup beside
//   it. The saved file keeps the previous file's mode.
// - path something other than a regular file (a folder, a FIFO, a device), or write-protected
//   ("%s は書き込み禁止です"): refused, as when the file or its temporary cannot be created.
// - no file at path: no backup and no question.
// - the backup cannot be made (path itself ends in ".bak", or the file system refuses it):
//   go_on_without_backup is called once; false (or an empty function) ends the save with
//   kCancelled and nothing changed, true saves without touching the older backup.
// - a write, flush or close fails: nothing changed.
// Failures are worded as every writer words them (WriteFailureMessage, platform/io_error.h):
// "ファイル %s を作成できません: <reason>", "ファイル %s に書き込めません: <reason>".
//
// before_write, when given, runs once the backup question is settled and just before the
// forest is written (the window stores its editor's text and shows "保存中..." then).
//
// The temporary files that earlier, killed saves of this document left beside it are removed
// (the write layer's rule), and on success doc.file_name := path and doc.modified := false.
// On any failure doc
// is untouched (it stays modified), the file at path is as it was, no temporary file is left,
// and the backup is the older one, or (when only the last rename failed) the previous file.
//
// The window's Save and Save As (after setting DocumentFileName as Save As does):
//   FileOutcome r = SaveDocumentFile(doc, doc.file_name, [&] {
//     return prompter.Ask(parent, kBackupQuestion, kYesNo) == kYes;
//   }, [&] { StoreEditorIntoItem(...); ShowProgress("保存中..."); });
//   clear the progress; kCancelled: return false silently; !ok(): show r.message in an error
//   box and return false; ok(): clear the editor's modified mark, RefreshWindowState, true.
FileOutcome SaveDocumentFile(Document &doc, const std::string &path,
                             const BackupQuestion &go_on_without_backup,
                             const std::function<void()> &before_write = {});

// Writes the forest to doc.file_name as SaveDocumentFile does, without a backup.
FileOutcome WriteDocument(Document &doc);

// Bytes of the whole file, as WriteDocument writes them.
std::string DocumentBytes(const Document &doc);

// The file's pieces, for a writer that holds the forest in another form (a copy written on
// another thread): the version and tree length that open the file, one item's line of the
// tree text (its level in TABs, the title as the file can hold it, CR LF), and the length that
// comes before each body.
std::string DocumentHeader(std::size_t tree_size);
void AppendTreeLine(std::string &out, int level, std::string_view title);
std::string BodyLengthField(std::size_t size);

// Keeps the file at doc.file_name under its ".bak" name now, replacing an older backup only
// with the complete copy; the document file itself stays. True when no file was there or the
// backup was made. Save does not need it: SaveDocumentFile makes the backup in its place.
bool MakeBackup(const Document &doc);

namespace file_message {
extern const char kVersionRefused[];
extern const char kCannotOpen[];  // with %s
extern const char kReadError[];
extern const char kOutOfMemory[];     // with %s: the file is larger than memory can hold
extern const char kBackupQuestion[];  // asked with Yes and No
std::string LevelError(std::string_view title, int level);
}  // namespace file_message

}  // namespace toburi

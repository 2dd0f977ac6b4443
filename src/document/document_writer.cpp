// Writing the document file, and the backup made before it.
#include <cerrno>
#include <cstdint>
#include <new>

#include "document/document_file.h"
#include "platform/file_backup.h"
#include "platform/file_writer.h"
#include "platform/io_error.h"
#include "platform/path_rules.h"

namespace toburi {
namespace {

constexpr std::int64_t kWrittenVersion = 10000;
constexpr char kFullWidthBlank[] = "\x81\x40";

void AppendInt(std::string &out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i)
    out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A title as the tree text can hold it: a CR, LF or NUL inside it would end the line or the
// whole tree text when read back, so each is written as a blank; leading TABs and blanks would
// be read as level marks, so each of them is written as a full-width blank.
void AppendTitle(std::string &out, std::string_view title) {
  bool plain = title.empty() || (title[0] != '\t' && title[0] != ' ');
  for (std::size_t i = 0; plain && i < title.size(); ++i)
    plain = title[i] != '\r' && title[i] != '\n' && title[i] != '\0';
  if (plain) {
    out += title;
    return;
  }
  std::size_t i = 0;
  for (; i < title.size(); ++i) {
    char c = title[i];
    if (c != '\t' && c != ' ' && c != '\r' && c != '\n' && c != '\0') break;
    out += kFullWidthBlank;
  }
  for (; i < title.size(); ++i) {
    char c = title[i];
    out.push_back(c == '\r' || c == '\n' || c == '\0' ? ' ' : c);
  }
}

// The tree text, and the items in the order it lists them (one walk serves both).
std::string TreeText(const Forest &forest, std::vector<const Item *> &order) {
  std::string text;
  for (int r = 0; r < forest.RootCount(); ++r) {
    WalkSubtree(forest.root(r), [&](const Item *item, int level) {
      AppendTreeLine(text, level, item->title());
      order.push_back(item);
    });
  }
  return text;
}

// Writes the file through out; false as soon as a write fails.
template <class Out>
bool WriteFile(const Document &doc, Out &&out) {
  std::vector<const Item *> order;
  std::string tree = TreeText(doc.forest(), order);
  if (!out(DocumentHeader(tree.size())) || !out(tree)) return false;
  tree = std::string();
  for (const Item *item : order) {
    std::string_view text = item->body().Text();
    if (!out(BodyLengthField(text.size()))) return false;
    if (!text.empty() && !out(text)) return false;
  }
  return true;
}

FileOutcome Error(std::string message) {
  return {FileOutcome::Kind::kError, std::move(message)};
}

bool GoOnWithoutBackup(const BackupQuestion &ask) {
  return ask && ask();
}

// The save: the new file complete under a temporary name first, then the backup, then the
// rename over the document's name. with_backup false writes no backup and asks nothing.
FileOutcome Save(Document &doc, const std::string &path, bool with_backup,
                 const BackupQuestion &ask, const std::function<void()> &before_write) {
  AtomicFileWriter file;
  auto failed = [&] { return Error(WriteFailureMessage(path, file)); };
  if (!file.Open(path)) return failed();
  const std::string &target = file.target().path;
  const std::string backup_name = path::BackupFileName(target);
  FileBackup backup;
  if (with_backup && file.target().kind == WriteTarget::Kind::kRegular) {
    // Taken before the write, so that the question comes before the wait; committed after it.
    bool taken = backup_name != target && backup.Take(target, backup_name, /*sync=*/true);
    if (!taken && !GoOnWithoutBackup(ask)) return {FileOutcome::Kind::kCancelled, {}};
  }
  if (before_write) before_write();
  try {
    if (!WriteFile(doc, [&](std::string_view part) { return file.Write(part); })) return failed();
  } catch (const std::bad_alloc &) {
    // The tree text is built whole in memory; without room for it nothing is written.
    file.FailWrite(ENOMEM);
    return failed();
  }
  if (!file.Finish()) return failed();
  if (backup.taken() && !backup.Commit() && !GoOnWithoutBackup(ask))
    return {FileOutcome::Kind::kCancelled, {}};
  if (!file.Commit()) return failed();
  doc.file_name = path;
  doc.modified = false;
  return {};
}

}  // namespace

std::string DocumentHeader(std::size_t tree_size) {
  std::string header;
  AppendInt(header, static_cast<std::uint64_t>(kWrittenVersion), 8);
  AppendInt(header, tree_size, 4);
  return header;
}

void AppendTreeLine(std::string &out, int level, std::string_view title) {
  out.append(static_cast<std::size_t>(level), '\t');
  AppendTitle(out, title);
  out += "\r\n";
}

std::string BodyLengthField(std::size_t size) {
  std::string field;
  AppendInt(field, size, 4);
  return field;
}

std::string DocumentBytes(const Document &doc) {
  std::string bytes;
  WriteFile(doc, [&](std::string_view part) {
    bytes += part;
    return true;
  });
  return bytes;
}

FileOutcome SaveDocumentFile(Document &doc, const std::string &path,
                             const BackupQuestion &go_on_without_backup,
                             const std::function<void()> &before_write) {
  return Save(doc, path, /*with_backup=*/true, go_on_without_backup, before_write);
}

FileOutcome WriteDocument(Document &doc) {
  return Save(doc, doc.file_name, /*with_backup=*/false, {}, {});
}

bool MakeBackup(const Document &doc) {
  WriteTarget target;
  if (!InspectWriteTarget(doc.file_name, target)) return false;
  if (target.kind == WriteTarget::Kind::kNone) return true;
  std::string name = path::BackupFileName(target.path);
  // A document already named "*.bak" cannot be backed up under its own name.
  if (target.kind != WriteTarget::Kind::kRegular || name == target.path) return false;
  FileBackup backup;
  return backup.Take(target.path, name, /*sync=*/true) && backup.Commit();
}

}  // namespace toburi

// Writing the document file, and the backup made before it.
#include <cstdint>
#include <cstdio>

#include "document/document_file.h"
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
      text.append(static_cast<std::size_t>(level), '\t');
      AppendTitle(text, item->title());
      text += "\r\n";
      order.push_back(item);
    });
  }
  return text;
}

// Writes the file through out; false as soon as a write fails.
template <class Out>
bool WriteFile(const Document &doc, Out &&out) {
  std::string header;
  AppendInt(header, static_cast<std::uint64_t>(kWrittenVersion), 8);
  std::vector<const Item *> order;
  std::string tree = TreeText(doc.forest(), order);
  AppendInt(header, tree.size(), 4);
  if (!out(header) || !out(tree)) return false;
  tree = std::string();
  std::string length;
  for (const Item *item : order) {
    std::string_view text = item->body().Text();
    length.clear();
    AppendInt(length, text.size(), 4);
    if (!out(length)) return false;
    if (!text.empty() && !out(text)) return false;
  }
  return true;
}

}  // namespace

std::string DocumentBytes(const Document &doc) {
  std::string bytes;
  WriteFile(doc, [&](std::string_view part) {
    bytes += part;
    return true;
  });
  return bytes;
}

FileOutcome WriteDocument(Document &doc) {
  AtomicFileWriter file;
  if (!file.Open(doc.file_name))
    return {FileOutcome::Kind::kError, FormatMessage(file_message::kCannotCreate, doc.file_name)};
  bool written = WriteFile(doc, [&](std::string_view part) { return file.Write(part); });
  if (!written || !file.Commit()) return {FileOutcome::Kind::kError, file_message::kWriteError};
  doc.modified = false;
  return {};
}

bool MakeBackup(const Document &doc) {
  const std::string &name = doc.file_name;
  if (!path::Exists(name)) return true;
  std::string backup = path::BackupFileName(name);
  // A document already named "*.bak" cannot be backed up under its own name; deleting the
  // "older backup" would delete the document itself.
  if (backup == name) return false;
  std::remove(backup.c_str());
  return std::rename(name.c_str(), backup.c_str()) == 0;
}

}  // namespace toburi

// Writing the document file, and the backup made before it.
#include <cerrno>
#include <cstdint>
#include <new>
#include <optional>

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
bool IsPlainTitle(std::string_view title) {
  if (!title.empty() && (title[0] == '\t' || title[0] == ' ')) return false;
  for (char c : title)
    if (c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

void AppendTitle(std::string &out, std::string_view title) {
  if (IsPlainTitle(title)) {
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

// The bytes AppendTitle writes for title.
std::size_t TitleBytes(std::string_view title) {
  if (IsPlainTitle(title)) return title.size();
  std::string written;
  AppendTitle(written, title);
  return written.size();
}

// Calls f(item, level) for every item in absolute-index order.
template <class F>
void ForEachWithLevel(const Forest &forest, F &&f) {
  for (int r = 0; r < forest.RootCount(); ++r)
    WalkSubtree(forest.root(r), f);
}

// Output gathered into pieces of a few hundred kilobytes, or passed on whole when larger.
template <class Out>
class Pieces {
 public:
  explicit Pieces(Out &out) : out_(out) { piece_.reserve(kPiece); }
  bool Add(std::string_view bytes) {
    if (piece_.size() + bytes.size() > kPiece && !Flush()) return false;
    // Large runs go out a megabyte at a time: one write of hundreds of megabytes from a mapped
    // file was slower by half than many.
    for (; bytes.size() >= kPiece; bytes.remove_prefix(std::min(bytes.size(), kLargest)))
      if (!out_(bytes.substr(0, kLargest))) return false;
    piece_ += bytes;
    return true;
  }
  std::string &piece() { return piece_; }
  bool Flush() {
    const bool written = piece_.empty() || out_(piece_);
    piece_.clear();
    return written;
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 18;
  static constexpr std::size_t kLargest = std::size_t{1} << 20;
  Out &out_;
  std::string piece_;
};

// The tree text, one line an item, with its length first.
template <class Out>
bool WriteTreeText(const Forest &forest, Pieces<Out> &pieces) {
  std::uint64_t length = 0;
  ForEachWithLevel(forest, [&](const Item *item, int level) {
    length += static_cast<std::uint64_t>(level) + TitleBytes(item->title()) + 2;
  });
  bool written = pieces.Add(DocumentHeader(static_cast<std::size_t>(length)));
  ForEachWithLevel(forest, [&](const Item *item, int level) {
    if (!written) return;
    std::string &piece = pieces.piece();
    AppendTreeLine(piece, level, item->title());
    if (piece.size() >= (std::size_t{1} << 18)) written = pieces.Flush();
  });
  return written;
}

// Each body's length and text in absolute-index order. Bodies read from a file lie there with
// their lengths before them, in this very order while they are unchanged: such a run is passed
// on as it lies in the file's bytes, not copied piece by piece.
// on_the_way, when given, gives the text of each body (stopped set when it ends the save).
template <class Out>
bool WriteBodies(const Forest &forest, Pieces<Out> &pieces, const BodyOnTheWay &on_the_way,
                 bool &stopped) {
  std::string_view block;  // the bytes the run lies in
  const char *run = nullptr, *run_end = nullptr;
  auto end_run = [&] {
    const bool written =
        !run || pieces.Add(std::string_view(run, static_cast<std::size_t>(run_end - run)));
    run = run_end = nullptr;
    return written;
  };
  // Whether the next length and text in the run's bytes are exactly these.
  auto continues_run = [&](std::string_view text) {
    if (!run) return false;
    const char *limit = block.data() + block.size();
    if (run_end + 4 > limit) return false;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
      stored |= static_cast<std::uint32_t>(static_cast<unsigned char>(run_end[i])) << (8 * i);
    if (stored != text.size()) return false;
    return text.empty() || text.data() == run_end + 4;
  };
  std::string scratch;
  bool written = true;
  // The tree walked again rather than the forest's order asked for: after an import that order
  // would first be made, eight megabytes for a million items.
  ForEachWithLevel(forest, [&](const Item *item, int) {
    if (!written) return;
    std::string_view text = item->body().Text();
    if (on_the_way) {
      std::optional<std::string_view> given = on_the_way(*item, scratch);
      if (!given) {
        stopped = true;
        written = false;
        return;
      }
      text = *given;
    }
    if (continues_run(text)) {
      run_end += 4 + text.size();
      return;
    }
    if (!end_run()) {
      written = false;
      return;
    }
    const std::string_view in = item->body().Block();
    const bool in_block = !in.empty() && text.data() >= in.data() + 4 &&
                          text.data() + text.size() <= in.data() + in.size();
    if (!text.empty() && in_block) {
      block = in;
      run = text.data() - 4;
      run_end = run;
      if (continues_run(text)) {
        run_end += 4 + text.size();
        return;
      }
      run = run_end = nullptr;
    }
    written = pieces.Add(BodyLengthField(text.size())) && pieces.Add(text);
  });
  return written && end_run();
}

// Writes the file through out; false as soon as a write fails or on_the_way stops it.
template <class Out>
bool WriteFile(const Document &doc, Out &&out, const BodyOnTheWay &on_the_way, bool &stopped) {
  Pieces<Out> pieces(out);
  return WriteTreeText(doc.forest(), pieces) &&
         WriteBodies(doc.forest(), pieces, on_the_way, stopped) && pieces.Flush();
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
                 const BackupQuestion &ask, const std::function<void()> &before_write,
                 const BodyOnTheWay &on_the_way = {}) {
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
  bool stopped = false;
  try {
    if (!WriteFile(
            doc, [&](std::string_view part) { return file.Write(part); }, on_the_way, stopped))
      return stopped ? FileOutcome{FileOutcome::Kind::kCancelled, {}} : failed();
  } catch (const std::bad_alloc &) {
    // Without room for what the writing needs, nothing is written.
    file.FailWrite(ENOMEM);
    return failed();
  }
  if (!file.Finish()) return failed();
  if (backup.taken() && !backup.Commit() && !GoOnWithoutBackup(ask))
    return {FileOutcome::Kind::kCancelled, {}};
  if (!file.Commit()) return failed();
  doc.file_name = path;
  doc.MarkUnmodified();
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
  bool stopped = false;
  WriteFile(
      doc,
      [&](std::string_view part) {
        bytes += part;
        return true;
      },
      {}, stopped);
  return bytes;
}

FileOutcome SaveDocumentFile(Document &doc, const std::string &path,
                             const BackupQuestion &go_on_without_backup,
                             const std::function<void()> &before_write,
                             const BodyOnTheWay &on_the_way) {
  return Save(doc, path, /*with_backup=*/true, go_on_without_backup, before_write, on_the_way);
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

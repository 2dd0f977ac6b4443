// Reading the document file.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "document/document_file.h"
#include "platform/cp932_codec.h"
#include "platform/file_reader.h"
#include "platform/io_error.h"

namespace toburi {

namespace file_message {
const char kVersionRefused[] = "このバージョンではこのファイルは開けません。";
const char kCannotOpen[] = "ファイル %s は開けません";
const char kReadError[] = "ストリームからの読み込みエラー";
const char kOutOfMemory[] = "メモリが足りないため、ファイル %s を読み込めません";
const char kBackupQuestion[] =
    "バックアップファイルの作成ができませんでした。上書き保存をつづけますか";

// The title arrives in CP932 as the file holds it, while messages are UTF-8, so it is decoded
// before being joined in.
std::string LevelError(std::string_view title, int level) {
  return "アイテム \"" + cp932::DecodeToUtf8(title) + "\" の階層 (" + std::to_string(level) +
         ") が不正です";
}
}  // namespace file_message

namespace {

// Versions 0.0 up to 1.9999, stored times 10000; anything else is a format this program
// does not know (a negative value too, which division toward zero would take for 0.x).
constexpr std::int64_t kVersionScale = 10000;
constexpr std::int64_t kFirstUnknownVersion = 2 * kVersionScale;

bool KnownVersion(std::int64_t version) {
  return version >= 0 && version < kFirstUnknownVersion;
}

// Reads the fields of a file's bytes in order; every read checks the bytes left.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  std::size_t pos() const { return pos_; }

  // Reads a little-endian integer of size bytes, 4 or 8 here. When too few bytes are left, neither
  // value nor the position changes.
  bool Int(std::size_t size, std::int64_t &value) {
    if (size > Remaining()) return false;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += size;
    // Four-byte fields are signed: FF FF FF FF becomes -1, not 4294967295, and Block then refuses
    // it as a length.
    if (size == 4)
      value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    else
      value = static_cast<std::int64_t>(v);
    return true;
  }
  // Takes a length-checked block; false when the length is negative or runs past the end.
  bool Block(std::int64_t length, std::size_t &offset) {
    // The length is compared with the bytes left rather than added to pos_, so a huge length
    // cannot wrap around and pass.
    if (length < 0 || static_cast<std::uint64_t>(length) > Remaining()) return false;
    offset = pos_;
    pos_ += static_cast<std::size_t>(length);
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

FileOutcome Failure(FileOutcome::Kind kind, std::string message) {
  return FileOutcome{kind, std::move(message)};
}

FileOutcome OutOfMemory(const std::string &path) {
  return Failure(FileOutcome::Kind::kError, FormatMessage(file_message::kOutOfMemory, path));
}

// Builds the items of the tree text, in absolute-index order, into roots.
bool BuildTree(std::string_view text, std::vector<std::unique_ptr<Item>> &roots,
               std::vector<Item *> &order, FileOutcome &outcome) {
  // A NUL ends the tree early. The bodies are still found, because the caller has already stepped
  // over the whole tree block by its stored length.
  std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<Item *> open;  // open[L]: the last item read at level L
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
      ++end;
    std::string_view line = text.substr(pos, end - pos);
    pos = end;
    // CR LF is stepped over as one break, a lone CR or LF as one byte. Two breaks in a row
    // therefore give an item with an empty title at level 0.
    if (pos < text.size())
      pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;

    // Blanks count as level marks just as TABs do, one level each, so a title never starts with
    // either.
    std::size_t marks = 0;
    while (marks < line.size() && (line[marks] == '\t' || line[marks] == ' '))
      ++marks;
    std::string_view title = line.substr(marks);
    // The first item is a root whatever its marks say, which gives every later item a possible
    // parent.
    int level = order.empty() ? 0 : static_cast<int>(marks);
    int previous = static_cast<int>(open.size()) - 1;
    // An item may go at most one level below the one before it. After an item at level 1, level 2
    // is accepted and level 3 refused, as open would have no parent at level 2.
    if (level > previous + 1) {
      outcome = Failure(FileOutcome::Kind::kError, file_message::LevelError(title, level));
      return false;
    }
    auto item = std::make_unique<Item>(std::string(title));
    Item *raw = item.get();
    if (level == 0)
      roots.push_back(std::move(item));
    else
      open[static_cast<std::size_t>(level - 1)]->AppendChild(std::move(item));
    // Cutting open to the new level forgets the deeper branches. After levels 0, 1, 2, an item at
    // level 1 leaves two entries: the root and itself.
    open.resize(static_cast<std::size_t>(level));
    open.push_back(raw);
    order.push_back(raw);
  }
  return true;
}

}  // namespace

ReadDocumentResult ReadDocument(const SharedBytes &bytes) {
  ReadDocumentResult result;
  auto read_error = [&] {
    result.roots.clear();
    result.order.clear();
    result.outcome = Failure(FileOutcome::Kind::kError, file_message::kReadError);
    return std::move(result);
  };
  FieldReader in(bytes->view());
  std::int64_t version = 0;
  if (!in.Int(8, version)) return read_error();
  if (!KnownVersion(version)) {
    result.outcome = Failure(FileOutcome::Kind::kRefused, file_message::kVersionRefused);
    return result;
  }
  std::int64_t tree_length = 0;
  std::size_t tree_at = 0;
  if (!in.Int(4, tree_length) || tree_length <= 0 || !in.Block(tree_length, tree_at))
    return read_error();

  std::vector<Item *> &order = result.order;
  std::string_view tree_text = bytes->view().substr(tree_at, static_cast<std::size_t>(tree_length));
  if (!BuildTree(tree_text, result.roots, order, result.outcome)) {
    result.roots.clear();
    order.clear();
    return result;
  }
  if (order.empty()) return read_error();

  const Body::Source source(bytes);  // one count of the file for all its bodies
  for (Item *item : order) {
    std::int64_t length = 0;
    std::size_t at = 0;
    if (!in.Int(4, length) || !in.Block(length, at)) return read_error();
    if (length > 0) item->body() = Body::FromBlock(source, at, static_cast<std::size_t>(length));
  }
  return result;
}

FileOutcome LoadDocument(Document &doc, const std::string &path) {
  FileOutcome outcome;
  bool opened = false;
  int error = 0;
  SharedBytes bytes = ReadFileBlock(path, &opened, &error);
  if (!opened) {
    outcome = Failure(FileOutcome::Kind::kError, FormatMessage(file_message::kCannotOpen, path));
  } else if (!bytes) {
    outcome = error == ENOMEM ? OutOfMemory(path)
                              : Failure(FileOutcome::Kind::kError, file_message::kReadError);
  } else {
    try {
      ReadDocumentResult read = ReadDocument(bytes);
      // Gives up this function's hold on the file bytes; from here the bodies that view the block
      // keep it alive.
      bytes.reset();
      outcome = std::move(read.outcome);
      if (outcome.ok()) {
        // Passing the order along saves the forest from walking the new tree to rebuild it. The
        // reset also makes the document forget its selection, which is set again below.
        doc.forest().ReplaceRoots(std::move(read.roots), std::move(read.order));
        doc.file_name = path;
      }
    } catch (const std::bad_alloc &) {
      // The forest being built is gone with the unwinding; the open document stays.
      outcome = OutOfMemory(path);
    }
  }
  // Whatever happened, the document that is now open is shown afresh from item 0.
  doc.item_serial = doc.forest().ItemCount();
  // Comes after the count, so folders added here are not in ItemSerial: a file of three roots and
  // nothing else gives 3, though the forest then holds four items. It must also precede the
  // selection, which needs root 0 to exist.
  doc.FindSpecialFolders();
  doc.modified = false;
  doc.Select(doc.MainTitleItem());
  return outcome;
}

}  // namespace toburi

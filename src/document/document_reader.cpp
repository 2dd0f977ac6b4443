// Reading the document file.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <thread>
#include <utility>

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
  std::size_t size() const { return bytes_.size(); }

  bool Int(std::size_t size, std::int64_t &value) {
    if (size > Remaining()) return false;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += size;
    if (size == 4)
      value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    else
      value = static_cast<std::int64_t>(v);
    return true;
  }
  // Takes a length-checked block; false when the length is negative or runs past the end.
  bool Block(std::int64_t length, std::size_t &offset) {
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

// The next line of a tree text from pos, which moves past its line end: a line ends at CR LF,
// a lone CR or a lone LF.
std::string_view NextLine(std::string_view text, std::size_t &pos) {
  const char *start = text.data() + pos;
  const char *end = text.data() + text.size();
  const char *p = start;
  while (p != end && *p != '\r' && *p != '\n')
    ++p;
  std::string_view line(start, static_cast<std::size_t>(p - start));
  if (p != end) p += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
  pos = static_cast<std::size_t>(p - text.data());
  return line;
}

// Gives the items made so far their bodies, read from the body blocks in the same order. For a
// large file it works on a thread of its own, a little behind the tree text's parse: the two
// halves of a file are read at once. It writes only the items' bodies, which nothing else
// touches meanwhile.
class BodyFiller {
 public:
  // order: where the builder puts the items, reserved so that it never moves.
  BodyFiller(const SharedBytes &bytes, FieldReader &in, Item *const *order)
      : source_(bytes), in_(in), order_(order) {
    if (bytes->size() >= kThreadFrom) worker_ = std::thread([this] { Run(); });
  }
  ~BodyFiller() { Finish(); }

  // The builder has made the items before count.
  void Made(std::size_t count) {
    if (!worker_.joinable()) {
      FillUpTo(count);
    } else if (count % kItemsBetweenNotes == 0) {
      made_.store(count, std::memory_order_release);
      made_.notify_one();
    }
  }
  // No more items come: waits for the bodies of the count made. False when a block was missing
  // or ran past the end; a failed allocation on the worker is thrown here.
  bool Finish(std::size_t count) {
    if (!worker_.joinable()) {
      FillUpTo(count);
    } else {
      made_.store(count | kDone, std::memory_order_release);
      made_.notify_one();
      worker_.join();
    }
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return complete_;
  }

 private:
  static constexpr std::size_t kThreadFrom = std::size_t{8} << 20;
  static constexpr std::size_t kItemsBetweenNotes = 16384;
  static constexpr std::size_t kDone = std::size_t{1} << (sizeof(std::size_t) * 8 - 1);

  // On the way out after a failure in the builder: the worker stops before any item goes.
  void Finish() {
    if (!worker_.joinable()) return;
    made_.store(kDone, std::memory_order_release);  // nothing more to fill
    made_.notify_one();
    worker_.join();
  }
  void Run() {
    try {
      for (std::size_t seen = 0;;) {
        const std::size_t note = made_.load(std::memory_order_acquire);
        FillUpTo(note & ~kDone);
        if (note & kDone) return;
        seen = note;
        made_.wait(seen, std::memory_order_acquire);
      }
    } catch (const std::bad_alloc &) {
      failure_ = std::current_exception();
    }
  }
  // The next bodies, up to the item before count. A missing or broken block fails the read, but
  // only once the whole tree text is known to be sound: its level error is the one to report.
  void FillUpTo(std::size_t count) {
    for (; complete_ && filled_ < count; ++filled_) {
      std::int64_t length = 0;
      std::size_t at = 0;
      if (!in_.Int(4, length) || !in_.Block(length, at)) {
        complete_ = false;
        return;
      }
      if (length > 0)
        order_[filled_]->body() = Body::FromBlock(source_, at, static_cast<std::size_t>(length));
    }
  }

  const Body::Source source_;  // one count of the file for all its bodies
  FieldReader &in_;
  Item *const *order_;
  std::size_t filled_ = 0;
  bool complete_ = true;
  std::exception_ptr failure_;
  std::atomic<std::size_t> made_{0};  // items made, kDone once no more come
  std::thread worker_;
};

// Builds the forest of a file in one pass over the tree text, in absolute-index order, the
// bodies read alongside. Each item's children are gathered while it is open and then given to
// it in one array of the right size.
class TreeBuilder {
 public:
  TreeBuilder(ReadDocumentResult &result, const ReadProgress &progress)
      : result_(result), progress_(progress) {}

  // False with the outcome set for a level that jumps; bodies_read() tells whether the bodies
  // were all there.
  bool Build(std::string_view text, const SharedBytes &bytes, FieldReader &bodies) {
    std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    // At most one item a line break, and one more: the order is made once, to size.
    result_.order.reserve(static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }) +
        1));
    filler_.emplace(bytes, bodies, result_.order.data());
    for (std::size_t pos = 0; pos < text.size();) {
      std::string_view line = NextLine(text, pos);
      std::size_t marks = 0;
      while (marks < line.size() && (line[marks] == '\t' || line[marks] == ' '))
        ++marks;
      std::string_view title = line.substr(marks);
      const std::size_t level = result_.order.empty() ? 0 : marks;
      if (level > open_.size()) {
        result_.outcome = Failure(FileOutcome::Kind::kError,
                                  file_message::LevelError(title, static_cast<int>(level)));
        return false;
      }
      Close(level);
      auto item = std::make_unique<Item>(title);
      open_.push_back(item.get());
      result_.order.push_back(item.get());
      ChildrenAt(level).push_back(std::move(item));
      filler_->Made(result_.order.size());
      if (progress_ && result_.order.size() % kItemsBetweenReports == 0)
        progress_(static_cast<int>(pos * 1000 / text.size()));
    }
    Close(0);
    bodies_read_ = filler_->Finish(result_.order.size());
    result_.roots = std::move(ChildrenAt(0));
    return true;
  }
  // Every body block was there, in full.
  bool bodies_read() const { return bodies_read_; }

 private:
  // The items open at levels level and below are done: each gets the children gathered for it.
  void Close(std::size_t level) {
    while (open_.size() > level) {
      std::vector<std::unique_ptr<Item>> &children = ChildrenAt(open_.size());
      if (!children.empty()) open_.back()->AdoptChildren(children);
      open_.pop_back();
    }
  }
  // The children gathered for the open item at level - 1 (the roots for level 0).
  std::vector<std::unique_ptr<Item>> &ChildrenAt(std::size_t level) {
    if (level >= children_.size()) children_.resize(level + 1);
    return children_[level];
  }

  static constexpr std::size_t kItemsBetweenReports = 1 << 15;

  ReadDocumentResult &result_;
  const ReadProgress &progress_;
  std::vector<Item *> open_;  // open_[L]: the last item read at level L
  std::vector<std::vector<std::unique_ptr<Item>>> children_;
  bool bodies_read_ = true;
  // Last: on the way out it stops, before the items it fills go.
  std::optional<BodyFiller> filler_;
};

// What follows every load: the document shown from item 0, ItemSerial the number of items, the
// special folders bound, not modified.
void ShowAfresh(Document &doc) {
  doc.item_serial = doc.forest().ItemCount();
  doc.FindSpecialFolders();
  doc.MarkUnmodified();
  doc.Select(doc.MainTitleItem());
}

}  // namespace

ReadDocumentResult ReadDocument(const SharedBytes &bytes, const ReadProgress &progress) {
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

  std::string_view tree_text = bytes->view().substr(tree_at, static_cast<std::size_t>(tree_length));
  TreeBuilder builder(result, progress);
  if (!builder.Build(tree_text, bytes, in)) {
    result.roots.clear();
    result.order.clear();
    return result;
  }
  if (result.order.empty() || !builder.bodies_read()) return read_error();
  return result;
}

ReadDocumentResult ReadDocumentFile(const std::string &path, const ReadProgress &progress) {
  ReadDocumentResult read;
  bool opened = false;
  int error = 0;
  SharedBytes bytes = ReadFileBlock(path, &opened, &error);
  if (!opened) {
    read.outcome =
        Failure(FileOutcome::Kind::kError, FormatMessage(file_message::kCannotOpen, path));
  } else if (!bytes) {
    read.outcome = error == ENOMEM ? OutOfMemory(path)
                                   : Failure(FileOutcome::Kind::kError, file_message::kReadError);
  } else {
    try {
      read = ReadDocument(bytes, progress);
    } catch (const std::bad_alloc &) {
      // The forest being built is gone with the unwinding.
      read = ReadDocumentResult();
      read.outcome = OutOfMemory(path);
    }
  }
  return read;
}

std::vector<std::unique_ptr<Item>> TakeReadDocument(Document &doc, ReadDocumentResult read,
                                                    const std::string &path) {
  std::vector<std::unique_ptr<Item>> old =
      doc.forest().ReplaceRoots(std::move(read.roots), std::move(read.order));
  doc.file_name = path;
  ShowAfresh(doc);
  return old;
}

FileOutcome LoadDocument(Document &doc, const std::string &path) {
  ReadDocumentResult read = ReadDocumentFile(path);
  FileOutcome outcome = std::move(read.outcome);
  if (outcome.ok()) {
    TakeReadDocument(doc, std::move(read), path);
  } else {
    // Whatever happened, the document that is now open is shown afresh from item 0.
    ShowAfresh(doc);
  }
  return outcome;
}

}  // namespace toburi

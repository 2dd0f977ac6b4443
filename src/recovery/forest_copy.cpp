// Copies of the document in shared pieces.
#include "recovery/forest_copy.h"

#include <algorithm>

namespace toburi::recovery {

// Keeps the forest as pieces of kPieceItems items, piece p starting at item p * 1024, and hands
// out copies that share them. Changed only notes an item whose title or body is new, but drops all
// pieces on any other change. Prepare appends missing pieces within a time budget; Take builds the
// rest, renews the pieces of noted items and makes the copy. A finished piece is replaced, not
// altered, so copies handed out earlier keep their content while another thread reads them.
std::size_t CopyPiece::OwnBytes() const {
  return sizeof(CopyPiece) + tree.capacity() + bodies.capacity() * sizeof(Body);
}

std::string DocumentCopy::Bytes() const {
  std::string bytes;
  bytes.reserve(FileSize());
  WriteTo([&](std::string_view part) {
    bytes += part;
    return true;
  });
  return bytes;
}

std::size_t DocumentCopy::FileSize() const {
  // Must agree with WriteTo: 12 bytes of header, the tree, then 4 bytes of length before each
  // body. A tree of 20 bytes with bodies of 5 and 0 bytes makes 12 + 20 + 9 + 4 = 45.
  std::size_t size = 12 + tree_size;
  for (const auto &piece : pieces)
    for (const Body &body : piece->bodies)
      size += 4 + body.Text().size();
  return size;
}

ForestCopier::ForestCopier(Forest &forest) : forest_(forest) {
  forest_.AddObserver(this);
}

ForestCopier::~ForestCopier() {
  forest_.RemoveObserver(this);
}

void ForestCopier::Changed(const ForestChange &change) {
  using Kind = ForestChange::Kind;
  // With no pieces built nothing can be out of date; the next build reads the items as they are
  // then.
  if (pieces_.empty()) return;
  if (change.kind == Kind::kTitle || change.kind == Kind::kBody) {
    changed_.push_back(change.item);
    return;
  }
  // The outline's shape changed: every item may stand elsewhere now.
  if (retired_.empty()) {
    retired_ = std::move(pieces_);
  } else {
    retired_.insert(retired_.end(), pieces_.begin(), pieces_.end());
  }
  pieces_.clear();
  tree_size_ = 0;
  // Noted items may be among those removed, so their pointers must not be kept.
  changed_.clear();
}

std::shared_ptr<const CopyPiece> ForestCopier::BuildPiece(std::size_t first,
                                                          const PendingText *pending) {
  // Walked from the piece's first item, found by its index: the forest's flat order would be
  // made afresh after every change of shape, a million items at once in one slice.
  const Item *item = forest_.ItemAt(static_cast<int>(first));
  int level = item ? item->Level() : 0;
  auto piece = std::make_shared<CopyPiece>();
  const auto total = static_cast<std::size_t>(forest_.ItemCount());
  // With 2500 items the piece at 2048 reserves 452. The test keeps the unsigned subtraction from
  // wrapping when first is past the end.
  piece->bodies.reserve(first < total ? std::min(kPieceItems, total - first) : 0);
  for (std::size_t n = 0; item && n < kPieceItems; ++n) {
    const bool edited = pending && pending->item == item;
    const std::string &title = edited && pending->title ? *pending->title : item->title();
    AppendTreeLine(piece->tree, level, title);
    piece->bodies.push_back(edited ? pending->body : item->body());
    item = NextInPreOrder(item, /*into_children=*/true, level);
  }
  // The text grew by appending, and OwnBytes counts capacity, so spare room is given back before
  // the piece is counted.
  piece->tree.shrink_to_fit();
  ++stats_.pieces_built;
  stats_.new_bytes += piece->OwnBytes();
  return piece;
}

bool ForestCopier::Prepare(std::chrono::steady_clock::duration budget) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const auto count = static_cast<std::size_t>(forest_.ItemCount());
  // Stays set until Take resets the stats, so a build spread over several calls is still reported
  // as whole.
  if (pieces_.empty()) stats_.whole = true;
  while (pieces_.size() * kPieceItems < count) {
    pieces_.push_back(BuildPiece(pieces_.size() * kPieceItems, nullptr));
    tree_size_ += pieces_.back()->tree.size();
    // Checked after a piece is built, so even a zero budget makes progress on each call.
    if (Clock::now() - start >= budget) break;
  }
  return pieces_.size() * kPieceItems >= count;
}

std::shared_ptr<const DocumentCopy> ForestCopier::Take(const PendingText *pending) {
  // With no time limit every piece exists afterwards, which keeps the piece numbers computed below
  // in range.
  Prepare(std::chrono::steady_clock::duration::max());
  // Pieces built before a change to one of their items are built again.
  std::vector<std::size_t> stale;
  for (const Item *item : changed_)
    if (int at = forest_.AbsoluteIndex(item); at >= 0)
      stale.push_back(static_cast<std::size_t>(at) / kPieceItems);
  changed_.clear();
  // Edits to items 5, 1000 and 3000 give pieces 0, 0 and 2; piece 0 is then built once.
  std::sort(stale.begin(), stale.end());
  stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
  for (std::size_t p : stale) {
    tree_size_ -= pieces_[p]->tree.size();
    pieces_[p] = BuildPiece(p * kPieceItems, nullptr);
    tree_size_ += pieces_[p]->tree.size();
  }

  auto copy = std::make_shared<DocumentCopy>();
  copy->pieces = pieces_;
  copy->tree_size = tree_size_;
  const int at = pending ? forest_.AbsoluteIndex(pending->item) : -1;
  if (at >= 0) {
    const std::size_t p = static_cast<std::size_t>(at) / kPieceItems;
    copy->tree_size -= copy->pieces[p]->tree.size();
    // Replaced in the copy alone: pieces_ keeps the text stored in the forest, as the pending text
    // is not in it yet.
    copy->pieces[p] = BuildPiece(p * kPieceItems, pending);
    copy->tree_size += copy->pieces[p]->tree.size();
  }
  last_take_ = stats_;
  stats_ = {};
  return copy;
}

}  // namespace toburi::recovery

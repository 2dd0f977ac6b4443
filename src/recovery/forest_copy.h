// A copy of the whole document that another thread can write out while the user goes on.
//
// The copy is taken on the document's thread and costs little: it holds each item's line of
// the tree text and its body, whose text is shared with the item, not copied (a body's text
// never changes in place). The items are kept in pieces of consecutive items, and a copy
// shares every piece whose items did not change with the copy before it, so after a few edits
// a copy costs the pieces of the changed items only; a change to the outline's shape (items
// added, removed or moved, another document) makes the next copy build every piece afresh.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/body.h"
#include "document/forest.h"

namespace toburi::recovery {

inline constexpr std::size_t kPieceItems = 1024;

// The tree-text lines and the bodies of up to kPieceItems consecutive items.
struct CopyPiece {
  std::string tree;
  std::vector<Body> bodies;

  // Memory the piece holds of its own (the bodies' shared text not counted).
  std::size_t OwnBytes() const;
};

struct DocumentCopy {
  std::vector<std::shared_ptr<const CopyPiece>> pieces;
  std::size_t tree_size = 0;

  // Writes the document file's bytes through out (a function taking a std::string_view and
  // returning false to stop); false when out failed or cancel was set between two pieces.
  template <class Out>
  bool WriteTo(Out &&out, const std::atomic<bool> *cancel = nullptr) const;
  std::string Bytes() const;
  std::size_t FileSize() const;
};

// What the editor holds for its item and has not stored into it yet.
struct PendingText {
  const Item *item = nullptr;
  Body body;
  std::optional<std::string> title;  // the title the store would give the item
};

class ForestCopier : private ForestObserver {
 public:
  explicit ForestCopier(Forest &forest);
  ~ForestCopier() override;
  ForestCopier(const ForestCopier &) = delete;
  ForestCopier &operator=(const ForestCopier &) = delete;

  // Builds pieces that the next copy will need for about budget at most, so that a copy of a
  // large document after a change to its shape is made between other work rather than in one
  // go; true once nothing is left to build.
  bool Prepare(std::chrono::steady_clock::duration budget);
  // The document as it stands, with pending (when given) stored into its item; builds what
  // Prepare has not built yet.
  std::shared_ptr<const DocumentCopy> Take(const PendingText *pending = nullptr);

  struct Stats {
    bool whole = false;  // every piece was built afresh
    std::size_t pieces_built = 0;
    std::size_t new_bytes = 0;  // memory of the pieces built
  };
  // What the copy taken last cost, its preparation included.
  const Stats &last_take() const { return last_take_; }

  // The pieces dropped since the last call (the forest's shape changed), for the caller to let
  // go of where it takes no one's time.
  std::vector<std::shared_ptr<const CopyPiece>> TakeRetired() { return std::move(retired_); }

 private:
  void Changed(const ForestChange &change) override;
  std::shared_ptr<const CopyPiece> BuildPiece(std::size_t first, const PendingText *pending);

  Forest &forest_;
  // The forest as last copied, without any pending text, from its first item on; complete
  // when it covers every item. Emptied when the forest's shape changes.
  std::vector<std::shared_ptr<const CopyPiece>> pieces_;
  std::size_t tree_size_ = 0;
  std::vector<std::shared_ptr<const CopyPiece>> retired_;
  std::vector<const Item *> changed_;  // items whose title or body changed since
  Stats stats_;                        // since the last copy
  Stats last_take_;
};

}  // namespace toburi::recovery

#include "document/document_file.h"

template <class Out>
bool toburi::recovery::DocumentCopy::WriteTo(Out &&out, const std::atomic<bool> *cancel) const {
  auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
  if (!out(DocumentHeader(tree_size))) return false;
  for (const auto &piece : pieces)
    if (cancelled() || !out(piece->tree)) return false;
  for (const auto &piece : pieces) {
    if (cancelled()) return false;
    for (const Body &body : piece->bodies) {
      std::string_view text = body.Text();
      if (!out(BodyLengthField(text.size()))) return false;
      if (!text.empty() && !out(text)) return false;
    }
  }
  return true;
}

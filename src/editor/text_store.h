// The editor's text: logical lines of CP932 bytes, the undo list and the change notices.
// Knows nothing of widths, rows or widgets.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp932.h"

namespace toburi::editor {

// A place in the text: a logical line and a byte offset inside it (a character start).
struct TextPosition {
  int line = 0;
  BytePos byte = 0;
  friend auto operator<=>(const TextPosition &, const TextPosition &) = default;
};

// Told of every change. LinesReplaced comes once per primitive edit, while the store already
// holds the new lines; GroupEnded once per edit group (one undo step, one change notice).
class TextObserver {
 public:
  virtual ~TextObserver() = default;
  // Lines [first, first + removed) of the old text became [first, first + inserted).
  virtual void LinesReplaced(int first, int removed, int inserted) = 0;
  virtual void GroupEnded() = 0;
};

class TextStore {
 public:
  TextStore();

  void SetObserver(TextObserver *observer) { observer_ = observer; }  // not owned

  // Replacing the whole text clears the undo list and the modified flag; it still sends
  // the change notices, so views re-lay out.
  void SetLines(std::vector<std::string> lines);
  // Splits at CR LF, a lone CR or a lone LF; a final line break adds no empty line.
  void SetText(std::string_view text);

  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::string &Line(int line) const { return lines_[static_cast<std::size_t>(line)]; }
  const std::vector<std::string> &Lines() const { return lines_; }
  // Every line followed by CR LF except the last; an empty store is "".
  std::string Text() const;
  std::string TextBetween(TextPosition from, TextPosition to) const;
  BytePos Size() const;  // bytes of Text()

  // Offsets count a line break as 2. An offset inside a line break or a two-byte character
  // maps to the start of that break or character; one past the end maps to the end.
  BytePos OffsetOf(TextPosition pos) const;
  TextPosition PositionOf(BytePos offset) const;
  TextPosition End() const;
  // The position clamped into the text and onto a character start.
  TextPosition Clamp(TextPosition pos) const;

  // Primitive edits; each is recorded in the open edit group (or forms a group of its own).
  // Inserted text may hold line breaks (CR LF, CR or LF). Insert returns the end of the
  // inserted text.
  TextPosition Insert(TextPosition at, std::string_view bytes);
  void Erase(TextPosition from, TextPosition to);

  // Moves the text [from, to) to target, as one undo step: a target inside the range moves
  // nothing. Returns where the moved text now begins and ends.
  std::pair<TextPosition, TextPosition> Move(TextPosition from, TextPosition to,
                                             TextPosition target);

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // Undo: each group is one step; at most undo_limit steps are kept.
  void SetUndoLimit(int limit);
  int UndoLimit() const { return undo_limit_; }
  bool CanUndo() const { return !undo_.empty() && group_depth_ == 0; }
  bool CanRedo() const { return !redo_.empty() && group_depth_ == 0; }
  int UndoDepth() const { return static_cast<int>(undo_.size()); }
  // Each returns where the caret belongs afterwards (where the last edit replayed ends),
  // or, when there is nothing to undo or redo, `at` unchanged.
  TextPosition Undo(TextPosition at);
  TextPosition Redo(TextPosition at);
  void ClearUndo();

 private:
  friend class EditGroup;
  struct Edit {
    bool insert;  // true: text was inserted at pos; false: text was erased at pos
    TextPosition pos;
    std::string text;
  };
  using Step = std::vector<Edit>;

  void BeginGroup(bool join_last_step);
  void EndGroup();
  TextPosition RawInsert(TextPosition at, std::string_view bytes);
  void RawErase(TextPosition from, TextPosition to);
  void Record(Edit edit);
  TextPosition Replay(const Step &step, bool backwards);
  // Where text recorded by TextBetween (CR LF breaks) ends when it starts at `at`.
  static TextPosition RawPositionAfter(TextPosition at, std::string_view text);
  void Notify(int first, int removed, int inserted);
  void InvalidateOffsetsFrom(int line);

  std::vector<std::string> lines_;
  TextObserver *observer_ = nullptr;  // not owned
  bool modified_ = false;
  int group_depth_ = 0;
  bool group_changed_ = false;
  bool replaying_ = false;
  Step open_step_;
  std::deque<Step> undo_;
  std::vector<Step> redo_;
  int undo_limit_ = 64;
  // Offsets of line starts, valid for lines below offsets_valid_.
  mutable std::vector<BytePos> line_offsets_;
  mutable int offsets_valid_ = 0;
};

// One undo step and one change notice for every edit made while it lives:
// { EditGroup g(store); store.Erase(a, b); store.Insert(a, text); }
// Joining, its edits become part of the last undo step instead (an input method's commit that
// completes the replacing of a selection begun when its composition started); with nothing
// to undo, or something to redo, they make a step of their own.
class EditGroup {
 public:
  enum class UndoStep { kNew, kJoinLast };
  explicit EditGroup(TextStore &store, UndoStep step = UndoStep::kNew) : store_(store) {
    store_.BeginGroup(step == UndoStep::kJoinLast);
  }
  ~EditGroup() { store_.EndGroup(); }
  EditGroup(const EditGroup &) = delete;
  EditGroup &operator=(const EditGroup &) = delete;

 private:
  TextStore &store_;
};

}  // namespace toburi::editor

// The text store: lines, primitive edits, edit groups and the undo list.
#include "editor/text_store.h"

#include <algorithm>

namespace toburi::editor {
namespace {

// Splits bytes into lines at CR LF, a lone CR or a lone LF; there is always one more line
// than there are breaks.
std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    out.emplace_back(bytes.substr(start, i - start));
    // Skipping the LF keeps a CR LF pair one break: "a\r\nb" pushes "a" at the CR, then start
    // becomes 3 and the rest is "b".
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // The rest is pushed even when empty, so "a\n" gives "a" and "", and empty input gives one empty
  // line.
  out.emplace_back(bytes.substr(start));
  return out;
}

}  // namespace

// The store holds at least one line at all times; End() and Clamp() rely on it.
TextStore::TextStore() : lines_(1) {}

void TextStore::SetLines(std::vector<std::string> lines) {
  if (lines.empty()) lines.emplace_back();
  int removed = LineCount();
  lines_ = std::move(lines);
  // Recorded edits hold positions in the old text and would land in the wrong place in the new
  // one.
  ClearUndo();
  InvalidateOffsetsFrom(0);
  Notify(0, removed, LineCount());
  // No edit group is open on this path, so EndGroup() neither sets the flag nor tells the
  // observer; both are done by hand, with the flag cleared before GroupEnded.
  modified_ = false;
  if (observer_) observer_->GroupEnded();
}

void TextStore::SetText(std::string_view text) {
  std::vector<std::string> lines = SplitLines(text);
  // "a\r\n" splits into "a" and "", and the "" is dropped; a text without breaks keeps its single
  // line even when that is empty.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  SetLines(std::move(lines));
}

std::string TextStore::Text() const {
  std::string out;
  out.reserve(Size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) out += "\r\n";
    out += lines_[i];
  }
  return out;
}

std::string TextStore::TextBetween(TextPosition from, TextPosition to) const {
  from = Clamp(from);
  to = Clamp(to);
  if (to < from) std::swap(from, to);
  if (from.line == to.line) return Line(from.line).substr(from.byte, to.byte - from.byte);
  std::string out = Line(from.line).substr(from.byte);
  for (int l = from.line + 1; l < to.line; ++l)
    out.append("\r\n").append(Line(l));
  out.append("\r\n").append(Line(to.line), 0, to.byte);
  return out;
}

BytePos TextStore::Size() const {
  return OffsetOf(End());
}

// Line starts are worked out on demand and kept, so a call extends the table only as far as the
// line asked for. With lines "ab" and "c" the starts are 0 and 4: two bytes plus two for the
// break.
BytePos TextStore::OffsetOf(TextPosition pos) const {
  pos = Clamp(pos);
  if (line_offsets_.size() != lines_.size()) line_offsets_.resize(lines_.size());
  if (offsets_valid_ == 0) {
    line_offsets_[0] = 0;
    offsets_valid_ = 1;
  }
  for (int l = offsets_valid_; l <= pos.line; ++l) {
    std::size_t i = static_cast<std::size_t>(l);
    line_offsets_[i] = line_offsets_[i - 1] + lines_[i - 1].size() + 2;
    offsets_valid_ = l + 1;
  }
  return line_offsets_[static_cast<std::size_t>(pos.line)] + pos.byte;
}

TextPosition TextStore::PositionOf(BytePos offset) const {
  OffsetOf(End());  // brings every line start up to date
  // The last line starting at or before the offset; an offset inside a line break or
  // beyond a line's end is clamped onto that line.
  auto it = std::upper_bound(line_offsets_.begin(), line_offsets_.end(), offset);
  int line = static_cast<int>(it - line_offsets_.begin()) - 1;
  return Clamp({line, offset - line_offsets_[static_cast<std::size_t>(line)]});
}

TextPosition TextStore::End() const {
  return {LineCount() - 1, lines_.back().size()};
}

TextPosition TextStore::Clamp(TextPosition pos) const {
  pos.line = std::clamp(pos.line, 0, LineCount() - 1);
  const std::string &text = Line(pos.line);
  pos.byte = std::min(pos.byte, text.size());
  // A byte outside the lead-byte ranges always ends a character, so the walk to the
  // character start may begin just after the last such byte instead of at the line start
  // (long lines would otherwise be walked from their start on every keystroke).
  BytePos known = pos.byte;
  while (known > 0 && cp932::IsLeadByte(static_cast<unsigned char>(text[known - 1])))
    --known;
  pos.byte =
      known + cp932::CharStartAtOrBefore(std::string_view(text).substr(known), pos.byte - known);
  return pos;
}

TextPosition TextStore::Insert(TextPosition at, std::string_view bytes) {
  at = Clamp(at);
  if (bytes.empty()) return at;
  EditGroup group(*this);
  TextPosition end = RawInsert(at, bytes);
  // The text is read back from the store rather than taken from bytes, so its breaks are recorded
  // as CR LF whatever the caller passed; RawPositionAfter recognises no other kind.
  Record({true, at, TextBetween(at, end)});
  return end;
}

void TextStore::Erase(TextPosition from, TextPosition to) {
  from = Clamp(from);
  to = Clamp(to);
  if (to < from) std::swap(from, to);
  if (from == to) return;
  EditGroup group(*this);
  // The text has to be copied before RawErase removes it, since undo puts it back from this copy.
  std::string text = TextBetween(from, to);
  RawErase(from, to);
  Record({false, from, std::move(text)});
}

std::pair<TextPosition, TextPosition> TextStore::Move(TextPosition from, TextPosition to,
                                                      TextPosition target) {
  from = Clamp(from);
  to = Clamp(to);
  target = Clamp(target);
  if (to < from) std::swap(from, to);
  // A target on either edge of the range counts as inside, and returning here leaves no undo step.
  if (from <= target && target <= to) return {from, to};
  // Offsets stay valid across the two edits once the first edit's length is allowed for.
  const BytePos off_from = OffsetOf(from), off_to = OffsetOf(to), off_target = OffsetOf(target);
  const std::string text = TextBetween(from, to);
  EditGroup group(*this);
  // Inserting first pushes the original back by the text's length. Moving "de" in "abcdef" to 1
  // gives "adebcdef", and the old copy, once at 3 to 5, is erased at 5 to 7.
  if (off_target < off_from) {
    TextPosition end = Insert(target, text);
    Erase(PositionOf(off_from + text.size()), PositionOf(off_to + text.size()));
    return {target, end};
  }
  Erase(from, to);
  // The erase pulled the target forward. Moving "bc" in "abcdef" to 5 leaves "adef", so the target
  // becomes 3 and the result is "adebcf".
  TextPosition start = PositionOf(off_target - text.size());
  return {start, Insert(start, text)};
}

// Expects a clamped position and records nothing itself, which lets Replay share it with Insert.
TextPosition TextStore::RawInsert(TextPosition at, std::string_view bytes) {
  std::vector<std::string> pieces = SplitLines(bytes);
  std::string &line = lines_[static_cast<std::size_t>(at.line)];
  if (pieces.size() == 1) {
    line.insert(at.byte, pieces[0]);
    InvalidateOffsetsFrom(at.line + 1);
    Notify(at.line, 1, 1);
    return {at.line, at.byte + pieces[0].size()};
  }
  std::string tail = line.substr(at.byte);
  line.erase(at.byte);
  line += pieces.front();
  // The end is taken before the tail joins the last piece, or it would count bytes that were not
  // inserted. Putting "x\ny" into "ab" at 1 leaves "ax" and "yb", with the end at byte 1 of the
  // second line.
  TextPosition end{at.line + static_cast<int>(pieces.size()) - 1, pieces.back().size()};
  pieces.back() += tail;
  lines_.insert(lines_.begin() + at.line + 1, std::make_move_iterator(pieces.begin() + 1),
                std::make_move_iterator(pieces.end()));
  // The line's own start has not moved; only the starts after it are stale.
  InvalidateOffsetsFrom(at.line + 1);
  Notify(at.line, 1, static_cast<int>(pieces.size()));
  return end;
}

void TextStore::RawErase(TextPosition from, TextPosition to) {
  std::string &first = lines_[static_cast<std::size_t>(from.line)];
  if (from.line == to.line) {
    first.erase(from.byte, to.byte - from.byte);
    InvalidateOffsetsFrom(from.line + 1);
    Notify(from.line, 1, 1);
    return;
  }
  first.erase(from.byte);
  // The remainder of the last line must be joined on before the next statement deletes that line.
  first += Line(to.line).substr(to.byte);
  lines_.erase(lines_.begin() + from.line + 1, lines_.begin() + to.line + 1);
  InvalidateOffsetsFrom(from.line + 1);
  Notify(from.line, to.line - from.line + 1, 1);
}

void TextStore::Record(Edit edit) {
  group_changed_ = true;
  if (replaying_) return;
  open_step_.push_back(std::move(edit));
}

void TextStore::Notify(int first, int removed, int inserted) {
  group_changed_ = true;
  if (observer_) observer_->LinesReplaced(first, removed, inserted);
}

void TextStore::InvalidateOffsetsFrom(int line) {
  // The valid count is only ever lowered here; OffsetOf raises it again as starts are needed.
  offsets_valid_ = std::min(offsets_valid_, std::max(line, 0));
  if (line_offsets_.size() != lines_.size()) {
    line_offsets_.resize(lines_.size());
  }
}

void TextStore::BeginGroup(bool join_last_step) {
  if (group_depth_++ == 0) {
    group_changed_ = false;
    open_step_.clear();
    // The last step is taken off the list and reopened; EndGroup pushes it back, even if no edit
    // follows. With redo steps waiting, the last undo step is left alone.
    if (join_last_step && !undo_.empty() && redo_.empty()) {
      open_step_ = std::move(undo_.back());
      undo_.pop_back();
    }
  }
}

void TextStore::EndGroup() {
  if (--group_depth_ > 0) return;
  // During undo and redo nothing is recorded, so this is skipped and the redo list survives the
  // replay.
  if (!open_step_.empty()) {
    undo_.push_back(std::move(open_step_));
    open_step_.clear();
    while (static_cast<int>(undo_.size()) > undo_limit_)
      undo_.pop_front();
    // Redo steps hold positions in a text that the new edit has replaced.
    redo_.clear();
  }
  // Notify also sets this flag, so a replay marks the text modified and sends its notice although
  // it adds no step.
  if (group_changed_) {
    modified_ = true;
    if (observer_) observer_->GroupEnded();
  }
}

void TextStore::SetUndoLimit(int limit) {
  undo_limit_ = std::max(limit, 0);
  while (static_cast<int>(undo_.size()) > undo_limit_)
    undo_.pop_front();
}

void TextStore::ClearUndo() {
  undo_.clear();
  redo_.clear();
}

// Undo and redo replay the recorded edits without recording them again, inside one group
// so that the observer hears one change. Undo runs the step backwards with each edit
// inverted; the caret goes where the last replayed edit ends.
TextPosition TextStore::Replay(const Step &step, bool backwards) {
  EditGroup group(*this);
  replaying_ = true;
  TextPosition at;
  auto apply = [&](const Edit &edit, bool insert) {
    if (insert) {
      at = RawInsert(edit.pos, edit.text);
    } else {
      // The recorded text gives the length to erase, so an undone insert needs no stored end
      // position.
      RawErase(edit.pos, Clamp(RawPositionAfter(edit.pos, edit.text)));
      at = edit.pos;
    }
  };
  // Each edit's position holds for the text its predecessors left, so undo must start from the
  // last one.
  if (backwards)
    for (auto it = step.rbegin(); it != step.rend(); ++it)
      apply(*it, !it->insert);
  else
    for (const Edit &edit : step)
      apply(edit, edit.insert);
  replaying_ = false;
  return at;
}

TextPosition TextStore::Undo(TextPosition at) {
  if (!CanUndo()) return at;
  // The step is moved out of the list before the replay and then handed to the other list, so one
  // step can go back and forth.
  Step step = std::move(undo_.back());
  undo_.pop_back();
  at = Replay(step, true);
  redo_.push_back(std::move(step));
  return at;
}

TextPosition TextStore::Redo(TextPosition at) {
  if (!CanRedo()) return at;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  at = Replay(step, false);
  undo_.push_back(std::move(step));
  return at;
}

TextPosition TextStore::RawPositionAfter(TextPosition at, std::string_view text) {
  std::size_t breaks = 0;
  std::size_t last_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++breaks;
      ++i;
      last_start = i + 1;
    }
  }
  if (breaks == 0) return {at.line, at.byte + text.size()};
  // For "ab\r\ncde" there is one break and the last piece starts at 4, so the end is byte 7 - 4 =
  // 3 of the next line.
  return {at.line + static_cast<int>(breaks), text.size() - last_start};
}

}  // namespace toburi::editor

// The body editor and the input method: the composition shown inline at the caret with the
// input method's clause formats, its commit (with a replacement range) and the answers to the
// input method's queries.
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <algorithm>

#include "editor/ui/body_editor.h"
#include "editor/ui/composition_commits.h"
#include "editor/ui/qt_cp932.h"

namespace toburi {

using editor::EditGroup;
using editor::RowRef;
using editor::TextPosition;

namespace {

// Characters of a line before a byte: the input method counts in UTF-16 units, and every
// CP932 character decodes to exactly one.
int UnitsBefore(std::string_view line, BytePos byte) {
  int n = 0;
  for (BytePos p = 0; p < byte && p < line.size(); p = cp932::NextCharStart(line, p))
    ++n;
  return n;
}

BytePos ByteOfUnit(std::string_view line, int unit) {
  BytePos p = 0;
  for (int i = 0; i < unit && p < line.size(); ++i)
    p = cp932::NextCharStart(line, p);
  return p;
}

// Surrounding text beyond this many characters is cut to a window around the caret; input
// methods only look near the caret, and fcitx5 ignores long texts anyway.
constexpr int kSurroundingChars = 2000;

}  // namespace

// --- Events ---------------------------------------------------------------------------------

void BodyEditor::inputMethodEvent(QInputMethodEvent *e) {
  e->accept();
  const bool had = Composing();
  bool replaced_selection = composition_.replaced_selection;
  HideComposition();
  // A composition replaces the selection as soon as it begins, as typing would; its commit
  // then joins that deletion's undo step.
  const bool starts_over_selection =
      !e->preeditString().isEmpty() && e->commitString().isEmpty() && HasSelection();
  const bool edit =
      !e->commitString().isEmpty() || e->replacementLength() > 0 || starts_over_selection;
  if (edit) {
    Caret c;
    {
      EditGroup group(
          store_, replaced_selection ? EditGroup::UndoStep::kJoinLast : EditGroup::UndoStep::kNew);
      if (e->replacementLength() > 0 || e->replacementStart() != 0)
        ReplaceAroundCaret(e->replacementStart(), e->replacementLength(),
                           e->commitString().isEmpty());
      c.pos = InsertOverSelection(ToCp932(e->commitString()));
    }
    MoveCaret(c, false);
    replaced_selection = starts_over_selection;
  }
  if (!e->preeditString().isEmpty()) {
    ShowComposition(*e);
    composition_.replaced_selection = replaced_selection;
  }
  if (had || Composing()) CompositionChanged();
}

// The selection goes, then the replacement range the input method gives (in characters,
// relative to the caret, within the caret's line) is erased; the commit goes in where the
// range was, and with nothing to commit the caret stays on its character. Inside the
// caller's edit group.
void BodyEditor::ReplaceAroundCaret(int start, int length, bool keep_caret) {
  if (HasSelection()) InsertOverSelection({});
  PadFreeCaret();
  const TextPosition at = caret_.pos;
  const std::string &line = store_.Line(at.line);
  const int units = UnitsBefore(line, line.size());
  const int caret = UnitsBefore(line, at.byte);
  const int from = std::clamp(caret + start, 0, units);
  const int to = std::clamp(from + std::max(length, 0), from, units);
  const TextPosition a{at.line, ByteOfUnit(line, from)}, b{at.line, ByteOfUnit(line, to)};
  store_.Erase(a, b);
  int now = from;
  if (keep_caret) now = caret <= from ? caret : caret >= to ? caret - (to - from) : from;
  caret_ = {{at.line, ByteOfUnit(store_.Line(at.line), now)}, 0, false};
  anchor_ = caret_.pos;
}

void BodyEditor::CommitComposition() {
  if (!Composing()) return;
  EndComposition(
      this, composition_.text, [this] { return Composing(); },
      [this] {
        // The input method kept its text or is gone: what it shows goes in, as its commit.
        QInputMethodEvent commit;
        commit.setCommitString(composition_.text);
        inputMethodEvent(&commit);
      });
}

// --- The composition as shown -----------------------------------------------------------

// Builds the composition from the event and lays it out inside the caret's line.
void BodyEditor::ShowComposition(const QInputMethodEvent &e) {
  Composition c;
  c.text = e.preeditString();
  c.pad = static_cast<BytePos>(caret_.extra);
  c.shown.assign(c.pad, ' ');
  const qsizetype n = c.text.size();
  c.unit_bytes.reserve(static_cast<std::size_t>(n) + 1);
  for (qsizetype i = 0; i < n; ++i) {
    c.unit_bytes.push_back(c.shown.size() - c.pad);
    // A surrogate pair is one character (one "?"); its second unit takes no bytes.
    const bool pair =
        c.text.at(i).isHighSurrogate() && i + 1 < n && c.text.at(i + 1).isLowSurrogate();
    c.shown += ToCp932(QStringView(c.text).mid(i, pair ? 2 : 1));
    if (pair) {
      c.unit_bytes.push_back(c.shown.size() - c.pad);
      ++i;
    }
  }
  c.unit_bytes.push_back(c.shown.size() - c.pad);
  c.cursor = static_cast<int>(n);
  auto bytes_at = [&](int unit) {
    return c.pad + c.unit_bytes[static_cast<std::size_t>(std::clamp<int>(unit, 0, n))];
  };
  // Text the input method gives no format stays underlined, so a composition always shows.
  c.looks.push_back({bytes_at(0), bytes_at(static_cast<int>(n)), {}, {}, Qt::SolidLine});
  for (const QInputMethodEvent::Attribute &a : e.attributes()) {
    if (a.type == QInputMethodEvent::Cursor) {
      c.cursor = std::clamp<int>(a.start, 0, static_cast<int>(n));
      c.cursor_visible = a.length != 0;
    } else if (a.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat f = a.value.value<QTextFormat>().toCharFormat();
      CompositionLook look{bytes_at(a.start), bytes_at(a.start + a.length), {}, {}, Qt::NoPen};
      if (f.hasProperty(QTextFormat::ForegroundBrush)) look.color = f.foreground().color();
      if (f.hasProperty(QTextFormat::BackgroundBrush)) look.bk = f.background().color();
      switch (f.underlineStyle()) {
        case QTextCharFormat::NoUnderline:
          if (f.fontUnderline()) look.underline = Qt::SolidLine;
          break;
        case QTextCharFormat::DashUnderline:
          look.underline = Qt::DashLine;
          break;
        case QTextCharFormat::DotLine:
          look.underline = Qt::DotLine;
          break;
        default:
          look.underline = Qt::SolidLine;
      }
      if (look.from < look.to) c.looks.push_back(look);
    }
  }
  composition_ = std::move(c);
  layout_.SetOverlay(caret_.pos.line, caret_.pos.byte, composition_.shown);
}

void BodyEditor::HideComposition() {
  if (!Composing()) return;
  composition_ = {};
  layout_.ClearOverlay();
}

// The line with the composition may have gained or lost rows: everything is painted again.
void BodyEditor::CompositionChanged() {
  top_.line = std::clamp(top_.line, 0, store_.LineCount() - 1);
  top_.sub = std::min(top_.sub, layout_.RowsOfLine(top_.line) - 1);
  RestartBlink();
  ScrollCaretIntoView();
  ScheduleScrollRanges();
  RepaintAll();
  NotifyInputMethod(Qt::ImQueryAll);
}

const BodyEditor::CompositionLook *BodyEditor::CompositionLookAt(BytePos in_shown) const {
  for (auto it = composition_.looks.rbegin(); it != composition_.looks.rend(); ++it)
    if (it->from <= in_shown && in_shown < it->to) return &*it;
  return nullptr;
}

BodyEditor::ShownCaretPlace BodyEditor::ShownCaret() const {
  if (!Composing()) return {CaretRef(), CaretColumn()};
  const TextPosition at{caret_.pos.line,
                        caret_.pos.byte + composition_.pad +
                            composition_.unit_bytes[static_cast<std::size_t>(composition_.cursor)]};
  return {{at.line, layout_.SubRowOf(at)}, layout_.ColumnOf(at)};
}

// --- Queries ----------------------------------------------------------------------------

void BodyEditor::NotifyInputMethod(Qt::InputMethodQueries queries) {
  if (hasFocus()) QGuiApplication::inputMethod()->update(queries);
}

// The bytes of the caret's line given as surrounding text.
std::pair<BytePos, BytePos> BodyEditor::SurroundingRange() const {
  const std::string &line = store_.Line(caret_.pos.line);
  if (line.size() <= static_cast<std::size_t>(kSurroundingChars)) return {0, line.size()};
  const int at = UnitsBefore(line, caret_.pos.byte);
  const int from = std::max(at - kSurroundingChars / 2, 0);
  const BytePos a = ByteOfUnit(line, from);
  const BytePos b = a + ByteOfUnit(std::string_view(line).substr(a), kSurroundingChars);
  return {a, b};
}

QVariant BodyEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
  const std::string &line = store_.Line(caret_.pos.line);
  auto units = [&](TextPosition pos) {
    const auto [from, to] = SurroundingRange();
    if (pos.line != caret_.pos.line) pos = caret_.pos;
    const BytePos b = std::clamp(pos.byte, from, to);
    return UnitsBefore(std::string_view(line).substr(from), b - from);
  };
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled() && testAttribute(Qt::WA_InputMethodEnabled);
    case Qt::ImCursorRectangle:
      return CaretRect().translated(viewport()->pos());
    case Qt::ImAnchorRectangle: {
      if (Composing() || !HasSelection()) return CaretRect().translated(viewport()->pos());
      return PositionRect(anchor_).translated(viewport()->pos());
    }
    case Qt::ImFont:
      return font_;
    case Qt::ImHints:
      return static_cast<int>(inputMethodHints());
    case Qt::ImSurroundingText: {
      const auto [from, to] = SurroundingRange();
      return FromCp932(std::string_view(line).substr(from, to - from));
    }
    case Qt::ImCursorPosition:
      return units(caret_.pos);
    case Qt::ImAnchorPosition:
      return units(anchor_);
    case Qt::ImCurrentSelection:
      return FromCp932(SelectedText());
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace toburi

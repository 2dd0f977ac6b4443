// The body editor's accessibility interface.
#include "editor/ui/body_editor_accessible.h"

#include <algorithm>

#include "editor/ui/body_editor.h"
#include "editor/ui/qt_cp932.h"

namespace toburi {

using editor::TextPosition;

namespace {

// Exposes a body editor to assistive technology as editable text, through Qt's accessibility
// framework. Once installed, the factory makes an interface object for a body editor, and that
// object reads the widget anew on each call instead of keeping a copy of text or caret. Requests
// arrive in character offsets, are turned into line and byte positions by the editor's Chars(),
// and results are turned back the same way. Calls that move the caret or selection first commit a
// running composition.
QAccessibleInterface *Factory(const QString &class_name, QObject *object) {
  // Qt also tries the names of an object's base classes, so a widget derived from BodyEditor can
  // match here too. The name check is what makes the cast below valid.
  if (class_name == QLatin1String(BodyEditor::staticMetaObject.className()) &&
      object->isWidgetType())
    return new BodyEditorAccessible(static_cast<BodyEditor *>(object));
  return nullptr;
}

// Longer texts are not handed over whole as the accessible value; the text interface reads
// them in pieces.
constexpr int kValueChars = 100'000;

}  // namespace

void BodyEditorAccessible::Install() {
  // The static initializer runs once, so repeated calls register the factory a single time.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

BodyEditorAccessible::BodyEditorAccessible(BodyEditor *editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {}

BodyEditor *BodyEditorAccessible::Editor() const {
  return static_cast<BodyEditor *>(widget());
}

void *BodyEditorAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast must come before the conversion to void*: the text interface is a second base class,
  // at a different address from the object's first base.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State BodyEditorAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.editable = true;
  s.multiLine = true;
  s.selectableText = true;
  return s;
}

QString BodyEditorAccessible::text(QAccessible::Text type) const {
  if (type == QAccessible::Value && characterCount() <= kValueChars)
    return text(0, characterCount());
  return QAccessibleWidget::text(type);
}

// Reports the range in ascending order even when the caret lies before the anchor; with no
// selection both ends are 0.
void BodyEditorAccessible::selection(int index, int *start, int *end) const {
  *start = *end = 0;
  const BodyEditor *e = Editor();
  if (index != 0 || !e->HasSelection()) return;
  *start = e->Chars().OffsetOf(std::min(e->anchor_, e->caret_.pos));
  *end = e->Chars().OffsetOf(std::max(e->anchor_, e->caret_.pos));
}

int BodyEditorAccessible::selectionCount() const {
  return Editor()->HasSelection() ? 1 : 0;
}

void BodyEditorAccessible::addSelection(int start, int end) {
  setSelection(0, start, end);
}

void BodyEditorAccessible::removeSelection(int index) {
  // Moving the caret to where it already is, without extending, drops the selection.
  if (index == 0) setCursorPosition(cursorPosition());
}

void BodyEditorAccessible::setSelection(int index, int start, int end) {
  if (index != 0) return;
  BodyEditor *e = Editor();
  // Committing can insert text, so it comes before the offsets are turned into positions.
  e->CommitComposition();
  BodyEditor::Caret from, to;
  from.pos = e->Chars().PositionOf(start);
  to.pos = e->Chars().PositionOf(end);
  // The first move sets the anchor, the second extends to the caret. Offsets 8 and 3 thus select
  // backwards, and selection() reports 3 to 8.
  e->MoveCaret(from, false);
  e->MoveCaret(to, true);
}

int BodyEditorAccessible::cursorPosition() const {
  const BodyEditor *e = Editor();
  return e->Chars().OffsetOf(e->caret_.pos);
}

void BodyEditorAccessible::setCursorPosition(int position) {
  BodyEditor *e = Editor();
  e->CommitComposition();
  BodyEditor::Caret c;
  c.pos = e->Chars().PositionOf(position);
  e->MoveCaret(c, false);
}

QString BodyEditorAccessible::text(int start, int end) const {
  const BodyEditor *e = Editor();
  const TextPosition a = e->Chars().PositionOf(start), b = e->Chars().PositionOf(end);
  QString out = FromCp932(e->Store().TextBetween(a, b));
  // The store's two-character line breaks become one, to agree with the offsets.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return out;
}

// Returns false, with the outputs untouched, for boundaries such as words; the callers then fall
// back on Qt's own implementation.
bool BodyEditorAccessible::UnitAt(int offset, QAccessible::TextBoundaryType boundary, int *start,
                                  int *end) const {
  const BodyEditor *e = Editor();
  const int count = characterCount();
  if (boundary == QAccessible::CharBoundary) {
    *start = std::clamp(offset, 0, count);
    *end = std::min(*start + 1, count);
    return true;
  }
  // In "ab\ncd", offset 1 gives 0 to 3, break included. Offset 4 gives 3 to 5, as the last line
  // has no break and the count caps the end.
  if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
    // Logical lines, their line break included, as a text field's paragraphs.
    const TextPosition at = e->Chars().PositionOf(offset);
    *start = e->Chars().OffsetOf({at.line, 0});
    *end = std::min(e->Chars().OffsetOf({at.line, e->Store().Line(at.line).size()}) + 1, count);
    return true;
  }
  if (boundary == QAccessible::NoBoundary) {
    *start = 0;
    *end = count;
    return true;
  }
  return false;
}

QString BodyEditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int *start, int *end) const {
  if (!UnitAt(offset, boundary, start, end))
    return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
  return text(*start, *end);
}

QString BodyEditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                               int *start, int *end) const {
  int s = 0, e = 0;
  if (!UnitAt(offset, boundary, &s, &e) || boundary == QAccessible::NoBoundary)
    return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
  if (s == 0) {
    *start = *end = 0;
    return {};
  }
  // Units adjoin, so the character before this one's start belongs to the previous unit.
  return textAtOffset(s - 1, boundary, start, end);
}

QString BodyEditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                              int *start, int *end) const {
  int s = 0, e = 0;
  if (!UnitAt(offset, boundary, &s, &e) || boundary == QAccessible::NoBoundary)
    return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
  if (e >= characterCount()) {
    *start = *end = characterCount();
    return {};
  }
  // The end is exclusive, so it is already the next unit's first character.
  return textAtOffset(e, boundary, start, end);
}

int BodyEditorAccessible::characterCount() const {
  return Editor()->Chars().Count();
}

QRect BodyEditorAccessible::characterRect(int offset) const {
  const BodyEditor *e = Editor();
  const TextPosition pos = e->Chars().PositionOf(offset);
  QRect r = e->PositionRect(pos);
  if (!r.isValid()) return {};
  const std::string &line = e->Store().Line(pos.line);
  // A two-byte CP932 character spans two cells. At the end of a line there is no character to
  // measure, and the width from PositionRect stays.
  if (pos.byte < line.size())
    r.setWidth(e->CellWidth() * static_cast<int>(cp932::CharLength(line, pos.byte)));
  return QRect(e->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int BodyEditorAccessible::offsetAtPoint(const QPoint &point) const {
  const BodyEditor *e = Editor();
  const QPoint local = e->viewport()->mapFromGlobal(point);
  // A screen point outside the viewport has no offset, which is reported as -1.
  if (!e->viewport()->rect().contains(local)) return -1;
  return e->Chars().OffsetOf(e->CaretAtPoint(local, true).pos);
}

void BodyEditorAccessible::scrollToSubstring(int start, int) {
  BodyEditor *e = Editor();
  const TextPosition pos = e->Chars().PositionOf(start);
  // Scrolls only if the start has no valid rectangle. With wrapping, a line whose first row is 40
  // and a position in its sub-row 2 put row 42 on top.
  if (!e->PositionRect(pos).isValid())
    e->SetTopRow(e->layout_.FirstRowOfLine(pos.line) + e->layout_.SubRowOf(pos));
}

// Reports the text as a single run without attributes; the end is never less than the offset asked
// about.
QString BodyEditorAccessible::attributes(int offset, int *start, int *end) const {
  *start = 0;
  *end = std::max(characterCount(), offset);
  return {};
}

}  // namespace toburi

// What a screen reader sees of the body editor: an editable multi-line text with its caret,
// selection and character rectangles. Offsets count characters, a line break as one ("\n").
#pragma once

#include <QAccessibleWidget>

namespace toburi {

class BodyEditor;

class BodyEditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit BodyEditorAccessible(BodyEditor *editor);

  // Makes Qt hand out this interface for every body editor.
  static void Install();

  void *interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text type) const override;

  // QAccessibleTextInterface
  void selection(int index, int *start, int *end) const override;
  int selectionCount() const override;
  void addSelection(int start, int end) override;
  void removeSelection(int index) override;
  void setSelection(int index, int start, int end) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int start, int end) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                           int *end) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                          int *end) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                       int *end) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint &point) const override;
  void scrollToSubstring(int start, int end) override;
  QString attributes(int offset, int *start, int *end) const override;

 private:
  BodyEditor *Editor() const;
  // The text unit around an offset for the boundaries read by lines or characters.
  bool UnitAt(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const;
};

}  // namespace toburi

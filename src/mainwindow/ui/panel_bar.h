// A status bar of fixed panels side by side (the last one takes the room left), each showing
// one text. A text wider than its panel is cut with "…" (at its end, unless told otherwise) and
// shows whole as the panel's tool tip.
#pragma once

#include <QFrame>
#include <QLabel>
#include <vector>

namespace toburi {

class PanelBar : public QFrame {
  Q_OBJECT

 public:
  // One panel per width in pixels; a width of 0 stretches. A panel is at least its width, and
  // wider while its text needs it.
  PanelBar(const std::vector<int> &widths, QWidget *parent = nullptr);

  // elide: where a text too wide is cut (a progress text keeps its end, how far it is).
  void SetText(int panel, const QString &text, Qt::TextElideMode elide = Qt::ElideRight);
  QString Text(int panel) const;
  // Paints the bar at once (progress texts are shown before long work starts).
  void RepaintNow();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void Fit(std::size_t panel);

  std::vector<QLabel *> panels_;
  std::vector<QString> texts_;             // per panel: the whole text
  std::vector<Qt::TextElideMode> elides_;  // per panel: where its text is cut
  std::vector<int> fixed_widths_;  // per panel: its width, 0 for one that takes the room left
};

}  // namespace toburi

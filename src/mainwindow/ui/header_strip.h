// The coloured header strip above a pane ("  Navigator", "  Editor").
#pragma once

#include <QColor>
#include <QLabel>

namespace toburi {

class HeaderStrip : public QLabel {
  Q_OBJECT

 public:
  HeaderStrip(const QString &text, const QColor &background, QWidget *parent = nullptr);

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent *event) override;
};

}  // namespace toburi

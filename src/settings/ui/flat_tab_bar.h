// Tabs drawn as flat coloured buttons: each tab filled with its own colour, its caption in
// white near its top-left corner.
#pragma once

#include <QColor>
#include <QTabBar>
#include <vector>

namespace toburi::settings {

class FlatTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit FlatTabBar(QWidget *parent = nullptr);

  int AddColoredTab(const QString &caption, const QColor &fill);

 protected:
  QSize tabSizeHint(int index) const override;
  void paintEvent(QPaintEvent *event) override;

 private:
  std::vector<QColor> fills_;
};

}  // namespace toburi::settings

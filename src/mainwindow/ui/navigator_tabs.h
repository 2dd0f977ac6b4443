// The navigator's page control with its three tabs drawn by the program: each tab filled with
// its own colour and its fixed text, whatever caption its page was given.
#pragma once

#include <QColor>
#include <QString>
#include <QTabBar>
#include <QTabWidget>

namespace toburi {

// The navigator pages in their order.
enum class NavigatorPage : int { kTree = 0, kMakeItems = 1, kInfo = 2 };

// The fill colour and text of a tab index; an index past the three gets neither (an invalid
// colour and no text).
struct NavigatorTabLook {
  QColor color;
  QString text;
};
NavigatorTabLook NavigatorTabLookOf(int index);

class NavigatorTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit NavigatorTabBar(QWidget *parent = nullptr);

 protected:
  void paintEvent(QPaintEvent *event) override;
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

// The page control `pcNavigator`.
class NavigatorPages : public QTabWidget {
  Q_OBJECT

 public:
  explicit NavigatorPages(QWidget *parent = nullptr);

  NavigatorPage page() const { return static_cast<NavigatorPage>(currentIndex()); }
};

}  // namespace toburi

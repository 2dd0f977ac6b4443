// Holding the program's user input back while work for the document runs on another thread.
#pragma once

#include <QObject>

namespace toburi {

// While closed, no window of the program takes keys, clicks, the wheel, drops, context menus,
// input-method text or command shortcuts: they are dropped, not queued for later, so nothing
// reaches a document about to be replaced. Windows still paint, timers still run, and the
// window system may still ask a window to close (its owner decides). The wait cursor shows
// meanwhile.
class InputGate : public QObject {
 public:
  explicit InputGate(QObject *parent = nullptr) : QObject(parent) {}
  ~InputGate() override { Open(); }

  void Close();
  void Open();
  bool closed() const { return closed_; }

 protected:
  bool eventFilter(QObject *object, QEvent *event) override;

 private:
  bool closed_ = false;
};

}  // namespace toburi

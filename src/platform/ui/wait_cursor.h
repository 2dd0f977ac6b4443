// The wait cursor over the whole program while blocking work runs in the window's thread.
#pragma once

#include <QGuiApplication>

namespace toburi {

// Shows the wait cursor for its lifetime, so every way out restores the cursor. Questions and
// messages shown meanwhile go through the prompter, which gives them the normal cursor.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;
};

// The normal cursor over a question asked in the middle of busy work, for its lifetime.
class NormalCursor {
 public:
  NormalCursor() : busy_(QGuiApplication::overrideCursor() != nullptr) {
    if (busy_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~NormalCursor() {
    if (busy_) QGuiApplication::restoreOverrideCursor();
  }
  NormalCursor(const NormalCursor &) = delete;
  NormalCursor &operator=(const NormalCursor &) = delete;

 private:
  bool busy_;
};

}  // namespace toburi

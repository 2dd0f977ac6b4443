// The progress of a render in the preview window's status bar: the busy cursor, the bar, and
// the window kept live (repainted, Esc and "閉じる" heard) so that a long render can be stopped.
#pragma once

#include <QElapsedTimer>

#include "printing/render_pages.h"

class QProgressBar;
class QStatusBar;

namespace toburi {

class PreviewProgress : public RenderProgress {
 public:
  // The bar is made a child of status_bar and shown there only during a render.
  explicit PreviewProgress(QStatusBar *status_bar);

  void Begin(int item_count) override;
  bool Step(int position) override;
  void End() override;

  // Asks the render under way to stop after the item it is on.
  void RequestStop() { stop_ = true; }
  bool StopRequested() const { return stop_; }
  QProgressBar *bar() const { return bar_; }

 private:
  QStatusBar *status_bar_;  // not owned
  QProgressBar *bar_;       // owned by the status bar
  QElapsedTimer since_update_;
  bool stop_ = false;
  bool cursor_set_ = false;
};

}  // namespace toburi

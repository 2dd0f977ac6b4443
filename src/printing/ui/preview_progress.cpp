// Render progress in the status bar.
#include "printing/ui/preview_progress.h"

#include <QApplication>
#include <QProgressBar>
#include <QStatusBar>

namespace toburi {
namespace {

// The bar moves and the window answers at this pace; repainting after every one of 100,000
// items would cost more than the render itself.
constexpr int kUpdateMilliseconds = 40;
constexpr int kBarWidth = 148;  // over the first panel of the status bar

}  // namespace

PreviewProgress::PreviewProgress(QStatusBar *status_bar)
    : status_bar_(status_bar), bar_(new QProgressBar(status_bar)) {
  bar_->setObjectName(QStringLiteral("ProgressBar1"));
  bar_->setTextVisible(false);
  bar_->hide();
}

void PreviewProgress::Begin(int item_count) {
  stop_ = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  cursor_set_ = true;
  bar_->setGeometry(1, 3, kBarWidth, status_bar_->height() - 4);
  bar_->setRange(0, item_count);
  bar_->setValue(0);
  bar_->show();
  bar_->raise();
  bar_->repaint();
  since_update_.invalidate();  // the first item looks at once
}

bool PreviewProgress::Step(int position) {
  if (!since_update_.isValid() || since_update_.elapsed() >= kUpdateMilliseconds) {
    bar_->setValue(position);
    // Paints the window and takes the keys and clicks that may stop the render.
    QApplication::processEvents();
    since_update_.restart();
  }
  return !stop_;
}

void PreviewProgress::End() {
  bar_->setValue(0);
  bar_->hide();
  if (cursor_set_) QApplication::restoreOverrideCursor();
  cursor_set_ = false;
}

}  // namespace toburi

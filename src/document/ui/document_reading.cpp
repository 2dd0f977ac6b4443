// Document files read on a worker thread.
#include "document/ui/document_reading.h"

#include <sys/stat.h>
#include <QThreadPool>

namespace toburi {

DocumentReading::DocumentReading(QObject *parent) : QObject(parent) {
  progress_timer_.setInterval(100);
  connect(&progress_timer_, &QTimer::timeout, this, [this] { emit progressed(PerMille()); });
}

DocumentReading::~DocumentReading() {
  if (worker_) {
    worker_->wait();
    delete worker_;
  }
}

void DocumentReading::Start(const std::string &path, bool in_background) {
  path_ = path;
  reading_ = true;
  per_mille_.store(0, std::memory_order_relaxed);
  struct stat st;
  const bool large = in_background && ::stat(path.c_str(), &st) == 0 &&
                     static_cast<std::uint64_t>(st.st_size) >= kInBackgroundFrom;
  if (!large) {
    result_ = ReadDocumentFile(path);
    Done();
    return;
  }
  worker_ = QThread::create([this, path] {
    result_ = ReadDocumentFile(
        path, [this](int per_mille) { per_mille_.store(per_mille, std::memory_order_relaxed); });
  });
  // Queued: the thread object lives here, its finished signal comes from the worker.
  connect(worker_, &QThread::finished, this, [this] {
    worker_->deleteLater();
    worker_ = nullptr;
    Done();
  });
  worker_->start();
  progress_timer_.start();
}

void DocumentReading::Done() {
  progress_timer_.stop();
  reading_ = false;
  emit finished();
}

void DocumentReading::LetGo(std::vector<std::unique_ptr<Item>> forest) {
  if (forest.empty()) return;
  // Held through a shared pointer: the pool takes copyable work only.
  auto held = std::make_shared<std::vector<std::unique_ptr<Item>>>(std::move(forest));
  QThreadPool::globalInstance()->start([held] { held->clear(); });
}

}  // namespace toburi

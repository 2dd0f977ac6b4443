// Reading a document file on a worker thread, and letting go of replaced forests on one.
#pragma once

#include <QObject>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/document_file.h"

namespace toburi {

// The window goes on painting and answering while a large document is read: the file is parsed
// into a forest of its own on a worker thread, which never touches the open document; the
// window takes the result once finished() arrives. A small file is read at once, finished()
// coming before Start() returns: under a frame, a thread would only add a hop.
class DocumentReading : public QObject {
  Q_OBJECT

 public:
  // Files from this size on are read on the worker (a 16 MB document is read in a few ms).
  static constexpr std::uint64_t kInBackgroundFrom = std::uint64_t{16} << 20;

  explicit DocumentReading(QObject *parent = nullptr);
  // Waits for a read under way.
  ~DocumentReading() override;

  // Starts reading path; one read at a time (Reading() false). With in_background false even a
  // large file is read at once.
  void Start(const std::string &path, bool in_background = true);
  bool Reading() const { return reading_; }
  // How far the read under way has come, in thousandths of the file.
  int PerMille() const { return per_mille_.load(std::memory_order_relaxed); }
  const std::string &path() const { return path_; }
  // The read's result, once finished() came.
  ReadDocumentResult Take() { return std::move(result_); }

  // Frees a replaced forest on a worker thread. Nothing else may refer to its items.
  static void LetGo(std::vector<std::unique_ptr<Item>> forest);

 signals:
  // Every tenth of a second of a read on the worker, how far it has come.
  void progressed(int per_mille);
  void finished();

 private:
  void Done();

  std::string path_;
  bool reading_ = false;
  std::atomic<int> per_mille_{0};
  ReadDocumentResult result_;
  QThread *worker_ = nullptr;  // owned; the read under way
  QTimer progress_timer_;
};

}  // namespace toburi

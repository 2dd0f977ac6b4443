// Keeps the recovery copy of the open document up to date while it has unsaved changes: the
// copy is taken on the window's thread when the user pauses (or at least every ten seconds
// while changes go on), in slices short enough that no keystroke waits for it, and written on
// the writer's thread. A document with nothing unsaved has no copy.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "recovery/forest_copy.h"
#include "recovery/recovery_files.h"
#include "recovery/recovery_schedule.h"
#include "recovery/recovery_writer.h"

namespace toburi {

class Document;

class RecoveryKeeper : public QObject, private ForestObserver {
  Q_OBJECT

 public:
  struct Hooks {
    // The editor's text not yet stored into its item, as a store would make it.
    std::function<std::optional<recovery::PendingText>()> pending_text;
    // A failed write, shown once and kept in sight until a write succeeds again or no copy is
    // needed any more; then called with an empty text.
    std::function<void(const QString &)> show_failure;
    // The document's file as last loaded or saved, for the info beside the copy.
    std::function<std::optional<recovery::DiskFingerprint>()> disk;
  };

  RecoveryKeeper(Document &doc, std::string folder, recovery::RecoveryTiming timing, Hooks hooks,
                 QObject *parent = nullptr);
  ~RecoveryKeeper() override;

  // The user changed the editor's text (changes to the forest are seen without being told).
  void Edited();
  // The window's state was refreshed: a document that has become clean loses its copy, one
  // that has become modified gets one in due course.
  void Refresh();
  // Takes over the copy of key (restored by the user) as this window's own.
  void Adopt(const std::string &key);
  // The window closes cleanly: the copy goes and the writer's thread ends.
  void Exit();

  const recovery::RecoveryPaths &paths() const { return paths_; }
  bool has_copy() const { return copy_on_disk_; }

  struct Figures {
    double hand_over_ms = 0;      // the window's time to take the last copy, all slices
    double longest_slice_ms = 0;  // the longest the window was held for it at once
    double write_ms = 0;          // the last write on the writer's thread
    std::size_t held_bytes = 0;   // memory the last copy holds of its own
    std::size_t new_bytes = 0;    // of which the pieces built for it
  };
  const Figures &figures() const { return figures_; }

 signals:
  // A copy's write began on the writer's thread (a test kills the program then).
  void writeStarted(qint64 serial);
  // The copy handed over as serial is on disk.
  void copyWritten(qint64 serial);
  void copyRemoved();

 private:
  void Changed(const ForestChange &change) override;
  bool Dirty() const;
  void Reschedule();
  void Due();
  void PrepareSlice();
  void HandOver();
  void Reported(recovery::WriteOutcome outcome);
  void RemoveCopy();
  void ClearFailure();
  recovery::Millis Now() const;

  Document &doc_;
  Hooks hooks_;
  recovery::RecoveryPaths paths_;
  recovery::ForestCopier copier_;
  recovery::RecoverySchedule schedule_;
  std::unique_ptr<recovery::RecoveryWriter> writer_;
  recovery::ProcessOwner self_;
  QTimer timer_;
  bool dirty_ = false;
  bool preparing_ = false;
  bool copy_on_disk_ = false;  // written, or being written, and not removed since
  bool failure_shown_ = false;
  double preparing_ms_ = 0;
  Figures figures_;
};

}  // namespace toburi

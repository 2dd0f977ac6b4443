// What keeps the user's work safe around the document commands: the recovery copy of unsaved
// changes and its offer at start-up, the lock that keeps a document to one window, and the
// question when the document's file was changed by another program. The main window calls the
// hooks below at the moments they name; this class asks its questions through the prompter.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "recovery/disk_fingerprint.h"
#include "recovery/document_lock.h"
#include "recovery/forest_copy.h"
#include "recovery/recovery_files.h"
#include "recovery/recovery_schedule.h"

class QWidget;

namespace toburi {

class Document;
class Prompter;
class RecoveryKeeper;

class DocumentSafety : public QObject {
  Q_OBJECT

 public:
  struct Host {
    Document *doc = nullptr;       // not owned
    Prompter *prompter = nullptr;  // not owned
    QWidget *window = nullptr;     // not owned; the questions' parent, watched for activation
    std::function<std::optional<recovery::PendingText>()> pending_text;
    std::function<void(const QString &)> show_status;
    // Opens a document file as Open does (the hooks below are called around it); false when
    // it failed with an error.
    std::function<bool(const std::string &path)> load;
    std::function<void(int absolute_index)> select;
  };
  struct Settings {
    // The recovery folder (ending in "/"); empty: no recovery copies and no locks.
    std::string folder;
    recovery::RecoveryTiming timing;
    // A copy to restore at start-up without asking (the user said yes in another window).
    std::string restore_key;
    // Another window of the program restores the copy of key.
    std::function<void(const std::string &key)> open_elsewhere;
  };

  DocumentSafety(Host host, Settings settings, QObject *parent = nullptr);
  ~DocumentSafety() override;

  // Once the window is up: the copies left by programs that ended without closing are offered.
  void Start();

  enum class OpenStep {
    kLoad,    // go on and load the file
    kDone,    // the user restored the document's recovery copy instead
    kCancel,  // the user chose not to open it
  };
  // Before a document file is loaded.
  OpenStep BeforeOpen(const std::string &path);
  // After the load (loaded: the document read is the one open now).
  void Opened(const std::string &path, bool loaded);

  enum class SaveStep { kWrite, kSaveAs, kStop };
  // Before Save writes over the document's own file.
  SaveStep BeforeSave();
  // Before Save As writes to path; false to stop.
  bool BeforeSaveAs(const std::string &path);
  void Saved();
  // New: the document is gone.
  void Closed();
  // The user changed the editor's text.
  void Edited();
  // The window's state was refreshed.
  void Refresh();
  // The window closes cleanly.
  void Exit();

  bool read_only() const { return read_only_; }
  RecoveryKeeper *keeper() const { return keeper_.get(); }

 protected:
  bool eventFilter(QObject *object, QEvent *event) override;

 private:
  enum class Offer { kRestore, kKeep, kDiscard };
  bool enabled() const { return !settings_.folder.empty(); }
  void OfferRecoveries();
  std::vector<recovery::FoundRecovery> DeadRecoveries(const std::string &document = {});
  Offer Ask(const recovery::FoundRecovery &found);
  void Answer(const recovery::FoundRecovery &found, Offer offer);
  // Loads the copy as the open document; lock_asked: the lock question for its document has
  // been answered already.
  bool Restore(const recovery::FoundRecovery &found, bool lock_asked);
  void Discard(const recovery::FoundRecovery &found);
  void KeepAside(const recovery::FoundRecovery &found);
  // The question when another window has path open; false when the user cancels.
  bool MayOpen(const std::string &path);
  void CheckDisk();
  void TakeLock(const std::string &path);
  void Know(const std::string &path, std::optional<recovery::DiskFingerprint> fingerprint);
  // What is known of the file under the document's name now: nothing after a Save As that
  // named another file but did not write it.
  std::optional<recovery::DiskFingerprint> Known() const;

  Host host_;
  Settings settings_;
  recovery::ProcessOwner self_;
  std::unique_ptr<RecoveryKeeper> keeper_;
  recovery::DocumentLock lock_;
  std::optional<recovery::DiskFingerprint> known_;      // the file as loaded or saved
  std::string known_path_;                              // ... under this name
  std::optional<recovery::DiskFingerprint> dismissed_;  // a change the user chose to ignore
  bool read_only_ = false;
  bool open_read_only_ = false;  // the answer for the load under way
  bool checking_disk_ = false;
  bool reloading_ = false;  // the file changed on disk is being loaded again
  std::optional<recovery::FoundRecovery> restoring_;
  std::set<std::string> asked_;  // keys answered in this run
  bool restored_here_ = false;
};

}  // namespace toburi

// Recovery copies offered and restored, document locks and the changed-on-disk questions.
#include "recovery/ui/document_safety.h"

#include <unistd.h>

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "document/document.h"
#include "document/document_file.h"
#include "platform/byte_block.h"
#include "platform/file_writer.h"
#include "platform/ui/prompter.h"
#include "platform/ui/wait_cursor.h"
#include "recovery/ui/recovery_keeper.h"
#include "recovery/ui/safety_texts.h"

namespace toburi {
namespace {

using recovery::FoundRecovery;

// Guards a window's document against crashes, against other windows that have it open, and against
// changes to its file by other programs. Opening runs through BeforeOpen, the host's load and then
// Opened; the answers given before the load wait in open_read_only_ and restoring_ until Opened
// uses them. Saving runs through BeforeSave or BeforeSaveAs and then Saved. Know records the
// file's fingerprint after a load or save, and BeforeSave and CheckDisk compare the file with it.
// The questions are put through the host's prompter.
QString Utf8(const char *text) {
  return QString::fromUtf8(text);
}

QString PathText(const std::string &path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// The name of an untitled document is no path, so it is compared as it stands.
std::string RealPath(const std::string &path) {
  return path == kNonTitled ? path : recovery::RealDocumentPath(path);
}

}  // namespace

DocumentSafety::DocumentSafety(Host host, Settings settings, QObject *parent)
    : QObject(parent),
      host_(std::move(host)),
      settings_(std::move(settings)),
      self_(recovery::CurrentProcess()) {
  // keeper_ exists only when recovery is enabled, so the methods below test one or the other
  // before they use it.
  if (enabled()) {
    RecoveryKeeper::Hooks hooks;
    hooks.pending_text = host_.pending_text;
    hooks.show_failure = host_.show_status;
    hooks.disk = [this] { return Known(); };
    keeper_ = std::make_unique<RecoveryKeeper>(*host_.doc, settings_.folder, settings_.timing,
                                               std::move(hooks));
  }
  if (host_.window) host_.window->installEventFilter(this);
}

DocumentSafety::~DocumentSafety() {
  if (host_.window) host_.window->removeEventFilter(this);
}

void DocumentSafety::Start() {
  // Put off to the event loop, so the questions do not run inside the caller of Start.
  if (enabled()) QTimer::singleShot(0, this, [this] { OfferRecoveries(); });
}

// --- Recovery copies left behind ---------------------------------------------------------

std::vector<FoundRecovery> DocumentSafety::DeadRecoveries(const std::string &document) {
  // This does more than list: it clears away what dead programs left half done and sets unreadable
  // copies aside, whichever document is asked for. An empty document name means the copies of all
  // documents.
  std::vector<FoundRecovery> dead;
  for (FoundRecovery &f : recovery::ListRecoveries(settings_.folder)) {
    // This window's own copy is not offered, and a copy once asked about is not offered again by
    // this window.
    if (f.key == keeper_->paths().key || asked_.count(f.key)) continue;
    const recovery::RecoveryPaths paths{settings_.folder, f.key};
    if (!f.info) {
      // A copy always comes after its info; without one that can be read it is kept aside.
      if (f.has_copy) KeepAside(f);
      continue;
    }
    // A copy from another host counts as kElsewhere, not kGone, so it is left alone here.
    if (recovery::CheckOwner(f.info->owner, self_) != recovery::OwnerState::kGone) continue;
    if (!f.has_copy) {
      // Killed before its first copy was complete: nothing to offer.
      ::unlink(paths.info().c_str());
      RemoveStrayTemporaries(paths.copy());
      continue;
    }
    RemoveStrayTemporaries(paths.copy());  // a write the program was killed in
    // Real paths are compared, so the same file reached by another name still matches.
    if (!document.empty() && RealPath(f.info->document) != RealPath(document)) continue;
    dead.push_back(std::move(f));
  }
  // The newest first.
  std::stable_sort(dead.begin(), dead.end(), [](const FoundRecovery &a, const FoundRecovery &b) {
    // Times are whole seconds, so two copies can be equal; the stable sort then leaves them in key
    // order.
    return a.copy_time > b.copy_time;
  });
  return dead;
}

void DocumentSafety::OfferRecoveries() {
  recovery::RemoveStaleLocks(settings_.folder, self_);
  if (!settings_.restore_key.empty()) {
    // The key is taken out of the settings, so it is used once. That copy is restored without a
    // question, and the other copies are not offered in this round.
    const std::string key = std::exchange(settings_.restore_key, {});
    for (const FoundRecovery &f : DeadRecoveries())
      if (f.key == key) Answer(f, Offer::kRestore);
    return;
  }
  for (const FoundRecovery &f : DeadRecoveries())
    Answer(f, Ask(f));
}

DocumentSafety::Offer DocumentSafety::Ask(const FoundRecovery &found) {
  asked_.insert(found.key);
  const QString when = QDateTime::fromSecsSinceEpoch(found.copy_time)
                           .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
  const QString text = Utf8(safety_text::kRecoveryQuestion) + QStringLiteral("\n\n") +
                       Utf8(safety_text::kRecoveryDocument) + PathText(found.info->document) +
                       QStringLiteral("\n") + Utf8(safety_text::kRecoveryTime) + when;
  const QStringList buttons = {Utf8(safety_text::kYes), Utf8(safety_text::kNo),
                               Utf8(safety_text::kDiscard)};
  // Only the first and third buttons act on the copy; every other result keeps it for a later
  // start.
  switch (host_.prompter->Choose(host_.window, text, {buttons, 0, 1})) {
    case 0:
      return Offer::kRestore;
    case 2:
      return Offer::kDiscard;
    default:
      return Offer::kKeep;
  }
}

void DocumentSafety::Answer(const FoundRecovery &found, Offer offer) {
  asked_.insert(found.key);
  if (offer == Offer::kDiscard) {
    Discard(found);
  } else if (offer == Offer::kRestore) {
    // One document to a window: a window that holds one already leaves it to a new window.
    const Document &doc = *host_.doc;
    // restored_here_ is set before the load, so a second Yes in the same round goes to another
    // window even if the document does not show the first restore yet.
    const bool empty_window = !restored_here_ && !doc.modified && doc.file_name == kNonTitled;
    if (empty_window) {
      Restore(found, /*lock_asked=*/false);
    } else if (settings_.open_elsewhere) {
      settings_.open_elsewhere(found.key);
    }
  }
}

bool DocumentSafety::Restore(const FoundRecovery &found, bool lock_asked) {
  const recovery::RecoveryPaths paths{settings_.folder, found.key};
  // Read whole before anything is replaced: a damaged copy is never loaded in part.
  {
    const WaitCursor wait;
    // This reading is only a check and its result is dropped; the host's load is given the path
    // and not these bytes.
    SharedBytes bytes = ReadFileBlock(paths.copy());
    if (!bytes || !ReadDocument(bytes).outcome.ok()) {
      KeepAside(found);
      return false;
    }
  }
  const std::string &document = found.info->document;
  // BeforeOpen has already put the lock question and passes lock_asked, so the user is not asked
  // twice. When the answer is cancel, the copy stays in the folder.
  if (!lock_asked && document != kNonTitled && !MayOpen(document)) return false;
  // Must be set before the load: BeforeOpen and Opened tell a restore from an ordinary open by it.
  restoring_ = found;
  restored_here_ = true;
  host_.load(paths.copy());
  return true;
}

void DocumentSafety::Discard(const FoundRecovery &found) {
  const recovery::RecoveryPaths paths{settings_.folder, found.key};
  ::unlink(paths.copy().c_str());
  ::unlink(paths.info().c_str());
}

void DocumentSafety::KeepAside(const FoundRecovery &found) {
  asked_.insert(found.key);
  const recovery::RecoveryPaths paths{settings_.folder, found.key};
  // The new names end in neither ".tbr" nor ".info", so ListRecoveries passes over them from now
  // on. If there is no info file, the second rename fails without harm.
  std::rename(paths.copy().c_str(), paths.damaged().c_str());
  std::rename(paths.info().c_str(), (paths.info() + ".damaged").c_str());
  host_.prompter->Error(
      host_.window, Utf8(safety_text::kDamaged) + QStringLiteral("\n") + PathText(paths.damaged()));
}

// --- Opening ------------------------------------------------------------------------------

bool DocumentSafety::MayOpen(const std::string &path) {
  // Carries the answer to Opened. It is cleared first, so that read-only chosen for an earlier
  // document does not stick to this one.
  open_read_only_ = false;
  if (!recovery::OtherLockHolder(settings_.folder, path, self_)) return true;
  if (reloading_ && read_only_) {
    open_read_only_ = true;  // answered when it was opened: read-only it stays
    return true;
  }
  const QString text = Utf8(safety_text::kOpenElsewhere) + QStringLiteral("\n\n") + PathText(path);
  const QStringList buttons = {Utf8(safety_text::kOpenReadOnly), Utf8(safety_text::kOpenAnyway),
                               Utf8(safety_text::kCancel)};
  switch (host_.prompter->Choose(host_.window, text, {buttons, 0, 2})) {
    case 0:
      open_read_only_ = true;
      return true;
    case 1:
      return true;
    default:
      return false;
  }
}

DocumentSafety::OpenStep DocumentSafety::BeforeOpen(const std::string &path) {
  // While a copy is being restored, path is the copy's own file, and its questions were settled
  // before the load.
  if (restoring_ || !enabled()) return OpenStep::kLoad;
  if (!MayOpen(path)) return OpenStep::kCancel;
  // The copies are offered newest first until one is restored. If the chosen one proves damaged,
  // the loop goes on to the next, and in the end the file itself is loaded.
  for (const FoundRecovery &f : DeadRecoveries(path)) {
    Offer offer = Ask(f);
    if (offer == Offer::kRestore) {
      if (Restore(f, /*lock_asked=*/true)) return OpenStep::kDone;
    } else if (offer == Offer::kDiscard) {
      Discard(f);
    }
  }
  return OpenStep::kLoad;
}

void DocumentSafety::Opened(const std::string &path, bool loaded) {
  Document &doc = *host_.doc;
  if (restoring_) {
    // Emptied even when the load failed, or the next ordinary open would be taken for a restore.
    const FoundRecovery found = *std::exchange(restoring_, std::nullopt);
    if (!loaded) return;
    // The recovered state, modified, under the original name: nothing is written until saved.
    doc.file_name = found.info->document;
    doc.modified = true;
    // The fingerprint comes from the info and not from the file as it is now, so a change made to
    // the file since then still leads to a question.
    Know(doc.file_name, found.info->disk);
    read_only_ = open_read_only_;
    if (doc.file_name != kNonTitled && !read_only_) TakeLock(doc.file_name);
    keeper_->Adopt(found.key);
    // After the open command's own steps, which select the main title.
    QTimer::singleShot(0, this, [this, at = found.info->selection] {
      // The selection is held by value, since found no longer exists when this runs.
      if (host_.select) host_.select(at);
    });
    return;
  }
  if (!loaded) return;
  Know(path, recovery::DiskFingerprint::Of(path));
  read_only_ = open_read_only_;
  open_read_only_ = false;
  if (read_only_) {
    // A window that reads only must not keep the lock of the document it showed before.
    lock_.Release();
  } else {
    TakeLock(path);
  }
}

void DocumentSafety::TakeLock(const std::string &path) {
  if (!enabled()) return;
  // The lock is kept in the recovery folder, so the folder has to exist first. If it cannot be
  // made, the lock on the previous document is still let go.
  if (recovery::MakeRecoveryFolder(settings_.folder)) {
    lock_.Take(settings_.folder, path, self_);
  } else {
    lock_.Release();
  }
}

// --- Saving -------------------------------------------------------------------------------

DocumentSafety::SaveStep DocumentSafety::BeforeSave() {
  // A read-only window stops here; Save As is judged by BeforeSaveAs, and Saved then ends the
  // read-only state.
  if (read_only_) {
    host_.prompter->Inform(host_.window, Utf8(safety_text::kReadOnlySave));
    return SaveStep::kStop;
  }
  const std::string &path = host_.doc->file_name;
  const std::optional<recovery::DiskFingerprint> now = recovery::DiskFingerprint::Of(path);
  if (!recovery::ChangedOnDisk(Known(), now)) return SaveStep::kWrite;
  dismissed_ = now;  // answered here: the window's activation after the question asks no more
  const QString text = Utf8(safety_text::kChangedOnDisk) + QStringLiteral("\n\n") + PathText(path);
  const QStringList buttons = {Utf8(safety_text::kOverwrite), Utf8(safety_text::kSaveAs),
                               Utf8(safety_text::kCancel)};
  // Enter keeps both: the other program's file and this window's work under another name.
  switch (host_.prompter->Choose(host_.window, text, {buttons, 1, 2})) {
    case 0:
      return SaveStep::kWrite;
    case 1:
      return SaveStep::kSaveAs;
    default:
      return SaveStep::kStop;
  }
}

bool DocumentSafety::BeforeSaveAs(const std::string &path) {
  // The document's own name counts too: a window that opened it read-only may not write it
  // while the other window has it.
  if (!enabled() || !recovery::OtherLockHolder(settings_.folder, path, self_)) return true;
  host_.prompter->Inform(host_.window, Utf8(safety_text::kSaveAsOpenElsewhere) +
                                           QStringLiteral("\n") + PathText(path));
  return false;
}

void DocumentSafety::Saved() {
  const std::string &path = host_.doc->file_name;
  // Taken after the write, so the window's own save does not count as a change by another program.
  Know(path, recovery::DiskFingerprint::Of(path));
  read_only_ = false;
  // A plain save finds the lock already on this path and leaves it; after Save As the lock moves
  // to the new name.
  if (enabled() && lock_.path() != recovery::LockPathFor(settings_.folder, path)) TakeLock(path);
}

void DocumentSafety::Closed() {
  lock_.Release();
  Know({}, std::nullopt);
  read_only_ = false;
}

void DocumentSafety::Edited() {
  if (keeper_) keeper_->Edited();
}

void DocumentSafety::Refresh() {
  if (keeper_) keeper_->Refresh();
}

void DocumentSafety::Exit() {
  lock_.Release();
  if (keeper_) keeper_->Exit();
}

// --- Changed on disk ----------------------------------------------------------------------

void DocumentSafety::Know(const std::string &path,
                          std::optional<recovery::DiskFingerprint> fingerprint) {
  known_path_ = path;
  known_ = fingerprint;
  // An ignored change belonged to the old fingerprint and means nothing against the new one.
  dismissed_.reset();
}

std::optional<recovery::DiskFingerprint> DocumentSafety::Known() const {
  // When the document has another name than the recorded one, nothing is returned, so the
  // fingerprint of one file is not held against another.
  if (host_.doc->file_name != known_path_) return std::nullopt;
  return known_;
}

bool DocumentSafety::eventFilter(QObject *object, QEvent *event) {
  if (object == host_.window && event->type() == QEvent::WindowActivate)
    QTimer::singleShot(0, this, [this] { CheckDisk(); });
  // The event is passed on, so the window still handles its activation.
  return QObject::eventFilter(object, event);
}

void DocumentSafety::CheckDisk() {
  const Document &doc = *host_.doc;
  // Closing a question activates the window again, which starts this check anew; checking_disk_
  // keeps a second question from opening during the first or during the reload.
  if (checking_disk_ || doc.file_name == kNonTitled) return;
  // Copied, because the load below may change the document's name while path is in use.
  const std::string path = doc.file_name;
  std::optional<recovery::DiskFingerprint> now = recovery::DiskFingerprint::Of(path);
  if (!recovery::ChangedOnDisk(Known(), now) || now == dismissed_) return;
  checking_disk_ = true;
  const QString text = Utf8(safety_text::kChangedOnDisk) + QStringLiteral("\n\n") + PathText(path);
  const QStringList buttons = {Utf8(safety_text::kReload), Utf8(safety_text::kIgnore)};
  bool reload = host_.prompter->Choose(host_.window, text, {buttons, 0, 1}) == 0;
  // Reloading drops unsaved work, text still being typed included, so this needs a second yes. A
  // no here counts as ignoring the change.
  if (reload && (doc.modified || (host_.pending_text && host_.pending_text()))) {
    reload = host_.prompter->Ask(host_.window, Utf8(safety_text::kReloadLosesChanges),
                                 Prompter::Buttons::kYesNo) == Prompter::Answer::kYes;
  }
  if (reload) {
    // Tells MayOpen that this is the same document again, so a read-only window stays read-only
    // without being asked.
    reloading_ = true;
    host_.load(path);
    reloading_ = false;
  } else {
    dismissed_ = now;  // asked again only when the file changes once more
  }
  checking_disk_ = false;
}

}  // namespace toburi

// The recovery copy's timing, slices and hand-over on the window's thread.
#include "recovery/ui/recovery_keeper.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <chrono>

#include "document/document.h"
#include "platform/io_error.h"

namespace toburi {
namespace {

// The longest one slice of a copy may hold the window.
constexpr auto kSlice = std::chrono::milliseconds(2);

}  // namespace

// Member order matters here: copier_ is built from the forest in the initialiser list, and self_
// is set before the body derives the key of this window's copy from it and the current time.
RecoveryKeeper::RecoveryKeeper(Document &doc, std::string folder, recovery::RecoveryTiming timing,
                               Hooks hooks, QObject *parent)
    : QObject(parent),
      doc_(doc),
      hooks_(std::move(hooks)),
      copier_(doc.forest()),
      schedule_(timing),
      self_(recovery::CurrentProcess()) {
  paths_.folder = std::move(folder);
  paths_.key = recovery::NewRecoveryKey(self_, QDateTime::currentMSecsSinceEpoch());
  timer_.setSingleShot(true);
  // One timer serves two purposes: while preparing_ is set a tick runs the next slice, otherwise
  // it asks whether a copy is due.
  connect(&timer_, &QTimer::timeout, this, [this] { preparing_ ? PrepareSlice() : Due(); });
  writer_ = std::make_unique<recovery::RecoveryWriter>(
      [this](recovery::WriteOutcome outcome) {
        // The writer reports from its own thread. The queued call, with this as its context, moves
        // the outcome to the window's thread, so the members need no lock.
        QMetaObject::invokeMethod(
            this, [this, outcome = std::move(outcome)]() mutable { Reported(std::move(outcome)); },
            Qt::QueuedConnection);
      },
      [this](const std::string &, std::int64_t serial) {
        QMetaObject::invokeMethod(
            this, [this, serial] { emit writeStarted(serial); }, Qt::QueuedConnection);
      });
  // Registered after copier_ exists, because Changed collects the pieces the copier let go of for
  // the same change.
  doc_.forest().AddObserver(this);
}

RecoveryKeeper::~RecoveryKeeper() {
  doc_.forest().RemoveObserver(this);
  writer_.reset();  // no report arrives once the thread has ended
}

recovery::Millis RecoveryKeeper::Now() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool RecoveryKeeper::Dirty() const {
  // Wider than dirty_, which mirrors doc_.modified alone: text still in the editor counts too.
  return doc_.modified || (hooks_.pending_text && hooks_.pending_text());
}

void RecoveryKeeper::Changed(const ForestChange &) {
  if (!writer_) return;
  // The copier (told first) has dropped its pieces when the outline's shape changed: a million
  // items' worth is let go of on the writer's thread, not in the middle of the user's command.
  if (auto retired = copier_.TakeRetired(); !retired.empty())
    writer_->Drop(std::make_shared<const decltype(retired)>(std::move(retired)));
  schedule_.Changed(Now());
  Reschedule();
}

void RecoveryKeeper::Edited() {
  if (!writer_) return;
  schedule_.Changed(Now());
  Reschedule();
}

void RecoveryKeeper::Refresh() {
  if (!writer_) return;
  const bool dirty = doc_.modified;
  // Only a transition counts. A repeated refresh of a modified document must not reach the
  // schedule as a new change.
  if (dirty == dirty_) return;
  dirty_ = dirty;
  if (dirty) {
    schedule_.Changed(Now());
    Reschedule();
  } else {
    RemoveCopy();
  }
}

void RecoveryKeeper::Adopt(const std::string &key) {
  if (!writer_) return;
  // Must come before the key is replaced, since RemoveCopy deletes whatever paths_ names at that
  // moment.
  RemoveCopy();
  paths_.key = key;
  // The adopted copy already exists, so it has to be removable as soon as the document becomes
  // clean.
  copy_on_disk_ = true;
  // The copy is written again at once, under this window's name.
  dirty_ = true;
  // Dated back by one pause, so the pause counts as over: with a pause of 2000 ms at time 10000,
  // the change is entered at 8000.
  schedule_.Changed(Now() - schedule_.timing().pause);
  Reschedule();
}

void RecoveryKeeper::Exit() {
  if (!writer_) return;
  timer_.stop();
  preparing_ = false;
  // Asked for whatever copy_on_disk_ says, and before the writer goes. The null writer_ then makes
  // later edits and refreshes return early.
  writer_->Remove(paths_);
  writer_.reset();
  copy_on_disk_ = false;
}

void RecoveryKeeper::RemoveCopy() {
  schedule_.Cleared();
  timer_.stop();
  preparing_ = false;
  ClearFailure();  // nothing unsaved is left to keep
  if (copy_on_disk_) {
    writer_->Remove(paths_);
    copy_on_disk_ = false;
    emit copyRemoved();
  }
}

void RecoveryKeeper::ClearFailure() {
  if (!failure_shown_) return;
  failure_shown_ = false;
  if (hooks_.show_failure) hooks_.show_failure({});
}

void RecoveryKeeper::Reschedule() {
  if (preparing_) return;  // the copy being prepared goes first
  std::optional<recovery::Millis> due = schedule_.Due();
  if (!due) {
    timer_.stop();
    return;
  }
  // An overdue copy gives a wait of zero: due at 5000 with the clock at 5300, -300 becomes 0.
  const recovery::Millis wait = std::max<recovery::Millis>(0, *due - Now());
  if (!timer_.isActive() || timer_.remainingTime() != static_cast<int>(wait))
    timer_.start(static_cast<int>(wait));
}

void RecoveryKeeper::Due() {
  // The changes may have been saved or undone since the timer was set, so this is asked again
  // before any work.
  if (!Dirty()) {
    RemoveCopy();
    return;
  }
  if (!schedule_.Take(Now())) {
    Reschedule();
    return;
  }
  preparing_ = true;
  preparing_ms_ = 0;
  figures_.longest_slice_ms = 0;
  PrepareSlice();
}

void RecoveryKeeper::PrepareSlice() {
  QElapsedTimer clock;
  clock.start();
  // Each call works for about kSlice and the zero timer lets waiting events run in between. Slices
  // of 2, 2 and 0.5 ms give 4.5 in preparing_ms_ and 2 as the longest.
  const bool ready = copier_.Prepare(kSlice);
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  preparing_ms_ += ms;
  figures_.longest_slice_ms = std::max(figures_.longest_slice_ms, ms);
  if (!ready) {
    timer_.start(0);  // the rest after the events waiting
    return;
  }
  HandOver();
}

void RecoveryKeeper::HandOver() {
  preparing_ = false;
  // Events handled between slices can have left nothing unsaved, and then the prepared copy is
  // dropped.
  if (!Dirty()) {
    RemoveCopy();
    return;
  }
  QElapsedTimer clock;
  clock.start();
  std::optional<recovery::PendingText> pending =
      hooks_.pending_text ? hooks_.pending_text() : std::nullopt;
  std::shared_ptr<const recovery::DocumentCopy> copy = copier_.Take(pending ? &*pending : nullptr);
  recovery::RecoveryInfo info;
  info.owner = self_;
  info.document = doc_.file_name;
  // A negative index, for a selection without a place in the forest, is stored as 0.
  info.selection = std::max(0, doc_.forest().AbsoluteIndex(doc_.selection()));
  if (hooks_.disk) info.disk = hooks_.disk();
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  figures_.hand_over_ms = preparing_ms_ + ms;
  figures_.longest_slice_ms = std::max(figures_.longest_slice_ms, ms);
  // Counted before the copy is moved to the writer, after which the pointer here is empty.
  figures_.held_bytes = sizeof(recovery::DocumentCopy);
  for (const auto &piece : copy->pieces)
    figures_.held_bytes += piece->OwnBytes();
  figures_.new_bytes = copier_.last_take().new_bytes;
  writer_->Write(paths_, std::move(copy), info);
  // Set at hand-over rather than on the report, so a document cleaned during the write still has
  // its copy removed.
  copy_on_disk_ = true;
  Reschedule();  // changes made while the copy was prepared
}

void RecoveryKeeper::Reported(recovery::WriteOutcome outcome) {
  using Kind = recovery::WriteOutcome::Kind;
  if (outcome.kind == Kind::kWritten) {
    ClearFailure();
    figures_.write_ms = static_cast<double>(outcome.finished_ns - outcome.started_ns) / 1e6;
    emit copyWritten(outcome.serial);
  } else if (outcome.kind == Kind::kFailed) {
    if (!failure_shown_ && hooks_.show_failure) {
      hooks_.show_failure(
          QString::fromUtf8("復元用のファイルを書き込めません: " + IoErrorMessage(outcome.error)));
    }
    // Later failures stay silent until ClearFailure resets this, but each one still goes to the
    // schedule, which decides when to try again.
    failure_shown_ = true;
    schedule_.Failed(Now());
    Reschedule();
  }
}

}  // namespace toburi

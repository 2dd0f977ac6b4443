// Ending compositions, and dropping the input method's late repeat of the commit.
#include "editor/ui/composition_commits.h"

#include "editor/ui/input_focus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace toburi {
namespace {

// How long a repeat is awaited once the event loop runs again after the commit (a command
// such as a save may hold the loop for a while, and the repeat waits in the bus meanwhile).
// IBus's comes within milliseconds.
constexpr int kRepeatWindowMs = 1000;

InputMethodCalls &Calls() {
  static InputMethodCalls calls;
  return calls;
}

class RepeatFilter : public QObject {
 public:
  static RepeatFilter *Instance() {
    static QPointer<RepeatFilter> filter;
    if (!filter && QCoreApplication::instance()) {
      filter = new RepeatFilter(QCoreApplication::instance());
      QCoreApplication::instance()->installEventFilter(filter);
    }
    return filter;
  }

  void Await(const QString &text) {
    awaited_ = text;
    loop_ran_ = false;
    window_.start(0);
  }
  void Stop() {
    awaited_.clear();
    window_.stop();
  }
  bool Awaiting() const { return !awaited_.isEmpty(); }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::InputMethod)
      return Take(watched, *static_cast<QInputMethodEvent *>(event));
    // Qt has the input method commit just before the focus leaves a field, within the same
    // event: a commit that ended a composition and is followed by the focus leaving before
    // the event loop runs again was that commit.
    if (event->type() == QEvent::FocusOut && !focus_commit_.isEmpty())
      Await(std::exchange(focus_commit_, {}));
    return QObject::eventFilter(watched, event);
  }

 private:
  explicit RepeatFilter(QObject *parent) : QObject(parent) {
    window_.setSingleShot(true);
    connect(&window_, &QTimer::timeout, this, [this] {
      if (loop_ran_) return Stop();
      loop_ran_ = true;
      window_.start(kRepeatWindowMs);
    });
  }

  // Returns true to drop the event.
  bool Take(QObject *field, const QInputMethodEvent &e) {
    const QString &commit = e.commitString();
    const bool preedit = !e.preeditString().isEmpty();
    if (Awaiting() && !preedit && e.replacementLength() == 0 && commit == awaited_) {
      Stop();
      return true;
    }
    // Anything else the input method sends ends the wait; an empty event (IBus hides its
    // preedit before repeating) does not.
    if (preedit || (!commit.isEmpty() && commit != awaited_)) Stop();
    if (!commit.isEmpty() && !preedit && composing_) {
      focus_commit_ = commit;
      QTimer::singleShot(0, this, [this] { focus_commit_.clear(); });
    }
    const bool withdrawn = composing_ && !preedit && commit.isEmpty() && e.replacementLength() == 0;
    composing_ = preedit;
    if (preedit) shown_ = e.preeditString();
    ++events_;
    if (!withdrawn) return false;
    const bool left = FocusInOtherProgram();
    if (left) {
      // Not the user's doing: the field gets what it showed instead of losing it.
      QInputMethodEvent keep;
      keep.setCommitString(shown_);
      QCoreApplication::sendEvent(field, &keep);
    }
    ForgetWithdrawn();
    return left;
  }

  static bool FocusInOtherProgram() {
    const InputMethodCalls &calls = Calls();
    return calls.focus_in_other_program ? calls.focus_in_other_program()
                                        : KeyboardFocusInOtherProgram();
  }

  // A composition taken back without a commit (Esc, Backspace over its last character, or
  // the input method's own when another program took the focus) is gone from the input
  // method, but IBus's input context in Qt keeps its text and commits it into the field at the
  // next focus change. Once the input method is done with the event it is told to forget it,
  // unless something new has come from it by then.
  void ForgetWithdrawn() {
    QTimer::singleShot(0, this, [this, seen = events_] {
      if (events_ != seen || composing_) return;
      const InputMethodCalls &calls = Calls();
      calls.reset ? calls.reset() : QGuiApplication::inputMethod()->reset();
    });
  }

  QString awaited_;        // the commit whose repeat is dropped; empty: none
  bool loop_ran_ = false;  // the event loop has run since the commit
  QTimer window_;
  bool composing_ = false;  // the input method's last event showed a composition
  unsigned events_ = 0;     // input method events seen
  QString shown_;           // what the last composition showed
  QString focus_commit_;    // a commit that just ended a composition
};

}  // namespace

InputMethodCalls SetInputMethodCalls(InputMethodCalls calls) {
  return std::exchange(Calls(), std::move(calls));
}

void WatchForRepeatedCommits() {
  RepeatFilter::Instance();
}

bool RepeatedCommitAwaited() {
  RepeatFilter *filter = RepeatFilter::Instance();
  return filter && filter->Awaiting();
}

void EndComposition(QObject *field, QString shown, const std::function<bool()> &composing,
                    const std::function<void()> &put_in) {
  RepeatFilter *filter = RepeatFilter::Instance();
  if (filter) filter->Stop();  // what is put in below is never taken for a repeat
  if (QGuiApplication::focusObject() == field) {
    const InputMethodCalls &calls = Calls();
    calls.commit ? calls.commit() : QGuiApplication::inputMethod()->commit();
    if (composing()) calls.reset ? calls.reset() : QGuiApplication::inputMethod()->reset();
  }
  if (composing()) put_in();
  if (filter) filter->Await(shown);
}

}  // namespace toburi

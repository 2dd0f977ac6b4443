// The end of a composition that the program ends itself (a click, a command that takes the
// text, the focus leaving), and the input method's late repeat of that commit.
//
// Input methods hand a pending composition over in different ways. IBus commits it at once
// when asked (QInputMethod::commit()) and, a moment later through its bus, sends the same
// commit again, by then into wherever the click or the command has put the cursor or the
// focus. fcitx5 commits it when reset (QInputMethod::reset()) and sends nothing more. A commit
// that arrives right after one the program caused, with the same text and no composition in
// between, is that repeat: it is dropped, whichever object has the focus by then.
//
// IBus with Mozc throws a composition away when another program's window takes the focus;
// what the composition showed then goes in, as the commit fcitx5 makes at that moment.
#pragma once

#include <QString>
#include <functional>

class QObject;

namespace toburi {

// What ending a composition asks of the platform's input method and window system; tests
// script it.
struct InputMethodCalls {
  std::function<void()> commit;                  // empty: QInputMethod::commit()
  std::function<void()> reset;                   // empty: QInputMethod::reset()
  std::function<bool()> focus_in_other_program;  // empty: KeyboardFocusInOtherProgram()
};
// Replaces the calls; returns the ones in place before.
InputMethodCalls SetInputMethodCalls(InputMethodCalls calls);

// Ends the composition that `field` shows as `shown`. While `field` has the focus the input
// method is asked to hand it over (commit, then reset when that was not enough); when it keeps
// the composition or is gone, `put_in` puts `shown` into the text. `composing` tells whether
// the field still composes. Either way a late repeat of the commit is dropped.
void EndComposition(QObject *field, QString shown, const std::function<bool()> &composing,
                    const std::function<void()> &put_in);

// Starts looking out for late repeats in the whole application, once; every field that
// composes calls it when it is made. Qt's own commit when the focus moves counts as the
// program's: IBus repeats that one too, into the field that gets the focus.
void WatchForRepeatedCommits();

// True while a late repeat of a commit the program caused would still be dropped.
bool RepeatedCommitAwaited();

}  // namespace toburi

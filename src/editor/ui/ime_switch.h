// Asking the input method in use to switch itself on, for a field whose input-method mode says
// it is on when it gets the focus. Qt has no call for that; fcitx5 has one on the session bus.
//
// fcitx5: org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.Activate (what
// "fcitx5-remote -o" calls) switches the focused input context from the keyboard layout to the
// group's input method (Mozc, which comes up in hiragana). IBus offers nothing that reaches the
// program's input context: the context's own calls (PropertyActivate, SetEngine, the content
// type) are answered only on the connection that made it, which is Qt's, and the daemon's
// SetGlobalEngine would change the engine of the whole desktop; so under IBus nothing is asked.
#pragma once

class QWidget;

namespace toburi {

enum class InputMethodKind { kOther, kFcitx5, kIbus };

// The input method Qt talks to, as QT_IM_MODULE names it.
InputMethodKind InputMethodInUse();

// Asks once, without waiting for an answer and without starting the service; nothing happens
// when there is no session bus or nobody owns the name.
void AskInputMethodToSwitchOn();

// Asks for `field`, which has just got the focus: once the input method has been told of the
// new focus (Qt tells it after the focus event), and once more a little later, for a window
// whose input context fcitx5 only learns of then (its first focus); each time only while the
// field still has the focus.
void SwitchInputMethodOnFor(QWidget *field);

}  // namespace toburi

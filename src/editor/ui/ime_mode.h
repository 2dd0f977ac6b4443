// Input-method modes of the program's text fields (the body editor, the title field, the find
// field, the options dialog's spin boxes), mapped once onto what Qt can ask of the platform's
// input method.
//
// The "on" modes enable input methods on the field, clear the hints that steer an input method
// towards Latin or digits, and each time the field gets the focus ask the input method to show
// (QInputMethod::show) and to switch itself on where it offers a call for that (ime_switch.h).
// Disable turns input methods off for the field (Qt::WA_InputMethodEnabled false), so its keys
// bypass them.
#pragma once

class QWidget;

namespace toburi {

enum class ImeMode {
  DontCare,  // imDontCare: input methods enabled, their state left alone
  Open,      // imOpen: on when the field gets the focus
  Hira,      // imHira: on, in hiragana, when the field gets the focus
  Disable,   // imDisable: off while the field has the focus
};

// Sets the mode on the field and on the widgets it hands its focus to (a spin box's or an
// editable combo box's line edit). Call it after the field is set up: a QLineEdit turns input
// methods back on when it leaves read-only or password mode.
void ApplyImeMode(QWidget *field, ImeMode mode);

// The mode last applied to the field; DontCare for a field never given one.
ImeMode ImeModeOf(const QWidget *field);

}  // namespace toburi

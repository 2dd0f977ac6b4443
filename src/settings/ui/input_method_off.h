// Switching the input method off on a widget while it has the focus (numeric fields).
#pragma once

class QWidget;

namespace toburi::settings {

// The widget answers the input method's "enabled" query with false. Clearing
// Qt::WA_InputMethodEnabled alone is not enough for line edits and spin boxes: they answer
// that query themselves, and the platform's input context asks it, not the attribute.
void SwitchInputMethodOff(QWidget *widget);

}  // namespace toburi::settings

// The program's numeric field on QSpinBox.
#include "platform/ui/spin_field.h"

#include <QLineEdit>
#include <algorithm>

namespace toburi {

namespace {

// The ASCII form of a character a number may hold, or a null character.
QChar NumberChar(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return c;
  if (u >= u'０' && u <= u'９') return QChar(u'0' + (u - u'０'));
  if (u == u'-' || u == u'－' || u == u'−') return QChar(u'-');
  if (u == u'+' || u == u'＋') return QChar(u'+');
  if (u == u' ' || u == u'　') return QChar(u' ');
  return QChar();
}

}  // namespace

SpinField::SpinField(int minimum, int maximum, int step, QWidget *parent) : QSpinBox(parent) {
  setRange(minimum, maximum);
  setSingleStep(step);
  setValue(minimum);
  // Numbers only: the input method would turn digits into a conversion to confirm first.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
  setInputMethodHints(Qt::ImhDigitsOnly);
}

int SpinField::ValueOfText(const QString &text, int minimum, int maximum) {
  QString ascii;
  for (QChar c : text) {
    const QChar n = NumberChar(c);
    if (n.isNull()) return minimum;
    if (n != u' ') ascii.append(n);
  }
  bool negative = false;
  qsizetype i = 0;
  if (i < ascii.size() && (ascii[i] == u'-' || ascii[i] == u'+')) negative = ascii[i++] == u'-';
  if (i == ascii.size()) return minimum;
  long long magnitude = 0;
  for (; i < ascii.size(); ++i) {
    if (!ascii[i].isDigit()) return minimum;
    // Past any int the value only needs to stay beyond the bounds.
    magnitude = std::min(magnitude * 10 + (ascii[i].unicode() - u'0'), 1LL << 40);
  }
  const long long value = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

QValidator::State SpinField::validate(QString &text, int &) const {
  // Every text made of number characters is taken as it stands; the range applies on leaving.
  for (QChar c : text) {
    if (NumberChar(c).isNull()) return QValidator::Invalid;
  }
  return QValidator::Acceptable;
}

int SpinField::valueFromText(const QString &text) const {
  return ValueOfText(text, minimum(), maximum());
}

void SpinField::fixup(QString &text) const {
  text = textFromValue(ValueOfText(text, minimum(), maximum()));
}

}  // namespace toburi

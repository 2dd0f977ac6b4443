// The program's numeric field: a spin box that takes whatever number is typed and brings it
// into range only when the field is left, so typing "5" on the way to "50" is never refused.
#pragma once

#include <QSpinBox>
#include <QString>

namespace toburi {

class SpinField : public QSpinBox {
  Q_OBJECT

 public:
  // step: how far the arrows and the Up/Down keys move the value.
  SpinField(int minimum, int maximum, int step = 1, QWidget *parent = nullptr);

  // What the text means for a field of this range: a number brought to the nearer bound;
  // anything that is not a number (an emptied field included) is the minimum. Full-width
  // digits count as digits, since they are what a Japanese keyboard often gives.
  static int ValueOfText(const QString &text, int minimum, int maximum);

 protected:
  QValidator::State validate(QString &text, int &pos) const override;
  int valueFromText(const QString &text) const override;
  void fixup(QString &text) const override;
};

}  // namespace toburi

// Search and replacement texts between Qt and CP932, and the validator that shows, as the user
// types or pastes, the "?" that a character CP932 cannot hold becomes.
#pragma once

#include <QString>
#include <QValidator>
#include <string>
#include <string_view>

namespace toburi {

std::string ToCp932(const QString &text);
// Lossless: the text comes back to the same bytes.
QString FromCp932(std::string_view bytes);
// As a list shows it: duplicate codes as their character; with breaks, CR LF as "↵" and the
// other control characters as blanks, so that a cell keeps one row.
QString DisplayCp932(std::string_view bytes, bool breaks = false);

// Replaces every character CP932 cannot hold (and NUL, which no body can hold) by "?" in the
// field itself, keeping the cursor on the same character.
class Cp932Validator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString &input, int &pos) const override;
};

}  // namespace toburi

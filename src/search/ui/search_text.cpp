// Texts of the search windows.
#include "search/ui/search_text.h"

#include "platform/cp932_codec.h"

namespace toburi {
namespace {

// Converts text between Qt's UTF-16 and CP932 bytes for storing, listing and typing. Units only
// views the QString's own buffer, so the string must stay alive and unchanged while the view is
// used. The validator encodes the whole field once as a test and rebuilds it unit by unit only
// when something would be lost or a NUL is present.
std::u16string_view Units(const QString &text) {
  return {reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())};
}

bool Holdable(char16_t unit) {
  if (unit == 0) return false;
  bool lossy = false;
  cp932::EncodeFromUtf16(std::u16string_view(&unit, 1), &lossy);
  return !lossy;
}

}  // namespace

std::string ToCp932(const QString &text) {
  return cp932::EncodeFromUtf16(Units(text));
}

QString FromCp932(std::string_view bytes) {
  std::u16string u = cp932::DecodeToUtf16(bytes);
  return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

QString DisplayCp932(std::string_view bytes, bool breaks) {
  std::u16string u = cp932::DecodeToUtf16(bytes);
  QString out;
  out.reserve(static_cast<qsizetype>(u.size()));
  for (std::size_t i = 0; i < u.size(); ++i) {
    char16_t c = u[i];
    // A CR with no LF after it, even as the last unit, drops to the next branch and becomes a
    // blank, as a lone LF does.
    if (breaks && c == u'\r' && i + 1 < u.size() && u[i + 1] == u'\n') {
      out += QChar(0x21B5);
      ++i;
    } else if (breaks && c < 0x20) {
      out += QChar(u' ');
    } else {
      out += QChar(cp932::DisplayForm(c));
    }
  }
  return out;
}

QValidator::State Cp932Validator::validate(QString &input, int &pos) const {
  bool lossy = false;
  cp932::EncodeFromUtf16(Units(input), &lossy);
  if (!lossy && !input.contains(QChar(0))) return Acceptable;
  QString fixed;
  fixed.reserve(input.size());
  int new_pos = pos;
  for (qsizetype i = 0; i < input.size(); ++i) {
    char16_t u = input[i].unicode();
    bool pair = QChar::isHighSurrogate(u) && i + 1 < input.size() && input[i + 1].isLowSurrogate();
    if (pair) {
      // Only a pair lying wholly before the cursor shifts it: a pair at 0 and 1 with pos 2 gives
      // 1.
      if (i + 1 < pos) --new_pos;  // two units become one "?"
      ++i;
      fixed += QChar(u'?');
    } else {
      fixed += Holdable(u) ? QChar(u) : QChar(u'?');
    }
  }
  input = fixed;
  pos = new_pos;
  return Acceptable;
}

}  // namespace toburi

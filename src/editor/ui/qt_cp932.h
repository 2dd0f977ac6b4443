// CP932 text where it meets Qt strings: what the editor shows, takes from the input method
// and trades with the clipboard, all through the one codec.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

#include "platform/cp932_codec.h"

namespace toburi {

// What CP932 cannot hold becomes "?", so what is shown is what is stored.
inline std::string ToCp932(QStringView text) {
  return cp932::EncodeFromUtf16(std::u16string_view(
      reinterpret_cast<const char16_t *>(text.utf16()), static_cast<std::size_t>(text.size())));
}

inline QString FromCp932(std::string_view bytes) {
  std::u16string u = cp932::DecodeToUtf16(bytes);
  return QString(reinterpret_cast<const QChar *>(u.data()), static_cast<qsizetype>(u.size()));
}

// Text for the clipboard and drags: lines end in LF, as Linux programs and terminals expect.
inline QString ForOtherPrograms(std::string_view cp932_text) {
  QString text = FromCp932(cp932_text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace toburi

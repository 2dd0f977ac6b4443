// Font names through the one codec.
#include "settings/ui/font_names.h"

#include "platform/cp932_codec.h"

namespace toburi::settings {

QString FontNameFromSettings(std::string_view cp932_name) {
  return QString::fromStdU16String(cp932::DecodeToUtf16(cp932_name));
}

std::string FontNameForSettings(const QString &name) {
  return cp932::EncodeFromUtf16(name.toStdU16String());
}

}  // namespace toburi::settings

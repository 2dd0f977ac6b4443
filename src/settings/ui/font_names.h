// Font family names between the settings file (CP932, "ＭＳ ゴシック") and Qt.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace toburi::settings {

QString FontNameFromSettings(std::string_view cp932_name);
std::string FontNameForSettings(const QString &name);

}  // namespace toburi::settings

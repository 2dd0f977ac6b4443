// System colours mapped onto the palette roles that play the same part.
#include "settings/ui/qt_colors.h"

#include <array>

namespace toburi::settings {
namespace {

struct SystemColor {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// Indexed by system colour number, in the order of the colour names.
constexpr std::array<SystemColor, 25> kSystemColors = {{
    {QPalette::Active, QPalette::Button},             // clScrollBar
    {QPalette::Active, QPalette::Dark},               // clBackground
    {QPalette::Active, QPalette::Highlight},          // clActiveCaption
    {QPalette::Inactive, QPalette::Mid},              // clInactiveCaption
    {QPalette::Active, QPalette::Window},             // clMenu
    {QPalette::Active, QPalette::Base},               // clWindow
    {QPalette::Active, QPalette::Shadow},             // clWindowFrame
    {QPalette::Active, QPalette::WindowText},         // clMenuText
    {QPalette::Active, QPalette::Text},               // clWindowText
    {QPalette::Active, QPalette::HighlightedText},    // clCaptionText
    {QPalette::Active, QPalette::Window},             // clActiveBorder
    {QPalette::Inactive, QPalette::Window},           // clInactiveBorder
    {QPalette::Active, QPalette::Dark},               // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},          // clHighlight
    {QPalette::Active, QPalette::HighlightedText},    // clHighlightText
    {QPalette::Active, QPalette::Button},             // clBtnFace
    {QPalette::Active, QPalette::Dark},               // clBtnShadow
    {QPalette::Disabled, QPalette::Text},             // clGrayText
    {QPalette::Active, QPalette::ButtonText},         // clBtnText
    {QPalette::Inactive, QPalette::HighlightedText},  // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},              // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},             // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},           // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},        // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},        // clInfoBk
}};

}  // namespace

QColor ToQColor(ColorValue value, const QPalette &palette) {
  if (value == kColorNone) return QColor();
  if (IsSystemColor(value)) {
    std::size_t index = value & 0x00FFFFFFu;
    if (index >= kSystemColors.size()) return QColor(Qt::black);
    return palette.color(kSystemColors[index].group, kSystemColors[index].role);
  }
  // Anything else is read as the RGB value in its low three bytes.
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

ColorValue ToColorValue(const QColor &color) {
  if (!color.isValid()) return kColorNone;
  QColor rgb = color.toRgb();
  return Rgb(static_cast<unsigned>(rgb.red()), static_cast<unsigned>(rgb.green()),
             static_cast<unsigned>(rgb.blue()));
}

}  // namespace toburi::settings

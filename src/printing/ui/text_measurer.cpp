// Measuring CP932 text in Qt fonts.
#include "printing/ui/text_measurer.h"

#include "platform/cp932.h"
#include "platform/cp932_codec.h"
#include "platform/font_substitution.h"

namespace toburi {

QFont ToQFont(const PrintFont &font, int pixel_height) {
  QFont f(QString::fromStdString(SubstituteFontFamily(font.face)));
  f.setPixelSize(pixel_height > 0 ? pixel_height : 1);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strike_out);
  // Widths are summed character by character, so the drawn text must not kern.
  f.setKerning(false);
  return f;
}

QString ToQString(std::string_view bytes) {
  std::u16string text = cp932::DecodeToUtf16(bytes);
  for (char16_t &unit : text)
    unit = cp932::DisplayForm(unit);
  return QString::fromStdU16String(text);
}

void TextMeasurer::Select(const QFont &font) {
  auto key = std::make_tuple(font.family(), font.pixelSize(), font.bold(), font.italic());
  auto &entry = fonts_[key];
  if (!entry) {
    entry.reset(new FontWidths{device_ ? QFontMetricsF(font, device_) : QFontMetricsF(font),
                               std::vector<float>(65536, -1.0f)});
  }
  current_ = entry.get();
  const QFontMetricsF &m = current_->metrics;
  const double cell = m.ascent() + m.descent();
  baseline_ = cell > 0 ? font.pixelSize() * m.ascent() / cell : m.ascent();
}

double TextMeasurer::CharWidth(std::string_view text, std::size_t pos, std::size_t length) {
  auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t code = length == 1 ? lead : lead * 256u + static_cast<unsigned char>(text[pos + 1]);
  float &width = current_->widths[code];
  if (width < 0)
    width = static_cast<float>(
        current_->metrics.horizontalAdvance(ToQString(text.substr(pos, length))));
  return width;
}

std::size_t TextMeasurer::FitBytes(std::string_view text, double width) {
  double sum = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t length = cp932::CharLength(text, pos);
    sum += CharWidth(text, pos, length);
    if (sum > width) break;
    pos += length;
  }
  return pos;
}

double TextMeasurer::Width(std::string_view text) {
  double sum = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = cp932::CharLength(text, pos);
    sum += CharWidth(text, pos, length);
    pos += length;
  }
  return sum;
}

}  // namespace toburi

// Measuring CP932 text in Qt fonts.
#include "printing/ui/text_measurer.h"

#include <cmath>

#include "platform/cp932.h"
#include "platform/cp932_codec.h"
#include "platform/font_substitution.h"

namespace toburi {

// Turns CP932 bytes into glyphs and widths of the selected font, through a table per font that
// fills as characters are first met. Select must come first, since it sets the table and the
// baseline the other calls use. FitBytes, Width and AppendGlyphs walk the text one character at a
// time and take the same advances from GlyphAt, so a line is drawn as wide as it was measured. The
// tables are kept, and ForEachGlyph and ForEachMissing read them afterwards to tell what was
// looked up.
QFont ToQFont(const PrintFont &font, int pixel_height) {
  QFont f(QString::fromStdString(SubstituteFontFamily(font.face)));
  // Qt refuses a pixel size of zero or less, so such a height becomes 1.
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
  // Underline and strike-out are left out of the key because they change neither glyphs nor
  // advances: fonts that differ only in them share one table.
  auto key = std::make_tuple(font.family(), font.pixelSize(), font.bold(), font.italic());
  auto &entry = fonts_[key];
  if (!entry) {
    entry.reset(new FontGlyphs{font, QRawFont::fromFont(font), QFontMetricsF(font),
                               std::vector<Glyph>(65536)});
  }
  current_ = entry.get();
  const double ascent = current_->raw.ascent(), cell = ascent + current_->raw.descent();
  // At 20 pixels with ascent 18 and descent 6, the baseline lies 20 * 18 / 24 = 15 below the top
  // of the line.
  baseline_ = cell > 0 ? font.pixelSize() * ascent / cell : font.pixelSize();
}

const TextMeasurer::Glyph &TextMeasurer::GlyphAt(std::string_view text, std::size_t pos,
                                                 std::size_t length) {
  auto lead = static_cast<unsigned char>(text[pos]);
  // The bytes 0x82 0xA0 give 130 * 256 + 160 = 33440; CharacterOf undoes this and must change
  // along with it.
  std::size_t code = length == 1 ? lead : lead * 256u + static_cast<unsigned char>(text[pos + 1]);
  Glyph &glyph = current_->by_code[code];
  if (glyph.advance >= 0) return glyph;
  const QString character = ToQString(text.substr(pos, length));
  QList<quint32> indexes = current_->raw.glyphIndexesForString(character);
  // Index 0 is a font's glyph for missing characters. A character that does not come out as
  // exactly one glyph counts as missing too.
  const bool in_font = indexes.size() == 1 && indexes[0] != 0;
  glyph.index = in_font ? indexes[0] : 0;
  // Widths as glyph runs lay the characters out.
  glyph.advance = static_cast<float>(in_font ? current_->raw.advancesForGlyphIndexes(indexes)[0].x()
                                             : current_->metrics.horizontalAdvance(character));
  return glyph;
}

QString TextMeasurer::CharacterOf(std::size_t code) {
  const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  return ToQString(code < 256 ? std::string_view(bytes + 1, 1) : std::string_view(bytes, 2));
}

std::size_t TextMeasurer::FitBytes(std::string_view text, double width) {
  double sum = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t length = cp932::CharLength(text, pos);
    sum += GlyphAt(text, pos, length).advance;
    // A character that ends exactly at width still fits. With advances of 10 and a width of 25 two
    // characters fit; when even the first is too wide the result is 0, which a caller breaking
    // lines has to expect.
    if (sum > width) break;
    pos += length;
  }
  return pos;
}

double TextMeasurer::Width(std::string_view text) {
  double sum = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = cp932::CharLength(text, pos);
    sum += GlyphAt(text, pos, length).advance;
    pos += length;
  }
  return sum;
}

bool TextMeasurer::AppendGlyphs(std::string_view text, QPointF origin, QList<quint32> &glyphs,
                                QList<QPointF> &positions) {
  const qsizetype kept = glyphs.size();
  double x = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = cp932::CharLength(text, pos);
    const Glyph &glyph = GlyphAt(text, pos, length);
    if (glyph.index == 0) {
      // Only this call's glyphs are taken back; what the lists held before stays.
      glyphs.resize(kept);
      positions.resize(kept);
      return false;
    }
    glyphs.push_back(glyph.index);
    // Whole device pixels, which the PDF writes in fewer digits; never more than half a pixel
    // from where the widths put the glyph.
    positions.push_back(QPointF(origin.x() + std::round(x), origin.y()));
    // The sum stays unrounded so that errors do not add up: advances of 10.4 put the fourth glyph
    // at 31, where rounded advances would put it at 30.
    x += glyph.advance;
    pos += length;
  }
  return true;
}

}  // namespace toburi

// Glyphs and widths of the print fonts, looked up once per character and font, so that
// fitting a line is one walk over its bytes and drawing it needs no text shaping.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "printing/print_options.h"

namespace toburi {

// A print font as Qt draws it: the face through the substitution table, sized in pixels.
QFont ToQFont(const PrintFont &font, int pixel_height);
// Text of CP932 bytes for Qt, duplicate codes shown as the character they stand for.
QString ToQString(std::string_view bytes);

// Sizes are pixel sizes, so the measures hold on any device.
class TextMeasurer {
 public:
  // Makes font the one later calls measure in.
  void Select(const QFont &font);
  // Leading bytes of text whose width is within width; ends on a character boundary.
  std::size_t FitBytes(std::string_view text, double width);
  double Width(std::string_view text);
  // From the top of a line to the baseline: the font's ascent, its cell made as high as its
  // character height so that the text sits in its line.
  double BaselineOffset() const { return baseline_; }
  // Appends the glyphs of text in the current font and their positions from origin, as Width
  // lays them out; false, appending nothing, when the font lacks one of its characters
  // (another font must draw it).
  bool AppendGlyphs(std::string_view text, QPointF origin, QList<quint32> &glyphs,
                    QList<QPointF> &positions);
  const QRawFont &raw_font() const { return current_->raw; }

  // Calls f(raw font, character, glyph index) for every character looked up so far that its
  // font holds.
  template <class F>
  void ForEachGlyph(F f) const;
  // Calls f(font, character) for every character looked up so far that its font lacks (Qt
  // draws it in a fallback font).
  template <class F>
  void ForEachMissing(F f) const;

 private:
  struct Glyph {
    float advance = -1;  // < 0: not looked up yet
    quint32 index = 0;   // 0: not in the font
  };
  struct FontGlyphs {
    QFont font;
    QRawFont raw;
    QFontMetricsF metrics;       // with fallback fonts, for characters the font lacks
    std::vector<Glyph> by_code;  // by CP932 code: one byte, or lead * 256 + trail
  };
  const Glyph &GlyphAt(std::string_view text, std::size_t pos, std::size_t length);
  // The character of a CP932 code (one byte, or lead * 256 + trail).
  static QString CharacterOf(std::size_t code);

  std::map<std::tuple<QString, int, bool, bool>, std::unique_ptr<FontGlyphs>> fonts_;
  FontGlyphs *current_ = nullptr;  // owned by fonts_
  double baseline_ = 0;
};

template <class F>
void TextMeasurer::ForEachGlyph(F f) const {
  for (const auto &[key, font] : fonts_) {
    for (std::size_t code = 0; code < font->by_code.size(); ++code) {
      const Glyph &glyph = font->by_code[code];
      if (glyph.advance < 0 || glyph.index == 0) continue;
      f(font->raw, CharacterOf(code), glyph.index);
    }
  }
}

template <class F>
void TextMeasurer::ForEachMissing(F f) const {
  for (const auto &[key, font] : fonts_) {
    for (std::size_t code = 0; code < font->by_code.size(); ++code) {
      const Glyph &glyph = font->by_code[code];
      if (glyph.advance >= 0 && glyph.index == 0) f(font->font, CharacterOf(code));
    }
  }
}

}  // namespace toburi

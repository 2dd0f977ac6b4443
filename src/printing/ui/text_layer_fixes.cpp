// The code points Qt's PDF writer picks for the glyphs drawn.
#include "printing/ui/text_layer_fixes.h"

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

#include <vector>

namespace toburi {
namespace {

// Glyph to the lowest code point of the basic plane that maps to it, for the glyphs wanted;
// the surrogate codes name no character on their own and are left out.
QHash<quint32, char16_t> LowestCodePoints(const QRawFont &raw, const QSet<quint32> &wanted) {
  QHash<quint32, char16_t> lowest;
  std::vector<QChar> chars;
  std::vector<quint32> glyphs;
  for (auto [first, last] : {std::pair<char32_t, char32_t>{0, 0xD7FF}, {0xE000, 0xFFFF}}) {
    chars.clear();
    for (char32_t c = first; c <= last; ++c)
      chars.push_back(QChar(static_cast<char16_t>(c)));
    glyphs.assign(chars.size(), 0);
    int count = static_cast<int>(glyphs.size());
    if (!raw.glyphIndexesForChars(chars.data(), static_cast<int>(chars.size()), glyphs.data(),
                                  &count))
      continue;
    for (int i = 0; i < count && i < static_cast<int>(chars.size()); ++i) {
      const quint32 g = glyphs[static_cast<std::size_t>(i)];
      if (g != 0 && wanted.contains(g) && !lowest.contains(g))
        lowest.insert(g, chars[static_cast<std::size_t>(i)].unicode());
    }
  }
  return lowest;
}

}  // namespace

CodePointFixes TextLayerFixes(const TextMeasurer &measurer) {
  struct Drawn {
    char16_t character;
    quint32 glyph;
  };
  QList<QRawFont> fonts;
  QList<std::vector<Drawn>> drawn_in;
  QSet<char16_t> drawn;
  auto add = [&](const QRawFont &raw, const QString &character, quint32 glyph) {
    if (character.size() != 1) return;
    qsizetype at = fonts.indexOf(raw);
    if (at < 0) {
      fonts.push_back(raw);
      drawn_in.push_back({});
      at = fonts.size() - 1;
    }
    drawn_in[at].push_back({character[0].unicode(), glyph});
    drawn.insert(character[0].unicode());
  };
  measurer.ForEachGlyph(add);
  // A character its font lacks went through Qt's text drawing, which took another font.
  measurer.ForEachMissing([&](const QFont &font, const QString &character) {
    QTextLayout layout(character, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns())
      if (run.glyphIndexes().size() == 1) add(run.rawFont(), character, run.glyphIndexes()[0]);
  });

  CodePointFixes fixes;
  for (qsizetype f = 0; f < fonts.size(); ++f) {
    QSet<quint32> wanted;
    for (const Drawn &d : drawn_in[f])
      wanted.insert(d.glyph);
    const QHash<quint32, char16_t> lowest = LowestCodePoints(fonts[f], wanted);
    for (const Drawn &d : drawn_in[f]) {
      const char16_t named = lowest.value(d.glyph, d.character);
      if (named != d.character && !drawn.contains(named)) fixes.emplace(named, d.character);
    }
  }
  return fixes;
}

}  // namespace toburi

// How the body editor looks: colours, marks, ruler, line-number bar, margins, caret and font,
// as one plain value the widget paints from.
//
// Colours are QColor. An invalid QColor (QColor()) means "no colour": a colour class without
// one falls back to the editor's text or background colour. Turning the settings' 32-bit
// values (0x00BBGGRR, system colours 0x80000000 + index, 0x1FFFFFFF for none) into QColor is
// the owner's business.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstddef>

namespace toburi {

// The colour classes, in the order their colours are kept.
enum class ColorClass { Str, Int, DBCS, Ank, Comment, Symbol, Reserve, Url, Mail, Select };
inline constexpr std::size_t kColorClassCount = 10;

enum class CaretStyle { Default, Brief };  // csDefault: a thin bar; csBrief: a block
enum class LineNumberMode { Row, Line };   // nmRow numbers display rows, nmLine text lines
enum class ScrollBars { None, Horizontal, Vertical, Both };

struct ColorPair {
  QColor color;     // text
  QColor bk_color;  // background
};

struct MarkStyle {
  bool visible = false;
  QColor color = QColor(0x80, 0x80, 0x80);
};

struct RulerStyle {
  bool visible = false;
  int gauge_range = 10;  // columns between figures: 8 or 10
  QColor color = Qt::black;
  QColor mark_color = Qt::black;  // the caret's column mark
  QColor bk_color = QColor(0xF0, 0xF0, 0xF0);
};

struct LeftbarStyle {
  bool visible = false;
  LineNumberMode mode = LineNumberMode::Line;
  QColor color = Qt::black;
  QColor bk_color = QColor(0xF0, 0xF0, 0xF0);
};

struct EditorStyle {
  // Font as the settings name it ("ＭＳ ゴシック"); the widget asks for the substituted
  // family (SubstituteFontFamily), so the name given here is the one read back.
  QString font_name = QStringLiteral("ＭＳ ゴシック");
  int font_size = 10;           // points
  QColor color = Qt::black;     // text ("FontColor")
  QColor bk_color = Qt::white;  // background ("BkColor")
  std::array<ColorPair, kColorClassCount> classes = DefaultClasses();
  MarkStyle ret_mark{true, QColor(0x80, 0x80, 0x80)};    // line-end mark
  MarkStyle eof_mark{true, QColor(0x80, 0x80, 0x80)};    // end-of-text mark
  MarkStyle underline{false, QColor(0x80, 0x80, 0x80)};  // caret-line underline
  RulerStyle ruler;
  LeftbarStyle leftbar;
  int margin_left = 19;      // pixels between the line-number bar (or edge) and the text
  int margin_character = 0;  // extra pixels after every single-byte cell
  int margin_line = 0;       // extra pixels between rows
  CaretStyle caret_style = CaretStyle::Default;

  ColorPair &Class(ColorClass c) { return classes[static_cast<std::size_t>(c)]; }
  const ColorPair &Class(ColorClass c) const { return classes[static_cast<std::size_t>(c)]; }

  static std::array<ColorPair, kColorClassCount> DefaultClasses() {
    std::array<ColorPair, kColorClassCount> c{};
    c[static_cast<std::size_t>(ColorClass::Select)] = {Qt::white, QColor(0x00, 0x00, 0x80)};
    return c;
  }
};

}  // namespace toburi

// What to print and how: the options the preview window holds, with their initial values and
// the ranges of its spin fields.
#pragma once

#include <cstdint>
#include <string>

namespace toburi {

// 0x00BBGGRR, as the settings keep colours.
using Color = std::uint32_t;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kBlue = 0xFF0000;
inline constexpr Color kAqua = 0xFFFF00;

inline constexpr int kShiftJisCharset = 128;
// The screen resolution the fonts' pixel heights refer to.
inline constexpr int kFontPixelsPerInch = 96;

// A font as the font dialog gives it. Its size is a pixel height at pixels_per_inch; on any
// other resolution it is drawn at its size in whole points.
struct PrintFont {
  std::string face;  // UTF-8, the name the settings use ("ＭＳ Ｐ明朝"); substituted when drawn
  int pixel_height = 13;
  int pixels_per_inch = kFontPixelsPerInch;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  Color color = kBlack;
  int charset = kShiftJisCharset;

  // Whole points, rounded as the font dialog shows them.
  int PointSize() const;
  // Character height in pixels on a device of dpi dots per inch.
  int PixelHeightAt(int dpi) const;

  friend bool operator==(const PrintFont &, const PrintFont &) = default;
};

// Bounds of a spin field: a value outside is brought back to the nearer bound.
struct SpinRange {
  int min;
  int max;
  int Clamp(int value) const { return value < min ? min : value > max ? max : value; }
};

inline constexpr SpinRange kIndentWidthRange{1, 20};
inline constexpr SpinRange kMarginRange{10, 50};
inline constexpr SpinRange kGyokanRange{80, 200};

struct PrintOptions {
  bool need_main_title = true;  // NeedMainTitle
  bool need_title = true;       // NeedTitle
  bool need_number = true;      // NeedNumber
  bool need_honbun = true;      // NeedHonbun: bodies
  bool need_page_no = true;     // NeedPageNo
  bool is_kai_page = false;     // IsKaiPage: new page before each first-level item
  bool is_indent = false;       // IsIndent
  int indent_width = 5;         // IndentWidth, mm
  int top_margin = 25;          // TopMargin, mm (the bottom margin too)
  int left_margin = 20;         // LeftMargin, mm (the right margin too)
  int gyokan = 100;             // Gyokan: line pitch, percent of the character height
  PrintFont main_title_font{"ＭＳ Ｐゴシック", 24, kFontPixelsPerInch, true};
  PrintFont title1_font{"ＭＳ Ｐゴシック", 19, kFontPixelsPerInch, true};
  PrintFont title2_font{"ＭＳ Ｐゴシック", 16, kFontPixelsPerInch, true};  // and page numbers
  PrintFont detail_font{"ＭＳ Ｐ明朝", 13, kFontPixelsPerInch};

  // Every number brought into its spin field's range.
  void BringIntoRange();

  friend bool operator==(const PrintOptions &, const PrintOptions &) = default;
};

}  // namespace toburi

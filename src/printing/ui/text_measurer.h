// Character widths of the print fonts, measured once per character and font, so that fitting
// a line is one walk over its bytes.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "printing/print_options.h"

class QPaintDevice;

namespace toburi {

// A print font as Qt draws it: the face through the substitution table, sized in pixels.
QFont ToQFont(const PrintFont &font, int pixel_height);
// Text of CP932 bytes for Qt, duplicate codes shown as the character they stand for.
QString ToQString(std::string_view bytes);

class TextMeasurer {
 public:
  // Measures against device (nullptr: the screen); device is not owned.
  explicit TextMeasurer(QPaintDevice *device) : device_(device) {}

  // Makes font the one later calls measure in.
  void Select(const QFont &font);
  // Leading bytes of text whose width is within width; ends on a character boundary.
  std::size_t FitBytes(std::string_view text, double width);
  double Width(std::string_view text);
  // From the top of a line to the baseline: the font's ascent, its cell made as high as its
  // character height so that the text sits in its line.
  double BaselineOffset() const { return baseline_; }

 private:
  struct FontWidths {
    QFontMetricsF metrics;
    std::vector<float> widths;  // by CP932 code (one byte, or lead * 256 + trail); < 0 unknown
  };
  double CharWidth(std::string_view text, std::size_t pos, std::size_t length);

  QPaintDevice *device_;  // not owned
  std::map<std::tuple<QString, int, bool, bool>, std::unique_ptr<FontWidths>> fonts_;
  FontWidths *current_ = nullptr;  // owned by fonts_
  double baseline_ = 0;
};

}  // namespace toburi

// Font sizes and option ranges.
#include "printing/print_options.h"

#include "printing/print_context.h"

namespace toburi {

int PrintFont::PointSize() const {
  const int ppi = pixels_per_inch > 0 ? pixels_per_inch : kFontPixelsPerInch;
  return RoundEven(pixel_height * 72.0 / ppi);
}

int PrintFont::PixelHeightAt(int dpi) const {
  // Going through whole points could change the size even at the font's own resolution: 14 pixels
  // at 96 is 10.5 points, rounded to 10, which would come back as 13 pixels.
  if (dpi == pixels_per_inch) return pixel_height;
  return RoundEven(PointSize() * static_cast<double>(dpi) / 72.0);
}

void PrintOptions::BringIntoRange() {
  indent_width = kIndentWidthRange.Clamp(indent_width);
  top_margin = kMarginRange.Clamp(top_margin);
  left_margin = kMarginRange.Clamp(left_margin);
  gyokan = kGyokanRange.Clamp(gyokan);
}

}  // namespace toburi

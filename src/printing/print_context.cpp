// Page geometry of a layout run.
#include "printing/print_context.h"

#include <cmath>

namespace toburi {

int RoundEven(double x) {
  double down = std::floor(x);
  double fraction = x - down;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0)) down += 1.0;
  return static_cast<int>(down);
}

PrintContext PrintContext::For(PrintTarget target, int dpi, const PrinterMetrics &printer,
                               const PrintOptions &options) {
  PrintContext c;
  c.target = target;
  c.dpi = dpi;
  // A 96 dpi preview of a 600 dpi printer gets 0.16. When printing, the metrics are already in
  // target pixels, so they stay unscaled.
  c.scale = target == PrintTarget::kPreview && printer.dpi_y > 0
                ? static_cast<double>(dpi) / printer.dpi_y
                : 1.0;
  c.sheet_width = printer.width;
  c.sheet_height = printer.height;
  c.offset_x = printer.offset_x;
  c.offset_y = printer.offset_y;
  const double left_margin = options.left_margin * dpi / 25.4;
  const double top_margin = options.top_margin * dpi / 25.4;
  // Margins count from the paper's edge but pen positions from the printable area's corner: 20 mm
  // at 600 dpi is 472.4, less an offset of 100 gives 372. An offset larger than the margin makes
  // the edge negative.
  c.left_edge = RoundEven(left_margin - printer.offset_x * c.scale);
  c.top_edge = RoundEven(top_margin - printer.offset_y * c.scale);
  c.text_width = RoundEven(printer.width * c.scale - 2 * left_margin);
  c.bottom_limit = RoundEven(printer.height * c.scale - top_margin);
  c.page_rect = {0, 0, RoundEven(printer.width * c.scale), RoundEven(printer.height * c.scale)};
  return c;
}

int PrintContext::Millimetres(double mm) const {
  return RoundEven(mm * dpi / 25.4);
}

}  // namespace toburi

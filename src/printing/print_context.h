// The state of one layout run: where the text area lies on the page, where the pen stands and
// which page is being drawn.
#pragma once

#include "printing/print_canvas.h"
#include "printing/print_options.h"

namespace toburi {

enum class PrintTarget { kPrinter, kPreview };

// The nearest integer, halves going to the even neighbour: how every real-valued length
// becomes a pixel position.
int RoundEven(double x);

// All lengths in device pixels of the target.
struct PrintContext {
  PrintTarget target = PrintTarget::kPrinter;
  int dpi = 0;          // turns millimetres and points into pixels, on both axes
  double scale = 1.0;   // target pixels per printer device unit
  int sheet_width = 0;  // W and H: the physical sheet, in printer device units
  int sheet_height = 0;
  int offset_x = 0;  // the printable area's corner, in printer device units
  int offset_y = 0;
  int left_edge = 0;
  int top_edge = 0;
  int text_width = 0;
  int bottom_limit = 0;  // measured from the sheet height, the printing offset not subtracted
  PageRect page_rect;    // also the size of a preview page picture
  int pen_x = 0;
  int pen_y = 0;
  int page_number = 1;
  PrintCanvas *canvas = nullptr;  // not owned

  // The geometry of a run on target at dpi for the printer's sheet and the margins.
  static PrintContext For(PrintTarget target, int dpi, const PrinterMetrics &printer,
                          const PrintOptions &options);

  // The right boundary of text: the right margin equals the left one.
  int RightBoundary() const { return left_edge + text_width; }
  // mm millimetres in pixels.
  int Millimetres(double mm) const;
};

}  // namespace toburi

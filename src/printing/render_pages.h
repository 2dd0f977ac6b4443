// The page layout: the main document drawn page by page on the printer or into the preview's
// page pictures. Both targets run the same layout, so the preview shows the printed breaks.
#pragma once

#include "document/forest.h"
#include "printing/print_canvas.h"
#include "printing/print_context.h"
#include "printing/print_options.h"

namespace toburi {

// The busy cursor and the progress bar of a run; the run ends it on every path.
class RenderProgress {
 public:
  virtual ~RenderProgress() = default;
  // Busy cursor on; the bar runs from 0 to item_count.
  virtual void Begin(int item_count) = 0;
  // The bar moved to position; the preview window is repainted. False stops the run after
  // this item, as if the document ended there: the pages drawn so far are kept.
  virtual bool Step(int position) = 0;
  // Bar back to 0; busy cursor off.
  virtual void End() = 0;
};

// What is printed.
struct PrintSource {
  const Forest &forest;
  const PrintOptions &options;
  int tab_width = 8;  // the body editor's tab width, for expanding tabs in bodies
};

// Where it is drawn.
struct PrintDevice {
  PrinterMetrics printer;                 // always from the printer, also when previewing
  PrintCanvas *printer_canvas = nullptr;  // when printing; not owned
  PreviewPageStore *preview = nullptr;    // when previewing; not owned
  RenderProgress *progress = nullptr;     // optional; not owned
  // Previewing: the screen's pixels per inch. The sheet's guide frames stand two screen pixels
  // (at 100 %) off the text area whatever the resolution the pages are laid out at; 0 when
  // the preview is laid out at the screen's own resolution.
  int screen_ppi = 0;
};

// Lays out the main title's subtree (never the special folders) on target at dpi. The preview
// lays its pages out at the printer's vertical resolution, as printing does, so that its line
// and page breaks are the printer's; it draws them scaled onto the screen.
// Returns the number of pages. Printing starts on the printer's current page and leaves the
// last page open: the caller's print job ends it.
int RenderPages(PrintTarget target, int dpi, const PrintSource &source, const PrintDevice &device);

}  // namespace toburi

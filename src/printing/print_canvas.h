// The drawing surface the page layout runs against: the printer, a preview page picture, or a
// fake in tests. Lengths are device pixels of the surface; text is CP932 bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "printing/print_options.h"

namespace toburi {

struct PagePoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PagePoint &, const PagePoint &) = default;
};

struct PageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PageRect &, const PageRect &) = default;
};

class PrintCanvas {
 public:
  virtual ~PrintCanvas() = default;

  // Later text is drawn and measured in font, its character height pixel_height pixels.
  virtual void SelectFont(const PrintFont &font, int pixel_height) = 0;
  // How many leading bytes of text fit within width in the current font (0 when not even the
  // first character fits). The layout itself never splits a double-byte character, so a
  // surface that counts bytes may end inside one.
  virtual std::size_t FitBytes(std::string_view text, int width) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  // Draws text with its top-left corner at (x, y).
  virtual void DrawText(int x, int y, std::string_view text) = 0;
  virtual void FillRect(const PageRect &rect, Color color) = 0;
  // A one-pixel border just inside rect.
  virtual void FrameRect(const PageRect &rect, Color color) = 0;
  // A closed polygon with a dotted outline in pen, filled with fill.
  virtual void DrawDottedPolygon(const std::vector<PagePoint> &corners, Color pen, Color fill) = 0;
  // Ends the page and starts the next one (the printer; a page picture has one page).
  virtual void NewPage() = 0;
  // Draws whatever the surface held back; a run calls it as it ends.
  virtual void Flush() {}
};

// The preview's page pictures: each page is drawn on a canvas of its own.
class PreviewPageStore {
 public:
  virtual ~PreviewPageStore() = default;
  // Discards the pictures of the previous render.
  virtual void Clear() = 0;
  // A new page picture of the given size, and the canvas to draw it on (owned by the store,
  // valid until StorePage).
  virtual PrintCanvas &StartPage(int width, int height) = 0;
  // Completes the picture being drawn and appends it to the pages.
  virtual void StorePage() = 0;
};

// What the printer reports, in its device units.
struct PrinterMetrics {
  int width = 0;  // physical sheet size
  int height = 0;
  int offset_x = 0;  // printable area's corner from the sheet's corner
  int offset_y = 0;
  int dpi_y = 0;            // vertical resolution
  int printable_width = 0;  // the printable area (the printer's page)
  int printable_height = 0;
  friend bool operator==(const PrinterMetrics &, const PrinterMetrics &) = default;
};

}  // namespace toburi

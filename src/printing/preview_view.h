// What the preview window shows of its pages: the zoom steps and their label, the sheet's size
// on the screen, and the page label.
#pragma once

#include <string>

#include "printing/print_canvas.h"

namespace toburi {

inline constexpr int kMinZoom = 25;
inline constexpr int kMaxZoom = 200;

// The next zoom step up from zoom (25, 50, 75, 100, 150, 200); 200 stays.
int ZoomedIn(int zoom);
// The next step down; 25 stays.
int ZoomedOut(int zoom);
// "x" + the zoom + "%".
std::string ZoomLabel(int zoom);

// The sheet at a zoom: the white panel the size of the paper, and on it the rectangle of the
// printable area, where the page picture is stretched.
struct PreviewSheet {
  int width = 0;
  int height = 0;
  PageRect image;
};

// For the printer's sheet on a screen of screen_ppi pixels per inch at zoom percent.
PreviewSheet SizePreviewSheet(const PrinterMetrics &printer, int screen_ppi, int zoom);

// "n/count".
std::string PageLabel(int n, int count);

}  // namespace toburi

// Zoom steps, sheet size and page label of the preview.
#include "printing/preview_view.h"

#include "printing/print_context.h"

namespace toburi {
namespace {

// Both scans below rely on the ascending order: ZoomedIn takes the first step above zoom,
// ZoomedOut the last one below it. From 60 they give 75 and 50.
constexpr int kZoomSteps[] = {25, 50, 75, 100, 150, 200};

}  // namespace

int ZoomedIn(int zoom) {
  for (int step : kZoomSteps)
    if (step > zoom) return step;
  return zoom;
}

int ZoomedOut(int zoom) {
  int lower = zoom;
  for (int step : kZoomSteps)
    if (step < zoom) lower = step;
  return lower;
}

std::string ZoomLabel(int zoom) {
  return "x" + std::to_string(zoom) + "%";
}

PreviewSheet SizePreviewSheet(const PrinterMetrics &printer, int screen_ppi, int zoom) {
  // Screen pixels per printer unit: 96 ppi against 600 dpi at 50 percent gives 0.08, so a sheet
  // 4960 units wide becomes 397 pixels. A printer resolution of 0 gives an empty sheet.
  const double r =
      printer.dpi_y > 0 ? static_cast<double>(screen_ppi) / printer.dpi_y * zoom / 100.0 : 0.0;
  PreviewSheet sheet;
  sheet.width = RoundEven(printer.width * r);
  sheet.height = RoundEven(printer.height * r);
  const int left = RoundEven(printer.offset_x * r), top = RoundEven(printer.offset_y * r);
  sheet.image = {left, top, left + RoundEven(printer.printable_width * r),
                 top + RoundEven(printer.printable_height * r)};
  return sheet;
}

std::string PageLabel(int n, int count) {
  return std::to_string(n) + "/" + std::to_string(count);
}

}  // namespace toburi

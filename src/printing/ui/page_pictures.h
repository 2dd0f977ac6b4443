// The preview's pages: what the layout drew on each, kept as a short list of drawing steps
// (CP932 text with its position, the sheet's frames) and drawn again when the page is shown.
// The pages are laid out at the printer's resolution and measured as the printer measures, and
// a page is drawn by the printer's own canvas, scaled to the screen: the screen shows the
// paper's lines at the paper's positions. Recording text is cheap and small; glyphs are looked
// up only for the page on the screen.
#pragma once

#include <QPainter>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printing/print_canvas.h"
#include "printing/ui/text_measurer.h"

namespace toburi {

class PagePictures : public PreviewPageStore {
 public:
  PagePictures();
  PagePictures(const PagePictures &) = delete;
  PagePictures &operator=(const PagePictures &) = delete;
  ~PagePictures() override;

  void Clear() override;
  PrintCanvas &StartPage(int width, int height) override;
  void StorePage() override;

  int Count() const { return static_cast<int>(pages_.size()); }
  // The size page n (from 1) was drawn at: the sheet in the printer's pixels.
  QRect Bounds(int n) const;
  // Draws page n in painter's coordinates at its own size; scale the painter to the screen.
  void Paint(int n, QPainter &painter) const;
  // The memory page n holds.
  std::size_t Bytes(int n) const;
  // The texts drawn on page n, in drawing order (CP932).
  std::vector<std::string> Texts(int n) const;

 private:
  struct Step {
    enum Kind : std::uint8_t { kFont, kText, kFill, kFrame, kPolygon } kind;
    std::uint32_t index;   // font: its entry; text: its start; polygon: its first corner
    std::uint32_t length;  // text bytes or corners; fill, frame and polygon: the colour
    std::int32_t x = 0, y = 0, right = 0, bottom = 0;  // text: x, y; shapes: the rectangle
    Color fill = 0;
  };
  struct Page {
    QRect bounds;
    std::vector<Step> steps;
    std::string text;  // the CP932 bytes of every text step
    std::vector<PagePoint> corners;
  };
  struct Font {
    PrintFont font;
    int pixel_height;
  };
  class Recorder;

  std::vector<std::unique_ptr<Page>> pages_;
  std::vector<Font> fonts_;        // shared by every page
  std::unique_ptr<Page> drawing_;  // the page being drawn
  std::unique_ptr<Recorder> recorder_;
  TextMeasurer measurer_;  // the recorder's
  // Painting's own, so that a page shown during a render leaves the recorder's font alone; a
  // cache of glyphs, which painting fills.
  mutable TextMeasurer paint_measurer_;
};

}  // namespace toburi

// The preview's pages: what the layout drew on each, kept as a short list of drawing steps
// (CP932 text with its position, the sheet's frames) and drawn again when the page is shown.
// Recording text is cheap and small; Qt lays it out only for the page on the screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>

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
  // The size page n (from 1) was drawn at: the sheet at the screen's resolution.
  QRect Bounds(int n) const;
  // Draws page n in painter's coordinates at its own size; scale the painter to zoom.
  void Paint(int n, QPainter &painter) const;
  // The memory page n holds.
  std::size_t Bytes(int n) const;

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
    QFont font;
    QColor color;
    double baseline;  // from the top of a line to its baseline
  };
  class Recorder;

  std::vector<std::unique_ptr<Page>> pages_;
  std::vector<Font> fonts_;        // shared by every page
  std::unique_ptr<Page> drawing_;  // the page being drawn
  std::unique_ptr<Recorder> recorder_;
  TextMeasurer measurer_{TextMeasurer::Advances::kShapedText};
};

}  // namespace toburi

// A fixed-pitch canvas that records what the layout draws, page by page, and a preview page
// store built on it.
#pragma once

#include <string>
#include <vector>

#include "platform/cp932_codec.h"
#include "printing/print_canvas.h"
#include "printing/render_pages.h"

namespace toburi::test {

struct DrawnText {
  int page;  // from 1
  int x;
  int y;
  std::string text;  // UTF-8
  std::string face;
  int height;  // character height of the font it was drawn in
};

// What the canvases drew; shared by the pages of a preview.
struct Drawing {
  std::vector<DrawnText> texts;
  std::vector<std::string> shapes;  // backgrounds, as "page: what"
  int page = 1;
  int new_pages = 0;  // new pages the printer was asked for
};

// Every byte is byte_width pixels wide; the fit count is a byte count, so it may end inside a
// double-byte character.
class FakeCanvas : public PrintCanvas {
 public:
  explicit FakeCanvas(Drawing &drawing, int byte_width = 40)
      : drawing_(drawing), byte_width_(byte_width) {}

  void SelectFont(const PrintFont &font, int pixel_height) override {
    face_ = font.face;
    height_ = pixel_height;
  }
  std::size_t FitBytes(std::string_view text, int width) override {
    if (width < 0) return 0;
    return std::min(text.size(), static_cast<std::size_t>(width / byte_width_));
  }
  int TextWidth(std::string_view text) override {
    return static_cast<int>(text.size()) * byte_width_;
  }
  void DrawText(int x, int y, std::string_view text) override {
    drawing_.texts.push_back({drawing_.page, x, y, cp932::DecodeToUtf8(text), face_, height_});
  }
  void FillRect(const PageRect &r, Color color) override {
    Shape("fill " + Rect(r) + " " + std::to_string(color));
  }
  void FrameRect(const PageRect &r, Color color) override {
    Shape("frame " + Rect(r) + " " + std::to_string(color));
  }
  void DrawDottedPolygon(const std::vector<PagePoint> &corners, Color pen, Color fill) override {
    std::string s = "dotted";
    for (const PagePoint &p : corners)
      s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    Shape(s + " " + std::to_string(pen) + " " + std::to_string(fill));
  }
  void NewPage() override {
    ++drawing_.new_pages;
    ++drawing_.page;
  }

 private:
  static std::string Rect(const PageRect &r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  }
  void Shape(const std::string &s) {
    drawing_.shapes.push_back(std::to_string(drawing_.page) + ": " + s);
  }

  Drawing &drawing_;
  int byte_width_;
  std::string face_;
  int height_ = 0;
};

// Preview pages: each page gets a fresh canvas, so a font must be selected on every page.
class FakePreviewPages : public PreviewPageStore {
 public:
  explicit FakePreviewPages(Drawing &drawing) : drawing_(drawing) {}
  void Clear() override { events.push_back("clear"); }
  PrintCanvas &StartPage(int width, int height) override {
    events.push_back("start " + std::to_string(width) + "x" + std::to_string(height));
    canvas_ = std::make_unique<FakeCanvas>(drawing_);
    return *canvas_;
  }
  void StorePage() override {
    events.push_back("store");
    canvas_.reset();
    ++drawing_.page;
  }
  std::vector<std::string> events;

 private:
  Drawing &drawing_;
  std::unique_ptr<FakeCanvas> canvas_;
};

class RecordingProgress : public RenderProgress {
 public:
  void Begin(int count) override { events.push_back("begin " + std::to_string(count)); }
  bool Step(int position) override {
    last_step = position;
    return position != stop_at;
  }
  void End() override { events.push_back("end " + std::to_string(last_step)); }
  std::vector<std::string> events;
  int last_step = 0;
  int stop_at = -1;  // the step that stops the run
};

// The sheet of the 600-dpi example: 4961 x 7016 units, printing offset (100, 100), the
// printable area 100 units in from each edge.
inline constexpr PrinterMetrics kA4At600{4961, 7016, 100, 100, 600, 4761, 6816};

}  // namespace toburi::test

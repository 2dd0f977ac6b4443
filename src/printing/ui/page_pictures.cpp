// Recording and drawing the preview's pages.
#include "printing/ui/page_pictures.h"

#include "printing/print_context.h"
#include "printing/ui/painter_canvas.h"

namespace toburi {

// The canvas of the page being drawn: measures as the printer does and records steps.
class PagePictures::Recorder : public PrintCanvas {
 public:
  explicit Recorder(PagePictures &store) : store_(store) {}
  // Every page forgets the previous page's font. Its first SelectFont therefore records a kFont
  // step even when the font is the one the last page ended with, and Paint can draw any page alone
  // on a fresh canvas.
  void Begin(Page *page) {
    page_ = page;
    font_ = -1;
  }

  void SelectFont(const PrintFont &font, int pixel_height) override {
    // The measurer follows each selection, even one that records no step, because FitBytes and
    // TextWidth measure with it.
    store_.measurer_.Select(ToQFont(font, pixel_height));
    int index = -1;
    // The table holds one entry for each pair of font and pixel height, and steps refer to it by
    // index. Clear() leaves the table alone, so a later render finds its fonts here again.
    for (std::size_t i = 0; i < store_.fonts_.size() && index < 0; ++i)
      if (store_.fonts_[i].font == font && store_.fonts_[i].pixel_height == pixel_height)
        index = static_cast<int>(i);
    if (index < 0) {
      store_.fonts_.push_back({font, pixel_height});
      index = static_cast<int>(store_.fonts_.size() - 1);
    }
    // Selecting title, detail, detail records two kFont steps, not three.
    if (index == font_) return;
    font_ = index;
    page_->steps.push_back({Step::kFont, static_cast<std::uint32_t>(index), 0});
  }
  std::size_t FitBytes(std::string_view text, int width) override {
    return store_.measurer_.FitBytes(text, width);
  }
  int TextWidth(std::string_view text) override { return RoundEven(store_.measurer_.Width(text)); }
  void DrawText(int x, int y, std::string_view text) override {
    // Offsets are kept rather than pointers, since the page's text may move as it grows. With 10
    // bytes already stored, a line of 4 bytes gets index 10 and length 4.
    Step step{Step::kText, static_cast<std::uint32_t>(page_->text.size()),
              static_cast<std::uint32_t>(text.size())};
    step.x = x;
    step.y = y;
    page_->steps.push_back(step);
    page_->text.append(text);
  }
  void FillRect(const PageRect &rect, Color color) override { Shape(Step::kFill, rect, color); }
  void FrameRect(const PageRect &rect, Color color) override { Shape(Step::kFrame, rect, color); }
  void DrawDottedPolygon(const std::vector<PagePoint> &corners, Color pen, Color fill) override {
    Step step{Step::kPolygon, static_cast<std::uint32_t>(page_->corners.size()),
              static_cast<std::uint32_t>(corners.size())};
    // A polygon needs no rectangle, so its pen colour travels in right; Paint casts it back.
    step.right = static_cast<std::int32_t>(pen);
    step.fill = fill;
    page_->steps.push_back(step);
    page_->corners.insert(page_->corners.end(), corners.begin(), corners.end());
  }
  // Pages begin through StartPage here, so there is nothing to record.
  void NewPage() override {}

 private:
  void Shape(Step::Kind kind, const PageRect &rect, Color color) {
    Step step{kind, 0, 0};
    step.x = rect.left;
    step.y = rect.top;
    step.right = rect.right;
    step.bottom = rect.bottom;
    step.fill = color;
    page_->steps.push_back(step);
  }

  PagePictures &store_;
  Page *page_ = nullptr;
  int font_ = -1;  // the page's current font entry
};

PagePictures::PagePictures() : recorder_(std::make_unique<Recorder>(*this)) {}

PagePictures::~PagePictures() = default;

void PagePictures::Clear() {
  // This drops a half-drawn page as well. The recorder must not be drawn on again until StartPage
  // gives it a new page.
  drawing_.reset();
  pages_.clear();
  pages_.shrink_to_fit();
}

PrintCanvas &PagePictures::StartPage(int width, int height) {
  // A page still open is stored first, so the pages keep their order without a StorePage between
  // them.
  if (drawing_) StorePage();
  drawing_ = std::make_unique<Page>();
  drawing_->bounds = QRect(0, 0, width, height);
  recorder_->Begin(drawing_.get());
  return *recorder_;
}

void PagePictures::StorePage() {
  if (!drawing_) return;
  drawing_->steps.shrink_to_fit();
  drawing_->text.shrink_to_fit();
  // The move leaves drawing_ null, so a second StorePage does nothing.
  pages_.push_back(std::move(drawing_));
}

QRect PagePictures::Bounds(int n) const {
  // The page number is not checked here: it must lie between 1 and Count(), as it must for Bytes,
  // Texts and Paint.
  return pages_[static_cast<std::size_t>(n - 1)]->bounds;
}

std::size_t PagePictures::Bytes(int n) const {
  const Page &page = *pages_[static_cast<std::size_t>(n - 1)];
  return sizeof(Page) + page.steps.capacity() * sizeof(Step) + page.text.capacity() +
         page.corners.capacity() * sizeof(PagePoint);
}

std::vector<std::string> PagePictures::Texts(int n) const {
  const Page &page = *pages_[static_cast<std::size_t>(n - 1)];
  std::vector<std::string> texts;
  for (const Step &step : page.steps)
    if (step.kind == Step::kText) texts.push_back(page.text.substr(step.index, step.length));
  return texts;
}

void PagePictures::Paint(int n, QPainter &painter) const {
  const Page &page = *pages_[static_cast<std::size_t>(n - 1)];
  PainterCanvas canvas(painter, paint_measurer_, nullptr);
  for (const Step &step : page.steps) {
    const PageRect rect{step.x, step.y, step.right, step.bottom};
    switch (step.kind) {
      case Step::kFont:
        canvas.SelectFont(fonts_[step.index].font, fonts_[step.index].pixel_height);
        break;
      case Step::kText:
        canvas.DrawText(step.x, step.y,
                        std::string_view(page.text).substr(step.index, step.length));
        break;
      case Step::kFill:
        canvas.FillRect(rect, step.fill);
        break;
      case Step::kFrame:
        canvas.FrameRect(rect, step.fill);
        break;
      case Step::kPolygon:
        canvas.DrawDottedPolygon(
            std::vector<PagePoint>(page.corners.begin() + step.index,
                                   page.corners.begin() + step.index + step.length),
            static_cast<Color>(step.right), step.fill);
        break;
    }
  }
  // The canvas holds plain text back; without this the last lines of the page would not appear.
  canvas.Flush();
}

}  // namespace toburi

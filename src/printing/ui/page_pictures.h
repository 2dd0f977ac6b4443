// The preview's pages: one QPicture per page, drawn in the printer's layout scaled to the
// screen, kept until the preview discards them.
#pragma once

#include <QPainter>
#include <QPicture>

#include <memory>
#include <vector>

#include "printing/print_canvas.h"
#include "printing/ui/painter_canvas.h"
#include "printing/ui/text_measurer.h"

namespace toburi {

class PagePictures : public PreviewPageStore {
 public:
  PagePictures() = default;
  PagePictures(const PagePictures &) = delete;
  PagePictures &operator=(const PagePictures &) = delete;
  ~PagePictures() override;

  void Clear() override;
  PrintCanvas &StartPage(int width, int height) override;
  void StorePage() override;

  int Count() const { return static_cast<int>(pages_.size()); }
  // Page n, counted from 1.
  const QPicture &Page(int n) const { return *pages_[static_cast<std::size_t>(n - 1)]; }

 private:
  struct Drawing {
    std::unique_ptr<QPicture> picture;
    QPainter painter;
    std::unique_ptr<PainterCanvas> canvas;
    QRect size;
  };

  std::vector<std::unique_ptr<QPicture>> pages_;
  std::unique_ptr<Drawing> drawing_;                            // the page being drawn
  TextMeasurer measurer_{TextMeasurer::Advances::kShapedText};  // shared by every page
};

}  // namespace toburi

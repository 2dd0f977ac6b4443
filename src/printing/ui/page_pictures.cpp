// Page pictures for the preview.
#include "printing/ui/page_pictures.h"

namespace toburi {

PagePictures::~PagePictures() {
  if (drawing_) drawing_->painter.end();
}

void PagePictures::Clear() {
  if (drawing_) drawing_->painter.end();
  drawing_.reset();
  pages_.clear();
}

PrintCanvas &PagePictures::StartPage(int width, int height) {
  if (drawing_) StorePage();
  drawing_ = std::make_unique<Drawing>();
  drawing_->picture = std::make_unique<QPicture>();
  drawing_->size = QRect(0, 0, width, height);
  drawing_->painter.begin(drawing_->picture.get());
  drawing_->canvas = std::make_unique<PainterCanvas>(drawing_->painter, measurer_, nullptr,
                                                     PainterCanvas::TextDrawing::kShapedText);
  return *drawing_->canvas;
}

void PagePictures::StorePage() {
  if (!drawing_) return;
  drawing_->painter.end();
  // Set once drawn: the page keeps its sheet size whatever was drawn on it.
  drawing_->picture->setBoundingRect(drawing_->size);
  pages_.push_back(std::move(drawing_->picture));
  drawing_.reset();
}

}  // namespace toburi

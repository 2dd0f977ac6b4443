// The preview's sheet on the screen: a white panel the size of the paper at the zoom, and on
// it, over the printable area, the page picture stretched to that area's size.
#pragma once

#include <QWidget>

#include "printing/preview_view.h"

namespace toburi {

class PagePictures;

// The page picture over the printable area.
class PageImage : public QWidget {
 public:
  explicit PageImage(QWidget *parent = nullptr);
  // Page n of pages; nullptr shows nothing. The pages are not owned and must outlive their
  // showing.
  void SetPage(const PagePictures *pages, int n);
  const PagePictures *pages() const { return pages_; }
  int page() const { return page_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  const PagePictures *pages_ = nullptr;
  int page_ = 0;
};

// The grey area around the sheet, sized to hold it with a margin.
class PreviewSheetView : public QWidget {
 public:
  explicit PreviewSheetView(QWidget *parent = nullptr);
  void SetSheet(const PreviewSheet &sheet);
  QWidget *sheet() const { return sheet_; }
  PageImage *image() const { return image_; }

 private:
  QWidget *sheet_;
  PageImage *image_;
};

}  // namespace toburi

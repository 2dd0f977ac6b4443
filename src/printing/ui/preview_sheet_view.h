// The preview's sheet on the screen: a white panel the size of the paper at the zoom, and on
// it, over the printable area, the page picture stretched to that area's size.
#pragma once

#include <QWidget>

#include "printing/preview_view.h"

class QPicture;

namespace toburi {

// The page picture over the printable area.
class PageImage : public QWidget {
 public:
  explicit PageImage(QWidget *parent = nullptr);
  // nullptr shows nothing; the picture is not owned and must outlive its showing.
  void SetPicture(const QPicture *picture);
  const QPicture *picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  const QPicture *picture_ = nullptr;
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

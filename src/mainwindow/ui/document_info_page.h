// The navigator's document information page: a grid of two columns under an empty header
// row, one row each for the main title, the file name and the number of items.
#pragma once

#include <QTableWidget>

#include "mainwindow/document_info.h"

namespace toburi {

class DocumentInfoGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit DocumentInfoGrid(QWidget *parent = nullptr);

  // FillDocumentInfo: the three rows from info.
  void Fill(const DocumentInfo &info);
  // FitInfoColumn: the value column takes the grid's width less the caption column and 5
  // pixels.
  void FitValueColumn();
  // The text of a cell (row 0 is the first row under the header).
  QString CellText(int row, int column) const;

 protected:
  // A value its cell cuts (a long file name) shows whole in a tooltip.
  bool viewportEvent(QEvent *event) override;
};

}  // namespace toburi

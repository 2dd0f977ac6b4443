// The document information grid.
#include "mainwindow/ui/document_info_page.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/cp932_codec.h"

namespace toburi {
namespace {

// Shows a document's title, file name and item count in a read-only table of two columns whose
// look is set once, in the constructor. The grid starts with no rows; the first Fill creates the
// cells and later ones only rewrite their texts. FitValueColumn works from the widths at the
// moment of the call, and the tooltip handler measures a text against its cell as it then stands.
constexpr int kRowHeight = 20;
constexpr int kCaptionWidth = 113;
constexpr int kValueWidth = 147;

QString FromCp932(std::string_view bytes) {
  QString text = QString::fromStdU16String(cp932::DecodeToUtf16(bytes));
  for (QChar &c : text)
    c = QChar(cp932::DisplayForm(c.unicode()));
  return text;
}

}  // namespace

DocumentInfoGrid::DocumentInfoGrid(QWidget *parent) : QTableWidget(0, 2, parent) {
  setObjectName(QStringLiteral("sgDocInfo"));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // No tab stop: Tab passes it by; a click still gives it the focus.
  setFocusPolicy(Qt::ClickFocus);
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
  // A long path keeps its file name in sight; the tooltip shows it whole.
  setTextElideMode(Qt::ElideMiddle);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  // The fixed header row: empty, as tall as a row, its column edges dragged by the user.
  QHeaderView *header = horizontalHeader();
  header->setFixedHeight(kRowHeight);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  header->setHighlightSections(false);
  setHorizontalHeaderLabels({QString(), QString()});
  setColumnWidth(0, kCaptionWidth);
  setColumnWidth(1, kValueWidth);
  QPalette p = palette();
  p.setColor(QPalette::Base, p.color(QPalette::Button));
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  setPalette(p);
  setFrameShape(QFrame::NoFrame);
}

void DocumentInfoGrid::Fill(const DocumentInfo &info) {
  // The values must match kDocumentInfoCaptions in order and number, since the loop below indexes
  // both by row. Only the title needs decoding from CP932; the path is already UTF-8.
  const QString values[] = {FromCp932(info.main_title), QString::fromStdString(info.file_name),
                            QString::number(info.item_count)};
  setRowCount(static_cast<int>(kDocumentInfoCaptions.size()));
  for (int r = 0; r < rowCount(); ++r) {
    std::string_view caption = kDocumentInfoCaptions[static_cast<std::size_t>(r)];
    const QString texts[] = {
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), values[r]};
    for (int c = 0; c < 2; ++c) {
      QTableWidgetItem *cell = item(r, c);
      if (!cell) {
        // setItem hands the new cell to the table, which owns and deletes it.
        cell = new QTableWidgetItem;
        setItem(r, c, cell);
      }
      cell->setText(texts[c]);
    }
  }
}

void DocumentInfoGrid::FitValueColumn() {
  // Uses the caption column as the user last dragged it: a grid 265 wide with captions at 113
  // leaves 265 - 113 - 5 = 147.
  setColumnWidth(1, InfoValueColumnWidth(width(), columnWidth(0)));
}

bool DocumentInfoGrid::viewportEvent(QEvent *event) {
  if (event->type() != QEvent::ToolTip) return QTableWidget::viewportEvent(event);
  auto *help = static_cast<QHelpEvent *>(event);
  const QModelIndex index = indexAt(help->pos());
  // Off the cells the index is invalid and the text empty, so the test below fails and a tooltip
  // still showing is hidden.
  const QString text = index.data(Qt::DisplayRole).toString();
  const QRect cell = visualRect(index);
  // The margins the style leaves on each side of a cell's text.
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  if (index.isValid() && fontMetrics().horizontalAdvance(text) + margins > cell.width())
    QToolTip::showText(help->globalPos(), text, viewport(), cell);
  else
    QToolTip::hideText();
  return true;
}

QString DocumentInfoGrid::CellText(int row, int column) const {
  // No cell exists before the first Fill or outside the grid; both give an empty string.
  const QTableWidgetItem *cell = item(row, column);
  return cell ? cell->text() : QString();
}

}  // namespace toburi

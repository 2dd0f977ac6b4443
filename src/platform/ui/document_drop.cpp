// Which dropped file, if any, is a document to open.
#include "platform/ui/document_drop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace toburi {

std::optional<QString> DroppedDocument(const QMimeData *data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  for (const QUrl &url : data->urls()) {
    if (!url.isLocalFile()) continue;
    QFileInfo info(url.toLocalFile());
    QString suffix = info.suffix().toLower();
    if (info.isFile() && (suffix == QLatin1String("tbr") || suffix == QLatin1String("qlx")))
      return info.absoluteFilePath();
  }
  return std::nullopt;
}

}  // namespace toburi

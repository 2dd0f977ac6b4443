// Documents dropped onto the main window from a file manager.
//
// The main window wires it so (the tree's own item drag carries no file names, so it never
// matches):
//   setAcceptDrops(true);
//   dragEnterEvent/dragMoveEvent: if (DroppedDocument(e->mimeData())) e->acceptProposedAction();
//   dropEvent: if (auto path = DroppedDocument(e->mimeData())) { e->acceptProposedAction();
//     then, queued so the file manager's drag ends first: the close question
//     (QueryCloseDocument) and OpenDocumentByPath(*path), as "開く" does. }
#pragma once

#include <QString>
#include <optional>

class QMimeData;

namespace toburi {

// The first of the dropped names that is an existing local file ending in ".tbr" or ".qlx"
// (any case), as an absolute path; nothing for other drops.
std::optional<QString> DroppedDocument(const QMimeData *data);

}  // namespace toburi

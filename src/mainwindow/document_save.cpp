// Saving the document.
#include "mainwindow/document_save.h"

namespace toburi {

// Runs backup, question, before_write and write in that order, so a refusal returns before
// before_write or WriteDocument has run.
FileOutcome SaveDocumentFile(Document &doc, const std::function<bool()> &go_on_without_backup,
                             const std::function<void()> &before_write) {
  if (!MakeBackup(doc) && !go_on_without_backup()) return {FileOutcome::Kind::kRefused, {}};
  if (before_write) before_write();
  return WriteDocument(doc);
}

}  // namespace toburi

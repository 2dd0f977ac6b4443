// Saving the document to its file: the backup of the previous file, then the document. The
// window's Save and Save As call this one function, so the file layer behind it can change
// in one place.
#pragma once

#include <functional>

#include "document/document_file.h"

namespace toburi {

// Makes the backup of the file at doc.file_name and writes the document there. When the
// backup cannot be made, go_on_without_backup() decides whether to write anyway; when it
// answers no, nothing is written and the result is kRefused with no message. A failed write
// leaves ModifiedFlag set and gives the message to show.
// before_write runs once the backup question is settled and the file is about to be written
// (the window stores its editor's text into the document then).
FileOutcome SaveDocumentFile(Document &doc, const std::function<bool()> &go_on_without_backup,
                             const std::function<void()> &before_write = {});

}  // namespace toburi

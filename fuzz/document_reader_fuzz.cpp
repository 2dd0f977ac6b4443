// Any bytes given to the document reader end in a forest or a message, and a forest read
// from them writes back into a file that reads again to the same forest.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document/document_file.h"
#include "document/forest_dump.h"

using namespace toburi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  ReadDocumentResult read =
      ReadDocument(std::string_view(reinterpret_cast<const char *>(data), size));
  if (!read.outcome.ok()) return 0;
  Document doc;
  doc.forest().ReplaceRoots(std::move(read.roots), std::move(read.order));
  // The order the reader handed over is the forest's own pre-order.
  int index = 0;
  for (int r = 0; r < doc.forest().RootCount(); ++r)
    WalkSubtree(doc.forest().root(r), [&](const Item *item, int) {
      if (doc.forest().ItemAt(index++) != item) std::abort();
    });
  doc.FindSpecialFolders();
  std::string bytes = DocumentBytes(doc);
  ReadDocumentResult reread = ReadDocument(bytes);
  if (!reread.outcome.ok()) std::abort();  // a saved file must always read back
  Document copy;
  copy.forest().ReplaceRoots(std::move(reread.roots));
  copy.FindSpecialFolders();
  if (DocumentBytes(copy) != bytes) std::abort();
  return 0;
}

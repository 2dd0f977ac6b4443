// The tree index file.
#include "exchange/tree_index.h"

#include "exchange/export_file.h"

namespace toburi {

void BranchFlags::Set(int level, bool value) {
  auto at = static_cast<std::size_t>(level);
  // Growth fills the gap with true, matching what operator[] reports past the end, so unset levels
  // keep their vertical line. Set(20, false) on the initial 17 flags resizes to 21: levels 17 to
  // 19 stay true and only 20 becomes false.
  if (at >= flags_.size()) flags_.resize(at + 1, true);
  flags_[at] = value;
}

const char *tree_index_piece::LevelMark(int level) {
  switch (level) {
    case 0:
      return "\x81\xA1";
    case 1:
      return "\x81\x9D";
    case 2:
      return "\x81\x9B";
    default:
      return "\x81\x45";
  }
}

namespace {

FileOutcome WriteIndex(const Forest &forest, const std::string &path,
                       const std::string &document_path, TextForm form, std::size_t *replaced) {
  ExportFile file(form);
  if (!file.Open(path, document_path)) return file.outcome();
  ForEachTreeIndexLine(forest, [&](std::string_view line) { file.WriteLine(line); });
  file.Commit();
  // Reached only when the file opened; after a refusal or a failed open the caller's count keeps
  // its old value, so callers start it at zero.
  if (replaced) *replaced = file.replaced();
  return file.outcome();
}

}  // namespace

FileOutcome WriteTreeIndex(const Document &doc, const std::string &path, TextForm form,
                           std::size_t *replaced) {
  return WriteIndex(doc.forest(), path, doc.file_name, form, replaced);
}

FileOutcome WriteTreeIndex(const Forest &forest, const std::string &path) {
  return WriteIndex(forest, path, {}, {}, nullptr);
}

std::string TreeIndexProposal(const std::string &export_proposal,
                              const std::string &main_title_utf8) {
  // Appended to the very end, extension included: "notes.txt" gives "notes.txtINDEX".
  return (export_proposal.empty() ? main_title_utf8 : export_proposal) + "INDEX";
}

}  // namespace toburi

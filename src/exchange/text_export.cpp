// The text export file.
#include "exchange/text_export.h"

#include "exchange/export_file.h"
#include "exchange/outline_number.h"

namespace toburi {
namespace {

constexpr char kOpenBracket[] = "\x81\x79";   // 【
constexpr char kCloseBracket[] = "\x81\x7A";  // 】

}  // namespace

std::string ExportTitleLine(const Item &item, int level, const TextExportOptions &options) {
  std::string line;
  if (options.mode == TextExportMode::HierarchicalMode)
    line.assign(static_cast<std::size_t>(level) + 1, '.');
  if (level == 0) {
    // The main title: bracketed, never numbered.
    line += kOpenBracket;
    line += item.title();
    line += kCloseBracket;
  } else {
    if (options.numbers) {
      line += OutlineNumber(&item);
      line += ". ";
    }
    line += item.title();
  }
  return line;
}

FileOutcome ExportText(const Document &doc, const TextExportOptions &options,
                       const std::string &path) {
  ExportFile file;
  if (!file.Open(path)) return file.outcome();
  ForEachExportLine(doc, options, [&](std::string_view line) { file.WriteLine(line); });
  file.Commit();
  return file.outcome();
}

}  // namespace toburi

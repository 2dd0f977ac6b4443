// The text export file.
#include "exchange/text_export.h"

#include "exchange/export_file.h"
#include "exchange/outline_number.h"

namespace toburi {
namespace {

// Renders the main document either into a file or into a string. Both functions hand WriteExport a
// small local sink with Line and Lines, so they share one traversal and differ only in where the
// bytes go. The brackets are spelled as CP932 bytes because titles are joined to them byte for
// byte.
constexpr char kOpenBracket[] = "\x81\x79";   // 【
constexpr char kCloseBracket[] = "\x81\x7A";  // 】

}  // namespace

std::string ExportTitleLine(const Item &item, int level, const TextExportOptions &options) {
  std::string line;
  // Level 0 gets one dot and level 2 gets three.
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
                       const std::string &path, TextForm form, std::size_t *replaced) {
  struct FileOut {
    ExportFile &file;
    void Line(std::string_view line) { file.WriteLine(line); }
    void Lines(std::string_view lines) { file.WriteLines(lines); }
  };
  ExportFile file(form);
  // A failed Open returns before the walk and leaves *replaced untouched.
  if (!file.Open(path, doc.file_name)) return file.outcome();
  FileOut out{file};
  WriteExport(doc, options, out);
  file.Commit();
  if (replaced) *replaced = file.replaced();
  return file.outcome();
}

std::string ExportTextBytes(const Document &doc, const TextExportOptions &options, TextForm form) {
  struct StringOut {
    bool native;
    TextFormEncoder encoder;
    std::string text;
    void Line(std::string_view line) {
      if (native)
        text.append(line).append("\r\n");
      else
        text += encoder.Line(line);
    }
    // Native body text already ends its lines in CR LF, so it is appended unchanged.
    void Lines(std::string_view lines) { text += native ? lines : encoder.Lines(lines); }
  } out{form.native(), TextFormEncoder(form), {}};
  WriteExport(doc, options, out);
  // A member of a local is not moved implicitly; without std::move the whole export would be
  // copied.
  return std::move(out.text);
}

}  // namespace toburi

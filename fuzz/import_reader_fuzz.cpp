// Any bytes given to the import end in a forest: every title line makes one item (the single
// top-level title of a new document takes the default main title's place), the loose lines
// make one more, and every other line lands in a body.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/import_encoding.h"
#include "exchange/text_export.h"
#include "exchange/text_import.h"

using namespace toburi;

namespace {

struct Counts {
  int titles = 0;
  int lines = 0;
  bool loose = false;
};

Counts CountLines(std::string_view text) {
  Counts c;
  bool seen_title = false;
  ForEachImportLine(text, [&](std::string_view line) {
    if (!line.empty() && line[0] == '.') {
      ++c.titles;
      seen_title = true;
    } else {
      ++c.lines;
      if (!seen_title) c.loose = true;
    }
  });
  return c;
}

std::size_t BodyLines(const Forest &forest) {
  std::size_t n = 0;
  for (const Item *item : forest.Order())
    n += item->body().LineCount();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the target; the rest is the file.
  const int how = data[0] % 3;
  std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
  Document doc;
  doc.forest().Append(doc.MainTitleItem(), std::make_unique<Item>("x", Body({"b"})));
  Item *target = how == 0 ? doc.MainTitleItem() : doc.MainTitleItem()->child(0);
  if (how == 0) doc.Clear();
  const int before = doc.forest().ItemCount();
  const std::size_t lines_before = BodyLines(doc.forest());

  ImportResult result = ImportTextBytes(doc, text, target, /*as_child=*/how == 1);
  Counts c = CountLines(text);
  int expected = before + c.titles + (c.loose ? 1 : 0);
  int top = 0;
  ForEachImportLine(text, [&](std::string_view line) {
    top += line.size() >= 1 && line[0] == '.' && (line.size() == 1 || line[1] != '.');
  });
  if (how == 0 && top == 1) --expected;  // the default main title gave way
  if (!result.ok || doc.forest().ItemCount() != expected) std::abort();
  if (BodyLines(doc.forest()) != lines_before + static_cast<std::size_t>(c.lines)) std::abort();
  if (doc.forest().RootCount() != 4) std::abort();

  // What was imported exports again, also in UTF-8.
  ExportTextBytes(doc, {TextExportMode::FormattedMode, true, true, 10, true});
  ExportTextBytes(doc, {TextExportMode::HierarchicalMode, true, false, 72, true},
                  {TextEncoding::kUtf8, LineEnd::kLf});

  // Read as UTF-8, the text keeps its lines and titles (no character becomes a CR, an LF or a
  // dot) and never grows; only a byte order mark goes. Without any CR, its LFs end the lines.
  ImportBytes utf8 = ImportBytesOf(std::make_shared<const ByteBlock>(text), ImportEncoding::kUtf8);
  std::string proper(ImportTextProper(text));
  if (proper.starts_with("\xEF\xBB\xBF")) proper.erase(0, 3);
  if (proper.find('\r') == std::string::npos)
    std::replace(proper.begin(), proper.end(), '\n', '\r');
  Counts before_conversion = CountLines(proper), after_conversion = CountLines(utf8.text);
  if (utf8.text.size() > proper.size() || utf8.replaced > proper.size() ||
      before_conversion.titles != after_conversion.titles ||
      before_conversion.lines != after_conversion.lines)
    std::abort();
  return 0;
}

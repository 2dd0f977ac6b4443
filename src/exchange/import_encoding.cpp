// A file's bytes on their way to the text the import reads: UTF-8 told from Shift_JIS and
// turned into CP932, and the LFs of a Linux text file taken as its line ends.
#include "exchange/import_encoding.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "exchange/text_import.h"
#include "platform/cp932_codec.h"
#include "platform/utf8.h"

namespace toburi {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string_view ImportEncodingName(ImportEncoding encoding) {
  switch (encoding) {
    case ImportEncoding::kShiftJis:
      return EncodingName(TextEncoding::kShiftJis);
    case ImportEncoding::kUtf8:
      return EncodingName(TextEncoding::kUtf8);
    case ImportEncoding::kAuto:
      break;
  }
  return "auto";
}

std::optional<ImportEncoding> ImportEncodingNamed(std::string_view name) {
  if (std::optional<TextEncoding> named = EncodingNamed(name))
    return *named == TextEncoding::kUtf8 ? ImportEncoding::kUtf8 : ImportEncoding::kShiftJis;
  std::string lower(name);
  for (char &c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == ImportEncodingName(ImportEncoding::kAuto)) return ImportEncoding::kAuto;
  return std::nullopt;
}

TextEncoding DetectImportEncoding(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) return TextEncoding::kUtf8;
  // Shift_JIS text fails the UTF-8 check within its first characters; only ASCII and UTF-8
  // are read to the end.
  if (utf8::FirstNonAscii(text) == text.size()) return TextEncoding::kShiftJis;
  return utf8::IsValid(text) ? TextEncoding::kUtf8 : TextEncoding::kShiftJis;
}

ImportBytes ImportBytesOf(const SharedBytes &file, ImportEncoding encoding) {
  std::string_view text = ImportTextProper(file->view());
  const TextEncoding chosen = encoding == ImportEncoding::kAuto   ? DetectImportEncoding(text)
                              : encoding == ImportEncoding::kUtf8 ? TextEncoding::kUtf8
                                                                  : TextEncoding::kShiftJis;
  const bool lf_ends =
      text.find('\r') == std::string_view::npos && text.find('\n') != std::string_view::npos;
  if (chosen == TextEncoding::kShiftJis && !lf_ends) return {file, text, 0};
  ImportBytes result;
  std::shared_ptr<ByteBlock> block;
  if (chosen == TextEncoding::kUtf8) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    block = std::make_shared<ByteBlock>(text.size());
    block->Shrink(cp932::EncodeFileUtf8(text, block->data(), result.replaced));
  } else {
    block = std::make_shared<ByteBlock>(text);
  }
  if (lf_ends) {
    char *const end = block->data() + block->size();
    for (char *lf = block->data(); (lf = static_cast<char *>(std::memchr(lf, '\n', end - lf)));)
      *lf++ = '\r';
  }
  result.text = block->view();
  result.block = std::move(block);
  return result;
}

std::string UnencodableCharactersMessage(std::size_t count) {
  return std::to_string(count) + " 文字は Shift_JIS で表せないため「?」にしました";
}

}  // namespace toburi

// The character encoding of a file to import: Shift_JIS as the items hold it, or UTF-8, which
// is turned into Shift_JIS first; "auto" tells them apart by the bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/text_form.h"
#include "platform/byte_block.h"

namespace toburi {

enum class ImportEncoding { kAuto, kShiftJis, kUtf8 };

// "auto", "sjis", "utf-8" (in any letter case), as the command line spells them.
std::string_view ImportEncodingName(ImportEncoding encoding);
std::optional<ImportEncoding> ImportEncodingNamed(std::string_view name);

// The encoding "auto" takes for an import text (cut at its end): UTF-8 when it begins with a
// byte order mark, or when it is well-formed UTF-8 holding a byte above 0x7F; otherwise
// Shift_JIS, so a file of ASCII only, or one UTF-8 cannot read, is read as it always was.
TextEncoding DetectImportEncoding(std::string_view text);

struct ImportBytes {
  SharedBytes text;          // CP932, cut at its end (a byte 0x1A) for UTF-8
  std::size_t replaced = 0;  // characters that became "?"
};

// The file's bytes as the import reads them. Shift_JIS is the block itself; UTF-8 is encoded
// into a new block, its byte order mark dropped, every character CP932 cannot hold (and every
// malformed sequence) as "?".
ImportBytes ImportBytesOf(const SharedBytes &file, ImportEncoding encoding);

// What the import says when characters became "?".
std::string UnencodableCharactersMessage(std::size_t count);

}  // namespace toburi

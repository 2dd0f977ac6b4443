// The character encoding of a file to import: Shift_JIS as the items hold it, or UTF-8, which
// is turned into Shift_JIS first; "auto" tells them apart by the bytes. Also where a file
// without CR gets its LFs read as line ends.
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
  SharedBytes block;
  std::string_view text;     // the CP932 in block that the import reads, cut at its end
  std::size_t replaced = 0;  // characters that became "?"
};

// The file's bytes as the import reads them. Shift_JIS is the block itself; UTF-8 is encoded
// into a new block, its byte order mark dropped, every character CP932 cannot hold (and every
// malformed sequence) as "?". A text without any CR (a Linux text file) ends its lines at LF:
// its LFs become the CRs the import ends lines at. Any other keeps its bytes, so every file
// written with CR LF, and every file that imported before, reads as it always did.
ImportBytes ImportBytesOf(const SharedBytes &file, ImportEncoding encoding);

// What the import says when characters became "?".
std::string UnencodableCharactersMessage(std::size_t count);

}  // namespace toburi

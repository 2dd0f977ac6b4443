// Messages for failed file input and output, as the user sees them.
#pragma once

#include <string>
#include <string_view>

namespace toburi {

// The refusal of an output that is the document it is made from.
inline constexpr char kOutputIsDocument[] = "出力先が文書ファイルと同じです";

// The message for a failed text-file write or open, from the system's error number:
// "ファイルが見つかりません", "ディスクがいっぱいです", ... or "I/O エラー (n)".
std::string IoErrorMessage(int error_number);

// The message for a file that cannot be replaced because its folder takes no temporary file:
// "フォルダ <folder> に一時ファイルを作成できません", the folder as path gives it.
std::string TemporaryRefusedMessage(std::string_view path);

// Replaces the first "%s" of a message pattern with text.
std::string FormatMessage(std::string_view pattern, std::string_view text);

}  // namespace toburi

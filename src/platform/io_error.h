// Messages for failed file input and output, as the user sees them.
#pragma once

#include <string>
#include <string_view>

namespace toburi {

class AtomicFileWriter;
enum class WriteStage;

// The refusal of an output that is the document it is made from.
inline constexpr char kOutputIsDocument[] = "出力先が文書ファイルと同じです";
// The refusal of a file whose mode bits keep it from being written, with the path.
inline constexpr char kWriteProtected[] = "%s は書き込み禁止です";

// The message for a failed text-file write or open, from the system's error number:
// "ファイルが見つかりません", "ディスクがいっぱいです", ... or "I/O エラー (n)".
std::string IoErrorMessage(int error_number);

// The message for a file that cannot be replaced because its folder takes no temporary file:
// "フォルダ <folder> に一時ファイルを作成できません", the folder as path gives it.
std::string TemporaryRefusedMessage(std::string_view path);

// How every writer reports a failed write of the file at path (the name as the user gave
// it): "ファイル <path> を作成できません: <reason>" when the file or its temporary could not be
// made, "ファイル <path> に書き込めません: <reason>" when writing or putting it in place
// failed, with the reason as IoErrorMessage words it; "<path> は書き込み禁止です" and the
// folder's refusal of temporary files (TemporaryRefusedMessage) as they stand. An empty path
// names nothing: the reason alone.
std::string WriteFailureMessage(std::string_view path, const AtomicFileWriter &writer);
// The same for a failure at stage with the system's error number, or with a reason of the
// program's own.
std::string WriteFailureMessage(std::string_view path, WriteStage stage, int error_number);
std::string WriteFailureMessage(std::string_view path, WriteStage stage, std::string_view reason);

// The same for a file that could not be read: "ファイル <path> を読み込めません: <reason>".
std::string ReadFailureMessage(std::string_view path, int error_number);

// Replaces the first "%s" of a message pattern with text.
std::string FormatMessage(std::string_view pattern, std::string_view text);

}  // namespace toburi

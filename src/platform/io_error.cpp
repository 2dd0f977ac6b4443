// Messages for failed file input and output.
#include "platform/io_error.h"

#include <cerrno>

#include "platform/file_writer.h"
#include "platform/path_rules.h"

namespace toburi {

// Words failed file operations for the user from an error number, a write stage or an
// AtomicFileWriter. The WriteFailureMessage overloads form a chain: the one given a writer settles
// two refusals with wording of their own and passes the rest on, the one given a number words it
// through IoErrorMessage, and the one given a reason joins the path to it. The error number is
// always an argument, never read from errno here, so a later call cannot change what is reported.
std::string IoErrorMessage(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return "ファイルが見つかりません";
    case EINVAL:
    case ENAMETOOLONG:
    case EISDIR:
    case ELOOP:
      return "不正なファイル名です";
    case EMFILE:
    case ENFILE:
      return "オープンしたファイルが多すぎます";
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return "ファイルへのアクセスが拒否されました";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "ディスクがいっぱいです";
    case ENXIO:  // a FIFO opened for writing that nobody reads
      return "パイプを読み出すプログラムがありません";
    case EPIPE:
      return "パイプを読み出すプログラムが終了しました";
    case ENODEV:
      return "デバイスがありません";
    case ENOMEM:
      return "メモリが足りません";
    default:
      // Errors without wording of their own keep their number, so EIO, 5 on Linux, reads "I/O エラー
      // (5)".
      return "I/O エラー (" + std::to_string(error_number) + ")";
  }
}

std::string TemporaryRefusedMessage(std::string_view path) {
  std::string_view folder = path::Directory(path);
  // "/home/a/" becomes "/home/a", but the root folder is its own separator and stays "/".
  if (folder.size() > 1) folder.remove_suffix(1);  // the separator after it
  return FormatMessage("フォルダ %s に一時ファイルを作成できません", folder.empty() ? "." : folder);
}

std::string WriteFailureMessage(std::string_view path, const AtomicFileWriter &writer) {
  // The refusals are tested before the stage and error, which would word them as an ordinary
  // failure. The second names the folder of the writer's target, not that of path.
  if (writer.write_protected()) return FormatMessage(kWriteProtected, path);
  if (writer.temporary_refused()) return TemporaryRefusedMessage(writer.target().path);
  return WriteFailureMessage(path, writer.failed_stage(), writer.error());
}

std::string WriteFailureMessage(std::string_view path, WriteStage stage, int error_number) {
  return WriteFailureMessage(path, stage, IoErrorMessage(error_number));
}

std::string WriteFailureMessage(std::string_view path, WriteStage stage, std::string_view reason) {
  if (path.empty()) return std::string(reason);
  // Only a failure at kCreate says the file could not be made; each other stage says it could not
  // be written.
  const bool made = stage != WriteStage::kCreate;
  return "ファイル " + std::string(path) + (made ? " に書き込めません: " : " を作成できません: ") +
         std::string(reason);
}

std::string ReadFailureMessage(std::string_view path, int error_number) {
  return "ファイル " + std::string(path) + " を読み込めません: " + IoErrorMessage(error_number);
}

std::string FormatMessage(std::string_view pattern, std::string_view text) {
  std::string out(pattern);
  std::size_t at = out.find("%s");
  // The text goes in as it stands and is not searched again, so a "%s" within a path survives. A
  // pattern without "%s" comes back unchanged.
  if (at != std::string::npos) out.replace(at, 2, text);
  return out;
}

}  // namespace toburi

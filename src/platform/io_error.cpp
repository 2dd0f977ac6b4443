// Messages for failed file input and output.
#include "platform/io_error.h"

#include <cerrno>

#include "platform/path_rules.h"

namespace toburi {

// Turns error numbers and paths into the texts shown to the user. Related errors share one
// message, and a number without a case is shown as it is, so it can still be looked up.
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
    default:
      return "I/O エラー (" + std::to_string(error_number) + ")";
  }
}

std::string TemporaryRefusedMessage(std::string_view path) {
  std::string_view folder = path::Directory(path);
  // "/a/b.txt" gives "/a", but the root folder "/" keeps its only character. A bare name has no
  // folder part and is shown as ".".
  if (folder.size() > 1) folder.remove_suffix(1);  // the separator after it
  return FormatMessage("フォルダ %s に一時ファイルを作成できません", folder.empty() ? "." : folder);
}

std::string FormatMessage(std::string_view pattern, std::string_view text) {
  std::string out(pattern);
  std::size_t at = out.find("%s");
  // Only the pattern is searched, so a "%s" inside text is kept as it stands.
  if (at != std::string::npos) out.replace(at, 2, text);
  return out;
}

}  // namespace toburi

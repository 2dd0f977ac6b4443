// Whether two paths name one file, however they are spelt: through symbolic links, hard links,
// "..", or a relative and an absolute form. An output must never be the document it is made from.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace toburi {

// The identity of an existing file: its device and inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  // The identity of the file path names (links followed); nothing when there is none.
  static std::optional<FileIdentity> Of(const std::string &path);
  // True when path names this file.
  bool Names(const std::string &path) const;
  friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// True when a and b both name the same existing file.
bool SameFile(const std::string &a, const std::string &b);

// The message for an output refused because it is the input document.
inline constexpr char kOutputIsDocument[] = "出力先が文書ファイルと同じです";

}  // namespace toburi

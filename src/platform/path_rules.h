// File-name rules on Linux paths, where "/" is the only separator.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace toburi::path {

// The extension of the last path component, from its last dot on ("" when it has none).
std::string_view Extension(std::string_view path);

// The path with the extension of its last component replaced by ext (which starts with a dot);
// a last component without a dot gets ext appended.
std::string ReplaceExtension(std::string_view path, std::string_view ext);

// The name the previous document file is kept under when a document is saved.
inline std::string BackupFileName(std::string_view path) {
  return ReplaceExtension(path, ".bak");
}

// The folder part, up to and including the last "/" ("" for a bare name).
std::string_view Directory(std::string_view path);

// The last path component.
std::string_view FileName(std::string_view path);

bool Exists(const std::string &path);

// Calls each with the name of every entry of folder ("" for the current one), "." and ".."
// among them, in one read of the folder. False with errno when it cannot be read.
bool ForEachEntry(const std::string &folder,
                  const std::function<void(std::string_view name)> &each);

// The identity of an existing file: its device and inode, the same through any link or
// spelling of its path.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  // The identity of the file path names (links followed); nothing when there is none.
  static std::optional<FileIdentity> Of(const std::string &path);
  // True when path names this file.
  bool Names(const std::string &path) const;
  friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// True when both paths name one existing file (the same device and inode), through any link
// or spelling.
bool SameFile(const std::string &a, const std::string &b);

}  // namespace toburi::path

// Fresh temporary folders for tests, removed with everything in them afterwards: a plain
// object (TempFolder) and a GoogleTest fixture built on it (TempDir).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/file_reader.h"

namespace toburi::test {

inline std::string ReadBytes(const std::string &path) {
  std::string out;
  ReadWholeFile(path, out);
  return out;
}

inline void WriteBytes(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry of a folder by name, hidden ones included, with its bytes ("" for a folder): two
// calls compare equal when nothing in the folder changed.
inline std::map<std::string, std::string> FolderFiles(const std::string &dir) {
  std::map<std::string, std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(dir))
    files[entry.path().filename()] = ReadBytes(entry.path());
  return files;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "toburi-test-XXXXXX";
    path_ = ::mkdtemp(pattern.data());
  }
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;
  ~TempFolder() {
    std::error_code ignored;
    // A test may have taken the write right away to provoke a refusal.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string &path() const { return path_; }
  std::string Path(const std::string &name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class TempDir : public testing::Test {
 protected:
  std::string Path(const std::string &name) const { return folder_.Path(name); }
  // Writes bytes to a file in the folder and returns its path.
  std::string Write(const std::string &name, const std::string &bytes) const {
    WriteBytes(Path(name), bytes);
    return Path(name);
  }
  static std::string Read(const std::string &path) { return ReadBytes(path); }

  TempFolder folder_;
  const std::filesystem::path dir_{folder_.path()};
};

}  // namespace toburi::test

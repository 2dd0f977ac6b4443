// The recently used document files, most recent first, as the File menu lists them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toburi {

inline constexpr int kRecentFileMax = 4;  // RecentFileMax

class RecentFiles {
 public:
  // Entries read from the settings, in key order; empty ones, "NonTitled" and repeats are
  // left out and the list is cut to its limit.
  void Load(const std::vector<std::string> &entries);

  // AddToRecentFiles: the path goes to the top, its earlier entries go, and the list keeps
  // at most kRecentFileMax entries. "NonTitled" is never listed.
  void Add(std::string_view path);
  // Every entry equal to path (byte for byte) leaves the list.
  void Remove(std::string_view path);

  const std::vector<std::string> &entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

}  // namespace toburi

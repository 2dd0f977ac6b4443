// The recent-file list.
#include "mainwindow/recent_files.h"

#include <algorithm>

#include "document/document.h"

namespace toburi {

// Keeps the list free of repeats and of the unnamed document. Load rebuilds it in the order given,
// while Add moves one path to the front by way of Remove.
void RecentFiles::Load(const std::vector<std::string> &entries) {
  entries_.clear();
  for (const std::string &e : entries) {
    if (e.empty() || e == kNonTitled) continue;
    if (std::find(entries_.begin(), entries_.end(), e) != entries_.end()) continue;
    // Tested after the skips, so empty entries and repeats do not use up places.
    if (entries_.size() >= static_cast<std::size_t>(kRecentFileMax)) break;
    entries_.push_back(e);
  }
}

void RecentFiles::Add(std::string_view path) {
  if (path.empty() || path == kNonTitled) return;
  Remove(path);
  entries_.insert(entries_.begin(), std::string(path));
  // The list was within its limit before the insert, so at most one entry, the oldest, falls off.
  if (entries_.size() > static_cast<std::size_t>(kRecentFileMax))
    entries_.resize(static_cast<std::size_t>(kRecentFileMax));
}

void RecentFiles::Remove(std::string_view path) {
  entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
}

}  // namespace toburi

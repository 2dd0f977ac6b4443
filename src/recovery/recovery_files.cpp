// Recovery folder names, the info text and the listing.
#include "recovery/recovery_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <map>

#include "platform/path_rules.h"
#include "recovery/record_text.h"

namespace toburi::recovery {
namespace {

// Works out where the recovery folder is, makes it, and turns its file names and info texts into
// records. InfoText and ParseInfo share one heading and one set of field names, so a change to
// either needs the same change in the other. ListRecoveries first pairs the files by key and then
// reads each info, so a caller also gets keys with only one of the two files.
constexpr char kInfoHeading[] = "TOBURI recovery 1";
constexpr std::string_view kCopySuffix = ".tbr";
constexpr std::string_view kInfoSuffix = ".info";

// The name must be longer than the tail, so the key cut from it is never empty.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::string RecoveryFolderFor(const std::string &xdg_state_home, const std::string &home) {
  std::string base;
  if (!xdg_state_home.empty() && xdg_state_home.front() == '/') {
    base = xdg_state_home;
  } else if (!home.empty()) {
    base = home + (home.back() == '/' ? "" : "/") + ".local/state";
  } else {
    return {};
  }
  if (base.back() != '/') base += '/';
  return base + "toburi/recovery/";
}

std::string RecoveryFolder() {
  const char *state = std::getenv("XDG_STATE_HOME");
  const char *home = std::getenv("HOME");
  return RecoveryFolderFor(state ? state : "", home ? home : "");
}

bool MakeRecoveryFolder(const std::string &folder, int *error) {
  // Each parent is made in turn, starting at 1 to pass over a leading slash: "/a/b/" gives "/a",
  // "/a/b" and "/a/b/".
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = errno;
      return false;
    }
  }
  // EEXIST is also what mkdir gives when a plain file has the name, so the result is checked to be
  // a folder.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (error) *error = ENOTDIR;
    return false;
  }
  return true;
}

std::string NewRecoveryKey(const ProcessOwner &self, std::int64_t unix_ms) {
  std::string host;
  // The key becomes part of a file name, so other characters of the host turn into underscores:
  // host "pc.lan", process 42 and time 1000 give "pc_lan-42-1000".
  for (char c : self.host) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    host.push_back(plain ? c : '_');
  }
  return host + "-" + std::to_string(self.pid) + "-" + std::to_string(unix_ms);
}

std::string InfoText(const RecoveryInfo &info) {
  RecordText record{kInfoHeading};
  record.SetOwner(info.owner);
  record.Set("document", info.document);
  record.SetNumber("selection", info.selection);
  if (info.disk) record.Set("disk", FingerprintText(*info.disk));
  return record.Text();
}

std::optional<RecoveryInfo> ParseInfo(std::string_view text) {
  std::optional<RecordText> record = RecordText::Parse(text, kInfoHeading);
  if (!record) return std::nullopt;
  std::optional<ProcessOwner> owner = record->Owner();
  std::optional<std::string> document = record->Get("document");
  // Without an owner or a document name the info is of no use; the selection and the fingerprint
  // may be missing.
  if (!owner || !document || document->empty()) return std::nullopt;
  RecoveryInfo info;
  info.owner = *owner;
  info.document = *document;
  info.selection = static_cast<int>(record->Number("selection").value_or(0));
  if (std::optional<std::string> disk = record->Get("disk")) info.disk = ParseFingerprint(*disk);
  return info;
}

std::vector<FoundRecovery> ListRecoveries(const std::string &folder) {
  std::map<std::string, FoundRecovery> found;
  path::ForEachEntry(folder, [&](std::string_view name) {
    if (name.empty() || name.front() == '.') return;
    const bool copy = EndsWith(name, kCopySuffix);
    if (!copy && !EndsWith(name, kInfoSuffix)) return;
    std::string key(name.substr(0, name.size() - (copy ? kCopySuffix : kInfoSuffix).size()));
    // Both files of a key meet in one entry, whichever is listed first. A name ending in
    // ".tbr.damaged" has neither suffix and was passed over above.
    FoundRecovery &f = found[key];
    f.key = key;
    (copy ? f.has_copy : f.has_info) = true;
  });
  std::vector<FoundRecovery> list;
  for (auto &[key, f] : found) {
    RecoveryPaths paths{folder, key};
    if (f.has_info) f.info = ParseInfo(ReadSmallFile(paths.info()));
    struct stat st {};
    if (f.has_copy && ::stat(paths.copy().c_str(), &st) == 0) f.copy_time = st.st_mtim.tv_sec;
    list.push_back(std::move(f));
  }
  return list;
}

}  // namespace toburi::recovery

// The recovery folder and what lies in it. Each window that has unsaved changes keeps a copy
// of its document there under a key of its own: KEY.tbr (the document file format, so every
// reader of documents reads it) and KEY.info (whose copy it is: the program, the document's
// name, the selection, the document's file as last loaded or saved). A copy found damaged is
// kept aside as KEY.tbr.damaged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recovery/disk_fingerprint.h"
#include "recovery/process_owner.h"

namespace toburi::recovery {

// $XDG_STATE_HOME/toburi/recovery/, where an unset or relative XDG_STATE_HOME counts as
// ~/.local/state; ends in "/". Empty when neither variable names a place.
std::string RecoveryFolderFor(const std::string &xdg_state_home, const std::string &home);
// The same from the environment.
std::string RecoveryFolder();

// Makes the folder and its parents, readable by the user alone (the copies hold the user's
// text); false with *error when it cannot be made.
bool MakeRecoveryFolder(const std::string &folder, int *error = nullptr);

// A key no other window makes: the host, the process and the time.
std::string NewRecoveryKey(const ProcessOwner &self, std::int64_t unix_ms);

struct RecoveryPaths {
  std::string folder;  // ends in "/"
  std::string key;

  std::string copy() const { return folder + key + ".tbr"; }
  std::string info() const { return folder + key + ".info"; }
  std::string damaged() const { return copy() + ".damaged"; }
};

struct RecoveryInfo {
  ProcessOwner owner;
  std::string document;  // DocumentFileName: a path, or "NonTitled"
  int selection = 0;     // absolute index of the selected item
  std::optional<DiskFingerprint> disk;
};

std::string InfoText(const RecoveryInfo &info);
std::optional<RecoveryInfo> ParseInfo(std::string_view text);

struct FoundRecovery {
  std::string key;
  bool has_copy = false;
  bool has_info = false;
  std::optional<RecoveryInfo> info;  // nothing when there is none or it cannot be read
  std::int64_t copy_time = 0;        // the copy's modification time, seconds since 1970
};

// The keys in folder that have a copy or an info, in key order. Names that begin with a dot
// (a write under way), damaged copies and locks are no recoveries.
std::vector<FoundRecovery> ListRecoveries(const std::string &folder);

}  // namespace toburi::recovery

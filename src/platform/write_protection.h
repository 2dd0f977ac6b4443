// Whether a file may be replaced, judged from its mode bits as the user sees them in a file
// manager, never from access(): root passes access() for every file, and a replacing write
// goes through a rename in the folder, which the file's own bits do not stop.
#pragma once

#include <sys/types.h>

#include <vector>

namespace toburi {

// Who is writing: the effective user and every group it belongs to.
struct WriterIdentity {
  uid_t user = 0;
  std::vector<gid_t> groups;

  static WriterIdentity OfProcess();
};

// True when a file of this mode, owner and group must not be replaced by writer: its owner has
// no write bit (a file made read-only, whoever writes), or the bits of the class writer falls
// in (owner, group or others) give no write. Root may write what its owner may.
bool IsWriteProtected(mode_t mode, uid_t owner, gid_t group, const WriterIdentity &writer);

// The same for the running process, whose identity is read once.
bool IsWriteProtected(mode_t mode, uid_t owner, gid_t group);

}  // namespace toburi

// The write-protection rule on mode bits.
#include "platform/write_protection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace toburi {

WriterIdentity WriterIdentity::OfProcess() {
  WriterIdentity writer;
  writer.user = ::geteuid();
  writer.groups.push_back(::getegid());
  const int count = ::getgroups(0, nullptr);
  if (count > 0) {
    std::vector<gid_t> more(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, more.data());
    if (got > 0) writer.groups.insert(writer.groups.end(), more.begin(), more.begin() + got);
  }
  return writer;
}

bool IsWriteProtected(mode_t mode, uid_t owner, gid_t group, const WriterIdentity &writer) {
  if ((mode & S_IWUSR) == 0) return true;
  if (writer.user == 0 || writer.user == owner) return false;
  const bool in_group =
      std::find(writer.groups.begin(), writer.groups.end(), group) != writer.groups.end();
  return (mode & (in_group ? S_IWGRP : S_IWOTH)) == 0;
}

bool IsWriteProtected(mode_t mode, uid_t owner, gid_t group) {
  // The program never changes who it runs as, and a writer of many files asks for each.
  static const WriterIdentity process = WriterIdentity::OfProcess();
  return IsWriteProtected(mode, owner, group, process);
}

}  // namespace toburi

// Who a recovery file or a document lock belongs to, and whether that program still runs.
//
// A process is known by its id, its host, the boot it runs in and its start time: after a
// crash and a reboot, or once the id has been given to another program, the same id no
// longer names the owner.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace toburi::recovery {

struct ProcessOwner {
  int pid = 0;
  std::string host;
  std::string boot_id;           // empty when the system does not say
  std::uint64_t start_time = 0;  // in clock ticks since boot; 0 when unknown

  friend bool operator==(const ProcessOwner &, const ProcessOwner &) = default;
};

// The running program.
ProcessOwner CurrentProcess();

// What is known of a running process on this host: its start time (0 when unknown), or
// nothing when no live process has that id (a zombie counts as gone).
using ProcessProbe = std::function<std::optional<std::uint64_t>(int pid)>;

// The probe of this system, reading /proc.
std::optional<std::uint64_t> ProbeProcess(int pid);

enum class OwnerState {
  kThisProcess,  // the running program itself
  kAlive,        // another program on this host that still runs
  kGone,         // no longer running: its files may be taken over
  kElsewhere,    // on another host sharing the folder: cannot be checked, so counted as alive
};

// The rule: another host cannot be checked; another boot, a missing process, or a process
// with the same id but another start time is gone.
OwnerState CheckOwner(const ProcessOwner &owner, const ProcessOwner &self,
                      const ProcessProbe &probe = ProbeProcess);

// The start time from the text of /proc/PID/stat, or nothing for a zombie or a text that
// cannot be read (the program's name, in parentheses, may hold blanks and parentheses).
std::optional<std::uint64_t> StartTimeFromStat(const std::string &stat);

}  // namespace toburi::recovery

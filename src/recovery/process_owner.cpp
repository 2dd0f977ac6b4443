// Process identity from the system, and the rule that says whether an owner still runs.
#include "recovery/process_owner.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <sstream>

#include "recovery/record_text.h"

namespace toburi::recovery {
namespace {

// Gathers the identity of the running process and judges whether the owner in a record still runs.
// CurrentProcess collects process id, host, boot id and start time; CheckOwner compares a record
// with these and calls the probe only when they do not settle the matter. The start time tells a
// process from a later one that was given the same id.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // One byte is held back so that a name cut short still ends in a zero.
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

}  // namespace

std::optional<std::uint64_t> StartTimeFromStat(const std::string &stat) {
  // The program name stands in parentheses and may itself hold spaces or ")", so fields are
  // counted from the last one.
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string state;
  fields >> state;  // field 3
  // A zombie or dead process has ended, though its entry is still there.
  if (!fields || state == "Z" || state == "X") return std::nullopt;
  std::string skipped;
  for (int field = 4; field < 22; ++field)
    fields >> skipped;
  std::uint64_t start = 0;
  if (!(fields >> start)) return std::nullopt;  // field 22
  return start;
}

std::optional<std::uint64_t> ProbeProcess(int pid) {
  // To kill, zero and negative ids mean process groups, so they are turned away first.
  if (pid <= 0) return std::nullopt;
  std::string stat = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat");
  if (!stat.empty()) return StartTimeFromStat(stat);
  // Without /proc only the id can be asked about.
  if (::kill(pid, 0) == 0 || errno == EPERM) return std::uint64_t{0};
  return std::nullopt;
}

ProcessOwner CurrentProcess() {
  ProcessOwner self;
  self.pid = static_cast<int>(::getpid());
  self.host = HostName();
  self.boot_id = Trimmed(ReadSmallFile("/proc/sys/kernel/random/boot_id"));
  self.start_time = ProbeProcess(self.pid).value_or(0);
  return self;
}

OwnerState CheckOwner(const ProcessOwner &owner, const ProcessOwner &self,
                      const ProcessProbe &probe) {
  // Process ids and boot ids mean something only on their own host, so this test comes before the
  // others.
  if (owner.host != self.host) return OwnerState::kElsewhere;
  // Different boot ids mean the machine was restarted, which ended the owner; an empty one is
  // unknown and proves nothing.
  if (!owner.boot_id.empty() && !self.boot_id.empty() && owner.boot_id != self.boot_id)
    return OwnerState::kGone;
  if (owner.pid == self.pid && owner.start_time == self.start_time) return OwnerState::kThisProcess;
  std::optional<std::uint64_t> running = probe(owner.pid);
  if (!running) return OwnerState::kGone;
  // Zero stands for an unknown start time, and then a running id alone counts as alive. A recorded
  // 5000 against a running 7000 means the id was reused.
  if (owner.start_time != 0 && *running != 0 && *running != owner.start_time)
    return OwnerState::kGone;
  return OwnerState::kAlive;
}

}  // namespace toburi::recovery

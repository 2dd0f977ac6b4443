// The fault seam's counters, shared by the threads that write files.
#include "platform/io_faults.h"

#include <cerrno>
#include <mutex>

namespace toburi::io_faults {
namespace {

// Counts calls by kind and picks out the one that Arm chose to fail. Arm, Reset, Count and
// ShouldFail each hold the one mutex throughout, so threads share a single numbering.
struct State {
  int counts[kCallKinds] = {};
  int fail_kind = -1;
  int fail_at = 0;
  int error = 0;
};

State &Current() {
  static State state;
  return state;
}

std::mutex &Guard() {
  static std::mutex guard;
  return guard;
}

}  // namespace

void Arm(Call call, int n, int error) {
  std::lock_guard<std::mutex> lock(Guard());
  Current() = State{};
  Current().fail_kind = static_cast<int>(call);
  Current().fail_at = n;
  Current().error = error;
}

void Reset() {
  std::lock_guard<std::mutex> lock(Guard());
  Current() = State{};
}

int Count(Call call) {
  std::lock_guard<std::mutex> lock(Guard());
  return Current().counts[static_cast<int>(call)];
}

bool ShouldFail(Call call) {
  std::lock_guard<std::mutex> lock(Guard());
  State &s = Current();
  const int kind = static_cast<int>(call);
  // Counting comes first, so calls that succeed count too. After Arm(Call::kWrite, 2, ENOSPC) the
  // second write fails and the third goes through.
  if (++s.counts[kind] != s.fail_at || kind != s.fail_kind) return false;
  errno = s.error;
  return true;
}

}  // namespace toburi::io_faults

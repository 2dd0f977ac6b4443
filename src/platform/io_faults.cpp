// The fault seam's counters. The program writes files from one thread only.
#include "platform/io_faults.h"

#include <cerrno>

namespace toburi::io_faults {
namespace {

// Keeps one process-wide set of call counts and at most one armed fault, which ShouldFail checks
// as it counts. Arm and Reset start from a fresh state, where kind -1 matches no call.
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

}  // namespace

void Arm(Call call, int n, int error) {
  Current() = State{};
  Current().fail_kind = static_cast<int>(call);
  Current().fail_at = n;
  Current().error = error;
}

void Reset() {
  Current() = State{};
}

int Count(Call call) {
  return Current().counts[static_cast<int>(call)];
}

bool ShouldFail(Call call) {
  State &s = Current();
  const int kind = static_cast<int>(call);
  // Counting comes first, so calls of other kinds are counted too. Equality makes the fault strike
  // once: armed for the second write, the first and third pass.
  if (++s.counts[kind] != s.fail_at || kind != s.fail_kind) return false;
  errno = s.error;
  return true;
}

}  // namespace toburi::io_faults

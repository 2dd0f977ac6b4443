// A seam for tests in the file layer: each kind of system call that writes files is counted,
// and one chosen call can be made to fail with a chosen error, as a full disk, a refused link
// or a failed rename would.
#pragma once

namespace toburi::io_faults {

enum class Call { kOpen, kWrite, kFlush, kClose, kLink, kRename };
inline constexpr int kCallKinds = 6;

// Restarts the counts; the n-th call of kind call (counted from 1) will fail with error.
void Arm(Call call, int n, int error);
// Restarts the counts with no call failing.
void Reset();
// Calls of kind call made since the last Arm or Reset.
int Count(Call call);

// Called by the file layer before each call: true, with errno set, when this one must fail.
bool ShouldFail(Call call);

// Arms a fault for one scope and clears it afterwards.
class ScopedFault {
 public:
  ScopedFault(Call call, int n, int error) { Arm(call, n, error); }
  ScopedFault(const ScopedFault &) = delete;
  ScopedFault &operator=(const ScopedFault &) = delete;
  ~ScopedFault() { Reset(); }
};

}  // namespace toburi::io_faults

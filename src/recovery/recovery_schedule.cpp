// The recovery copy's timing.
#include "recovery/recovery_schedule.h"

#include <algorithm>

namespace toburi::recovery {

// Holds up to two deadlines, one from changes not yet copied and one from a failed write, and the
// earlier one counts.
void RecoverySchedule::Changed(Millis now) {
  if (!first_) first_ = now;
  last_ = now;
}

void RecoverySchedule::Cleared() {
  first_.reset();
  retry_.reset();
}

void RecoverySchedule::Failed(Millis now) {
  retry_ = now + timing_.retry;
}

std::optional<Millis> RecoverySchedule::Due() const {
  std::optional<Millis> due = retry_;
  if (first_) {
    // With the default timing, changes at 0 and 9500 give the earlier of 10500 and 10000, so
    // 10000.
    Millis changes = std::min(last_ + timing_.pause, *first_ + timing_.longest);
    due = due ? std::min(*due, changes) : changes;
  }
  return due;
}

bool RecoverySchedule::Take(Millis now) {
  std::optional<Millis> due = Due();
  if (!due || now < *due) return false;
  first_.reset();
  retry_.reset();
  return true;
}

}  // namespace toburi::recovery

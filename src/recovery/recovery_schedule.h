// When the recovery copy is taken: once the user pauses (about a second with no change), and
// at least every ten seconds while changes go on.
#pragma once

#include <cstdint>
#include <optional>

namespace toburi::recovery {

using Millis = std::int64_t;  // on a steady clock

struct RecoveryTiming {
  Millis pause = 1000;     // no change for this long: the copy is taken
  Millis longest = 10000;  // changes going on: a copy at least this often
  Millis retry = 10000;    // after a failed write with no change since
};

class RecoverySchedule {
 public:
  explicit RecoverySchedule(RecoveryTiming timing = {}) : timing_(timing) {}

  // A change that the next copy will show.
  void Changed(Millis now);
  // Nothing unsaved is left (a save, a new document, a load): no copy is due.
  void Cleared();
  // The copy taken last could not be written; another is due later even with no change.
  void Failed(Millis now);

  // When the next copy is due; nothing when none is.
  std::optional<Millis> Due() const;
  // True when a copy is due at now, which then counts as taken: a change after now makes the
  // next one due.
  bool Take(Millis now);

  const RecoveryTiming &timing() const { return timing_; }

 private:
  RecoveryTiming timing_;
  std::optional<Millis> first_;  // the first change not in a copy yet
  Millis last_ = 0;              // the last change, while first_ is set
  std::optional<Millis> retry_;
};

}  // namespace toburi::recovery

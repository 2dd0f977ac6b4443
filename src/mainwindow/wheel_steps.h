// Mouse-wheel turns counted in whole steps. A mouse sends one 120-unit step per notch; a
// touchpad sends many small ones. Lines are counted per 120 units of turn, whatever the
// number of events, so neither device scrolls wildly nor is ignored.
#pragma once

namespace toburi {

// Units of angle delta in one wheel step.
inline constexpr int kWheelStepUnits = 120;

class WheelSteps {
 public:
  // Adds the angle delta of one event (positive: turned away from the user) and returns the
  // whole steps completed by it: positive scrolls up, negative down, 0 for none yet. A turn
  // in the other direction starts afresh, so a leftover of the one never delays the other.
  int Add(int delta);
  void Reset() { pending_ = 0; }

 private:
  int pending_ = 0;
};

}  // namespace toburi

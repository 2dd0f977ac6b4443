// Counting wheel steps.
#include "mainwindow/wheel_steps.h"

namespace toburi {

int WheelSteps::Add(int delta) {
  if ((delta > 0 && pending_ < 0) || (delta < 0 && pending_ > 0)) pending_ = 0;
  pending_ += delta;
  // Truncation toward zero leaves the remainder with the sign of the turn.
  int steps = pending_ / kWheelStepUnits;
  pending_ -= steps * kWheelStepUnits;
  return steps;
}

}  // namespace toburi

// Window geometry made usable.
#include "mainwindow/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace toburi {
namespace {

// One axis: a length within [minimum, span] and a start that keeps [start, start + length)
// within [origin, origin + span).
void FitAxis(int &start, int &length, int origin, int span, int minimum) {
  span = std::max(span, 1);
  length = std::clamp(length, std::min(minimum, span), span);
  std::int64_t end = static_cast<std::int64_t>(origin) + span;
  std::int64_t s = std::clamp<std::int64_t>(start, origin, end - length);
  start = static_cast<int>(s);
}

}  // namespace

WindowGeometry FitOnScreen(const WindowGeometry &stored, const WindowGeometry &screen) {
  WindowGeometry g = stored;
  FitAxis(g.left, g.width, screen.left, screen.width, kMinWindowWidth);
  FitAxis(g.top, g.height, screen.top, screen.height, kMinWindowHeight);
  return g;
}

}  // namespace toburi

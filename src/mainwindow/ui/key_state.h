// Whether Caps Lock and Num Lock are on, read from the X server where there is one; shown as
// off elsewhere (offscreen, Wayland without X).
#pragma once

#include <memory>

namespace toburi {

class KeyState {
 public:
  KeyState();
  ~KeyState();
  KeyState(const KeyState &) = delete;
  KeyState &operator=(const KeyState &) = delete;

  struct Locks {
    bool caps = false;
    bool num = false;
  };
  // Asks the X server at most every few tenths of a second; in between the last answer stands.
  Locks Read();

 private:
  struct X11;
  std::unique_ptr<X11> x11_;
  Locks last_;
  long long last_read_ms_ = -1;
};

}  // namespace toburi

// Defaults that are computed rather than fixed: the window's geometry from the screen and the
// last folder from the program's place.
#pragma once

#include <string>
#include <string_view>

#include "platform/path_rules.h"

namespace toburi::settings {

struct WindowGeometry {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// One tenth of the screen from the top-left corner, eight tenths of it in size, in integer
// steps: a 1024 x 768 screen gives 816 x 608 at (102, 76).
constexpr WindowGeometry DefaultWindowGeometry(int screen_width, int screen_height) {
  return {screen_width / 10, screen_height / 10, screen_width / 10 * 8, screen_height / 10 * 8};
}

// [Path] "LastOpened" by default: the program's folder with its trailing "/".
inline std::string DefaultLastOpened(std::string_view program_path) {
  return std::string(path::Directory(program_path));
}

}  // namespace toburi::settings

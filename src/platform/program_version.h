// The program's version, the build's own (the project version the build is configured with).
#pragma once

#include <string_view>

namespace toburi {

// "1.2.1": what the version window, --version and the package show.
std::string_view ProgramVersion();

}  // namespace toburi

// The version comes from the build configuration, so the program, its package and its
// --version never disagree.
#include "platform/program_version.h"

namespace toburi {

std::string_view ProgramVersion() {
  return TOBURI_VERSION;
}

}  // namespace toburi

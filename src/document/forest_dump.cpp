// The readable text of a forest.
#include "document/forest_dump.h"

namespace toburi {

std::string DumpForest(const Forest &forest) {
  std::string all;
  DumpForestTo(forest, [&](std::string_view part) { all += part; });
  return all;
}

}  // namespace toburi

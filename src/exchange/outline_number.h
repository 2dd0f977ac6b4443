// Outline numbers of the main document's items: 2, 2.1, 2.1.3.
#pragma once

#include <string>

#include "document/item.h"

namespace toburi {

// Positions among siblings counted from 1, joined by "."; empty for a root item (the main
// title). Defined for the main title's subtree.
std::string OutlineNumber(const Item *item);

}  // namespace toburi

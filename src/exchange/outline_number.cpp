// Outline numbers.
#include "exchange/outline_number.h"

#include <vector>

namespace toburi {

// Collects row + 1 from the item upward, stopping below the root, then joins in reverse: rows 1,
// 0, 2 from the top give "2.1.3".
std::string OutlineNumber(const Item *item) {
  std::vector<int> positions;
  for (const Item *p = item; p && !p->IsRoot(); p = p->parent())
    positions.push_back(p->row() + 1);
  std::string number;
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    if (!number.empty()) number += '.';
    number += std::to_string(*it);
  }
  return number;
}

}  // namespace toburi

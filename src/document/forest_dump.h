// A readable text of the whole forest, in UTF-8: what `toburi-cli dump` prints and what tests
// compare against.
//
// One line per item in absolute-index order, "<absolute index> <level> <title>", then one
// line per body line, "  |" and the line; the last line is "items: N". Text is escaped as
// cp932::EscapeForDump does.
#pragma once

#include <string>

#include "document/forest.h"

namespace toburi {

std::string DumpForest(const Forest &forest);

// The same, written piece by piece (for forests too large to hold twice).
template <class Out>
void DumpForestTo(const Forest &forest, Out &&out);

}  // namespace toburi

#include "document/forest_dump_impl.h"

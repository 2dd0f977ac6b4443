// What the find and replace windows share for the whole run, owned by the main window: the
// results of the last search and the histories of the search and replacement fields.
#pragma once

#include "search/find_results.h"
#include "search/text_history.h"

namespace toburi {

struct SearchSession {
  explicit SearchSession(Forest &forest) : results(forest) {}  // forest not owned

  FindResults results;          // FindResults
  TextHistory find_history;     // [FindRireki], shared by both windows' search fields
  TextHistory replace_history;  // [ReplaceRireki]
};

}  // namespace toburi

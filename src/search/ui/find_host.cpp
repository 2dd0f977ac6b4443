// The find windows' defaults for their host.
#include "search/ui/find_host.h"

#include "platform/ui/help_window.h"

namespace toburi {

void FindHost::ShowHelp(int context) {
  toburi::ShowHelp(context);
}

}  // namespace toburi

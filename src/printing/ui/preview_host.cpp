// The preview's default help: the program's help window.
#include "printing/ui/preview_host.h"

#include "platform/ui/help_window.h"

namespace toburi {

void PreviewHost::ShowHelp(int context) {
  toburi::ShowHelp(context);
}

}  // namespace toburi

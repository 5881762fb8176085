/*
 * The tray decides first; asking needs both listening and a loaded page.
 */
#include "desktop/close_rule.h"

namespace pellomar {

CloseAction closeAction(bool trayHost, bool listening, bool pageLoaded) {
  if (trayHost) return CloseAction::hide;
  return listening && pageLoaded ? CloseAction::ask : CloseAction::quit;
}

}  // namespace pellomar

// What closing the window does. With a tray item to come back from, it only hides the window;
// without one (no status-notifier host on the session bus), a hidden window would leave nothing
// that shows pellomar still runs, so closing quits, after asking while listening.
#pragma once

namespace pellomar {

enum class CloseAction {
  hide,  // the tray item stays
  quit,
  ask,  // the page asks "Quit pellomar?" and answers with "quit"
};

// `pageLoaded`: a page that is not there cannot ask, and the window would never close.
CloseAction closeAction(bool trayHost, bool listening, bool pageLoaded);

}  // namespace pellomar

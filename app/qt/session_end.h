// The session ending under the program: a signal (SIGTERM at log-out and shutdown, SIGHUP from a
// closed terminal, SIGINT), the session manager asking to save, the display connection breaking.
#pragma once

// Sets up all three for the running application; called once, before the main window opens.
// A signal ends the program as a close does: the settings saved, the event loop left, exit 0;
// while the error box is open, at once, the settings stored as last known.
// The session manager's commit of data saves the settings. A broken display connection (the X
// server or the Wayland compositor gone, after which the toolkit ends the process) stores the
// settings as last known first.
void HandleSessionEnd();

// Asking the print server whether it answers at all, within a bound, before the print dialog
// talks to it.
#pragma once

// True when the print server that the print system's clients use takes the connection but does
// not answer one short request within milliseconds. A server that is absent or refuses is not
// silent: the print system learns that at once itself.
bool PrintServerSilent(int milliseconds);

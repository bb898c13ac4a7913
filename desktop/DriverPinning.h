#pragma once

// Sanitizer builds: loads the software GL drivers so they are never unloaded,
// which keeps leak reports pointing at real code (a report from an unloaded
// driver can be neither symbolised nor suppressed). Elsewhere does nothing.
// Call before the first window is made.
void pinGraphicsDrivers();

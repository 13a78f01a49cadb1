#pragma once
// What differs between systems about processes and signals, kept in this one place.

#include <QtGlobal>

namespace korva {

// The process `pid` of this machine still runs (a number the system may since have given to
// another process counts as running).
bool processIsRunning(qint64 pid);

// From here on (and not before) a request to end the program (Ctrl+C, SIGTERM from a shutdown, a service manager
// or `timeout`, a closed terminal; Ctrl+C or Ctrl+Break on a Windows console) only raises a flag
// that the program polls, so that it ends the way "Cancelar" does. Call it after the embedded
// database engine is loaded: the engine puts its own handlers in place when it starts and would
// otherwise close every connection under the run. A write to a closed pipe (`korva ... | head`)
// becomes a write error instead of ending the program silently.
void catchTerminationRequests();
// The default behaviour again; the flag stays as it is.
void releaseTerminationRequests();
bool terminationRequested();

}  // namespace korva

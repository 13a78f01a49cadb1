#include "core/OsProcess.h"

#include <atomic>
#include <csignal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <signal.h>
#endif

namespace korva {

namespace {

std::atomic<bool> requested{false};

extern "C" void onTerminationSignal(int) { requested = true; }

// The signals that ask a program to end; SIGTERM exists on Windows only as a name.
const int kTerminationSignals[] = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
#ifdef SIGBREAK
    SIGBREAK,
#endif
};

}  // namespace

bool processIsRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // EPERM: the process exists and belongs to someone else.
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

void catchTerminationRequests()
{
    requested = false;
    for (const int signal : kTerminationSignals)
        std::signal(signal, onTerminationSignal);
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

void releaseTerminationRequests()
{
    for (const int signal : kTerminationSignals)
        std::signal(signal, SIG_DFL);
}

bool terminationRequested() { return requested; }

}  // namespace korva

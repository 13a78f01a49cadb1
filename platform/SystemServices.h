#pragma once
// What the program needs from the operating system where Windows and the POSIX systems differ.
// Each system has its own implementation file, chosen by the build; the rest of the code calls
// these functions and holds no system test of its own.

#include <QByteArray>
#include <QtGlobal>
#include <QString>

namespace korva::platform {

// --- Shared libraries (the Firebird client is loaded at run time)

// The client library's file name for the system's standard search: "fbclient.dll" on Windows,
// "libfbclient.so.2" elsewhere.
QString clientLibraryName();

// Loads `library`, a bare file name (the system's standard search) or a path; a library given by
// its path finds the libraries it needs in its own folder first. Returns null, with the system's
// reason in `failure`, when it cannot be loaded. A loaded library is never unloaded.
void* loadLibrary(const QString& library, QString& failure);
// The entry point `name` of a loaded library; null, with the reason in `failure`, when absent.
void* librarySymbol(void* library, const char* name, QString& failure);
// The file the loader took for `library`, as an absolute path.
QString libraryFile(void* library);

// The folder of the Firebird server installation recorded by its setup program (on Windows the
// registry's default instance); empty when the system records none.
QString registeredFirebirdFolder();

// Whether a database path of this machine is opened with the embedded engine alone, in a mode
// the program configures itself (true), or through the client's own providers, which reach a
// Firebird server of this machine first and the embedded engine only without one (false).
bool localDatabasesUseOwnEngine();

// --- Programs

// What this system appends to a program's name: ".exe" on Windows, nothing elsewhere.
QString executableSuffix();

// The process `pid` of this machine still runs (a number the system may since have given to
// another process counts as running).
bool processIsRunning(qint64 pid);

// --- Requests to end the program

// A request to end the program (Ctrl+C; on POSIX systems SIGTERM from a shutdown, a service
// manager or `timeout`, and a closed terminal; on a Windows console Ctrl+Break and closing it) is
// held while the embedded database engine starts: the engine puts its own handlers in place then,
// which would close every connection under the run or shut the engine down while the program
// ends. Call holdTerminationRequests() before any thread is started (threads inherit it), and
// catchTerminationRequests() once the engine has started: from then on a request, a held one
// included, only raises a flag that the program polls, so that it ends the way "Cancelar" does.
// A write to a closed pipe (`korva ... | head`) becomes a write error instead of ending the
// program silently.
void holdTerminationRequests();
void catchTerminationRequests();
// The system's default behaviour again, nothing held; the flag stays as it is.
void releaseTerminationRequests();
bool terminationRequested();

// --- Console

enum class Stream { Out, Err };

// Whether the stream is shown to a person (a terminal or console) rather than redirected.
bool isInteractive(Stream stream);
// Writes `text` as it is: to a console in the console's own terms, redirected as UTF-8 bytes,
// line feeds unchanged, so that redirected output is the same on every system.
void write(Stream stream, const QString& text);

// --- Printing

// The Qt platform plugin for a program that prints reports without showing a window.
QByteArray printingPlatform();

}  // namespace korva::platform

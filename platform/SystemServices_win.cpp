// The Windows side of the system services.

#include "platform/SystemServices.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <string>
#include <windows.h>

namespace korva::platform {
namespace {

const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

QString lastSystemError()
{
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString message = QString::fromWCharArray(text, int(length)).trimmed();
    LocalFree(text);
    return QStringLiteral("%1 (erro %2)").arg(message).arg(code);
}

HANDLE handleOf(Stream stream)
{
    return GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

std::atomic<bool> endRequested{false};

// Ctrl+C, Ctrl+Break and closing the console; the program ends by itself once the run has stopped.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    endRequested = true;
    return TRUE;
}

}  // namespace

QString clientLibraryName()
{
    return QStringLiteral("fbclient.dll");
}

void* loadLibrary(const QString& library, QString& failure)
{
    // A client in another folder (the Firebird installation) needs the runtime libraries that sit
    // beside it; the altered search looks there first. It only applies to a full path.
    const QString native = QDir::toNativeSeparators(library);
    const DWORD flags = QDir::isAbsolutePath(library) ? LOAD_WITH_ALTERED_SEARCH_PATH : 0;
    HMODULE module = LoadLibraryExW(wide(native), nullptr, flags);
    if (!module)
        failure = lastSystemError();
    return reinterpret_cast<void*>(module);
}

void* librarySymbol(void* library, const char* name, QString& failure)
{
    FARPROC symbol = GetProcAddress(static_cast<HMODULE>(library), name);
    if (!symbol)
        failure = lastSystemError();
    return reinterpret_cast<void*>(symbol);
}

QString libraryFile(void* library)
{
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(library), path, DWORD(std::size(path)));
    return length == 0 ? QString() : QDir::fromNativeSeparators(QString::fromWCharArray(path, int(length)));
}

QString registeredFirebirdFolder()
{
    const wchar_t* key = L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances";
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"DefaultInstance", RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS ||
        size < sizeof(wchar_t))
        return {};
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"DefaultInstance", RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
        ERROR_SUCCESS)
        return {};
    value.resize(wcsnlen(value.c_str(), value.size()));
    return QString::fromStdWString(value);
}

bool localDatabasesUseOwnEngine()
{
    // A clerk's machine usually runs the suite's Firebird server, which holds the database
    // exclusively: the client's providers reach it through the local protocol, and its own
    // configuration (beside the client library) keeps what that protocol needs.
    return false;
}

QString executableSuffix()
{
    return QStringLiteral(".exe");
}

bool isInteractive(Stream stream)
{
    return isConsole(handleOf(stream));
}

void write(Stream stream, const QString& text)
{
    const HANDLE handle = handleOf(stream);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return;
    std::fflush(stream == Stream::Out ? stdout : stderr);
    DWORD written = 0;
    if (isConsole(handle)) {
        // The console shows UTF-16 whatever its code page, so every character appears as it is.
        // Older consoles refuse very long writes: a piece at a time, never splitting a pair.
        constexpr qsizetype piece = 8192;
        for (qsizetype start = 0; start < text.size();) {
            qsizetype length = std::min(piece, text.size() - start);
            if (start + length < text.size() && text[start + length - 1].isHighSurrogate())
                --length;
            WriteConsoleW(handle, wide(text) + start, DWORD(length), &written, nullptr);
            start += length;
        }
        return;
    }
    const QByteArray bytes = text.toUtf8();
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

QByteArray printingPlatform()
{
    // The offscreen platform has no fonts on Windows; the native one prints without a window.
    return QByteArrayLiteral("windows");
}

bool processIsRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;  // it exists and belongs to someone else
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

void holdTerminationRequests()
{
    // Nothing to hold: the engine takes no console event for itself.
}

void catchTerminationRequests()
{
    endRequested = false;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void releaseTerminationRequests()
{
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

bool terminationRequested()
{
    return endRequested;
}

}  // namespace korva::platform

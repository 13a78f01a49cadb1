// The POSIX side of the system services.

#include "platform/SystemServices.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace korva::platform {
namespace {

QString lastLoaderError()
{
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}

std::FILE* fileOf(Stream stream)
{
    return stream == Stream::Out ? stdout : stderr;
}

std::atomic<bool> endRequested{false};

extern "C" void onTerminationSignal(int) { endRequested = true; }

const int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kTerminationSignals)
        sigaddset(&set, signal);
    return set;
}

}  // namespace

QString clientLibraryName()
{
    return QStringLiteral("libfbclient.so.2");
}

void* loadLibrary(const QString& library, QString& failure)
{
    void* module = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        failure = lastLoaderError();
    return module;
}

void* librarySymbol(void* library, const char* name, QString& failure)
{
    void* symbol = dlsym(library, name);
    if (!symbol)
        failure = lastLoaderError();
    return symbol;
}

QString libraryFile(void* library)
{
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    return QFileInfo(QFile::decodeName(map->l_name)).canonicalFilePath();
}

QString registeredFirebirdFolder()
{
    return {};  // packages install the client where the loader's standard search finds it
}

bool localDatabasesUseOwnEngine()
{
    return true;
}

QString executableSuffix()
{
    return QString();
}

bool processIsRunning(qint64 pid)
{
    // EPERM: the process exists and belongs to someone else.
    return pid > 0 && (kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

void holdTerminationRequests()
{
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void catchTerminationRequests()
{
    endRequested = false;
    for (const int signal : kTerminationSignals)
        std::signal(signal, onTerminationSignal);
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void releaseTerminationRequests()
{
    for (const int signal : kTerminationSignals)
        std::signal(signal, SIG_DFL);
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool terminationRequested() { return endRequested; }

bool isInteractive(Stream stream)
{
    return isatty(fileno(fileOf(stream))) != 0;
}

void write(Stream stream, const QString& text)
{
    std::FILE* file = fileOf(stream);
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file);
    std::fflush(file);
}

QByteArray printingPlatform()
{
    // Needs no display, and its font database is the system's own (fontconfig).
    return QByteArrayLiteral("offscreen");
}

}  // namespace korva::platform

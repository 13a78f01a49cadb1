#include "database/FirebirdClient.h"

#include "database/Connection.h"
#include "database/EngineRoot.h"

#include <firebird/Interface.h>

#include <map>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>
#endif

namespace korva::db {

QString defaultClientLibrary()
{
#ifdef _WIN32
    return QStringLiteral("fbclient.dll");
#else
    return QStringLiteral("libfbclient.so.2");
#endif
}

namespace firebird {
namespace {

using MasterEntry = Firebird::IMaster* (*)();

constexpr const char* masterEntryName = "fb_get_master_interface";

#ifdef _WIN32
QString lastSystemError()
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString message = QString::fromWCharArray(text, int(length)).trimmed();
    LocalFree(text);
    return message;
}

MasterEntry loadEntry(const QString& library, QString& failure)
{
    HMODULE module = LoadLibraryW(reinterpret_cast<const wchar_t*>(library.utf16()));
    if (!module) {
        failure = lastSystemError();
        return nullptr;
    }
    auto entry = reinterpret_cast<MasterEntry>(GetProcAddress(module, masterEntryName));
    if (!entry)
        failure = lastSystemError();
    return entry;
}
#else
QString lastLoaderError()
{
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}

// The file the loader found for `module`, links resolved.
QString loadedFile(void* module)
{
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    return QFileInfo(QFile::decodeName(map->l_name)).canonicalFilePath();
}

MasterEntry loadEntry(const QString& library, QString& failure)
{
    void* module = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        failure = lastLoaderError();
        return nullptr;
    }
    auto entry = reinterpret_cast<MasterEntry>(dlsym(module, masterEntryName));
    if (!entry) {
        failure = lastLoaderError();
        return nullptr;
    }
    // Before the library's first use, which starts the engine with the configuration it finds.
    static std::once_flag prepared;
    std::call_once(prepared, [&] { prepareEngineRoot(loadedFile(module)); });
    return entry;
}
#endif

}  // namespace

Firebird::IMaster* masterInterface(const QString& library)
{
    static std::mutex mutex;
    static std::map<QString, Firebird::IMaster*> loaded;

    const std::lock_guard lock(mutex);
    if (const auto found = loaded.find(library); found != loaded.end())
        return found->second;

    QString failure;
    MasterEntry entry = loadEntry(library, failure);
    if (!entry) {
        throw ClientLibraryError(
            QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird: %1 (%2)").arg(library, failure));
    }
    Firebird::IMaster* master = entry();
    if (!master) {
        throw ClientLibraryError(
            QStringLiteral("A biblioteca cliente do Firebird não forneceu sua interface principal: %1").arg(library));
    }
    loaded.emplace(library, master);
    return master;
}

}  // namespace firebird
}  // namespace korva::db

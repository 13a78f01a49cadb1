#include "database/FirebirdClient.h"

#include "database/ClientLibrarySearch.h"
#include "database/Connection.h"
#include "database/EngineRoot.h"
#include "platform/SystemServices.h"

#include <firebird/Interface.h>

#include <map>
#include <mutex>

namespace korva::db {

QString defaultClientLibrary()
{
    return platform::clientLibraryName();
}

namespace firebird {
namespace {

using MasterEntry = Firebird::IMaster* (*)();

constexpr const char* masterEntryName = "fb_get_master_interface";

MasterEntry loadEntry(const QString& library, QString& failure)
{
    void* module = platform::loadLibrary(library, failure);
    if (!module)
        return nullptr;
    auto entry = reinterpret_cast<MasterEntry>(platform::librarySymbol(module, masterEntryName, failure));
    if (!entry)
        return nullptr;
    // Before the library's first use, which starts the engine with the configuration it finds.
    static std::once_flag prepared;
    if (platform::localDatabasesUseOwnEngine())
        std::call_once(prepared, [&] { prepareEngineRoot(platform::libraryFile(module)); });
    return entry;
}

// The library's master interface, loaded once per name; null, with the reason in `failure`, when
// the library cannot be loaded or is no Firebird client.
Firebird::IMaster* loadedMaster(const QString& library, QString& failure)
{
    static std::mutex mutex;
    static std::map<QString, Firebird::IMaster*> loaded;

    const std::lock_guard lock(mutex);
    if (const auto found = loaded.find(library); found != loaded.end())
        return found->second;
    MasterEntry entry = loadEntry(library, failure);
    if (!entry)
        return nullptr;
    Firebird::IMaster* master = entry();
    if (!master) {
        failure = QStringLiteral("a biblioteca não forneceu a interface principal do Firebird");
        return nullptr;
    }
    loaded.emplace(library, master);
    return master;
}

QString loadFailureText(const QString& library, const QString& failure)
{
    return QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird: %1 (%2)").arg(library, failure);
}

}  // namespace

Firebird::IMaster* masterInterface(const QString& library)
{
    QString failure;
    Firebird::IMaster* master = loadedMaster(library, failure);
    if (!master)
        throw ClientLibraryError(loadFailureText(library, failure));
    return master;
}

}  // namespace firebird

QString firstLoadableClientLibrary(const QStringList& candidates)
{
    QList<FailedLoad> tried;
    for (const QString& library : candidates) {
        QString failure;
        if (firebird::loadedMaster(library, failure))
            return library;
        tried.append({library, failure});
    }
    if (tried.size() == 1)
        throw ClientLibraryError(firebird::loadFailureText(tried.first().library, tried.first().reason));
    throw ClientLibraryError(clientLibraryMissingText(defaultClientLibrary(), tried));
}

}  // namespace korva::db

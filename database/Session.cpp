#include "database/Session.h"

#include "database/ClientLibrarySearch.h"
#include "database/ProfileIni.h"
#include "platform/SystemServices.h"

#include <QCoreApplication>
#include <QDir>

namespace korva {
namespace {

const QString iniSection = QStringLiteral("NUVEO");
// The suite's own default, a Windows folder; on other systems it is not an absolute path and
// the working folder is then left uncreated rather than made inside the current folder.
const QString defaultServerFolder = QStringLiteral("C:\\NUVEO_8\\");
// Fixed name that does not follow the fiscal year.
const QString workingFolderName = QStringLiteral("KORVA2014");

// Creates the working folder when missing: one level only, and a failure changes nothing.
void createWorkingFolder(const QString& folder)
{
    if (!QDir::isAbsolutePath(folder))
        return;
    QDir().mkdir(folder);
}

// The folder NUVEO.INI is read from (KORVA_DIR), then the executable's own.
QStringList programFolders(const Installation& installation)
{
    QStringList folders{QDir::toNativeSeparators(installation.programDir())};
    if (QCoreApplication::instance())
        folders << QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    return folders;
}

db::ConnectionSettings settingsFor(const Session::ConnectTarget& target)
{
    db::ConnectionSettings settings;
    settings.clientLibrary = db::firstLoadableClientLibrary(target.clientLibraries);
    settings.database = target.database;
    settings.embedded = target.embedded && platform::localDatabasesUseOwnEngine();
    return settings;
}

}  // namespace

Session::Session(Installation installation) : installation_(std::move(installation)) {}

const Installation& Session::installation() const
{
    return installation_;
}

Session::ConnectTarget Session::resolveTarget() const
{
    const ProfileIni ini(installation_.nuveoIniPath());
    const QString year = ini.readString(iniSection, QStringLiteral("Ano"));
    const QString library = ini.readString(iniSection, QStringLiteral("DLL"));
    const QString serverFolder = ini.readString(iniSection, QStringLiteral("Diretorio_Servidor"), defaultServerFolder);

    ConnectTarget target;
    target.workingFolder = serverFolder + workingFolderName + installation_.separator();
    target.clientLibraries = db::clientLibraryCandidates(
        {library, programFolders(installation_), platform::registeredFirebirdFolder(), db::defaultClientLibrary()});
    target.database = installation_.CaminhoDB(QStringLiteral("B")) + QStringLiteral("NUVEO") + year + QStringLiteral(".FDB");
    target.embedded = ini.readString(iniSection, QStringLiteral("Servidor")).isEmpty();
    return target;
}

db::ConnectionSettings Session::connectionSettings() const
{
    return settingsFor(resolveTarget());
}

db::Connection& Session::connection()
{
    if (!connection_) {
        const ConnectTarget target = resolveTarget();
        createWorkingFolder(target.workingFolder);
        const db::ConnectionSettings settings = settingsFor(target);
        connection_ = db::Connection::open(settings);
        clientLibrary_ = settings.clientLibrary;
    }
    return *connection_;
}

QString Session::clientLibrary() const
{
    return connection_ ? clientLibrary_ : QString();
}

void Session::disconnect()
{
    connection_.reset();
}

bool Session::isConnected() const
{
    return connection_ != nullptr;
}

}  // namespace korva

#include "database/Session.h"

#include "database/ProfileIni.h"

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
    target.clientLibrary = library.trimmed().isEmpty() ? db::defaultClientLibrary() : library;
    target.database = installation_.CaminhoDB(QStringLiteral("B")) + QStringLiteral("NUVEO") + year + QStringLiteral(".FDB");
    target.embedded = ini.readString(iniSection, QStringLiteral("Servidor")).isEmpty();
    return target;
}

db::Connection& Session::connection()
{
    if (!connection_) {
        const ConnectTarget target = resolveTarget();
        createWorkingFolder(target.workingFolder);
        db::ConnectionSettings settings;
        settings.clientLibrary = target.clientLibrary;
        settings.database = target.database;
        settings.embedded = target.embedded;
        connection_ = db::Connection::open(settings);
    }
    return *connection_;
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

#include "database/EngineRoot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace korva::db::firebird {
namespace {

bool holdsEngine(const QString& root)
{
    const QDir plugins(root + QStringLiteral("/plugins"));
    return !plugins.entryList({QStringLiteral("*Engine12*"), QStringLiteral("*engine12*")}, QDir::Files).isEmpty() &&
           QFileInfo(root + QStringLiteral("/intl")).isDir();
}

QString pluginsConfiguration(const QString& installedRoot)
{
    QString text;
    const QDir plugins(installedRoot + QStringLiteral("/plugins"));
    for (const QFileInfo& module : plugins.entryInfoList(QDir::Files, QDir::Name)) {
        QString name = module.completeBaseName();
        if (name.startsWith(QLatin1String("lib")))
            name.remove(0, 3);
        text += QStringLiteral("Plugin = %1 {\n\tModule = %2\n}\n").arg(name, module.absoluteFilePath());
    }
    return text;
}

// Writes `bytes` unless the file already holds exactly them.
bool writeIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() && current.readAll() == bytes)
        return true;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool copyIfChanged(const QString& from, const QString& to)
{
    QFile source(from);
    return source.open(QIODevice::ReadOnly) && writeIfChanged(to, source.readAll());
}

// What the engine needs of a root before it can open a database with our character sets.
bool holdsConfiguration(const QString& root)
{
    return QFileInfo(root + QStringLiteral("/firebird.conf")).isFile() &&
           QFileInfo(root + QStringLiteral("/intl/fbintl.conf")).isFile();
}

// Where the program's root may be written: the user's cache folder, else the temporary folder,
// which every user can write. Without a home folder ($HOME unset: "/") there is no user's cache.
QStringList rootBases()
{
    QStringList bases;
    const QString cache = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    if (QDir::isAbsolutePath(cache) && QDir::cleanPath(QDir::homePath()) != QDir::rootPath())
        bases << cache;
    bases << QDir::cleanPath(QDir::tempPath());
    return bases;
}

QString& recordedProblem()
{
    static QString problem;
    return problem;
}

QString chosenRootText(const QString& root)
{
    return QStringLiteral("A variável de ambiente FIREBIRD indica a pasta %1, que não tem a configuração do Firebird "
                          "(firebird.conf e intl/fbintl.conf): o banco de dados não pode ser aberto com ela. Corrija a "
                          "variável FIREBIRD ou remova-a para que o programa use a sua própria configuração.")
        .arg(QDir::toNativeSeparators(root));
}

QString noRootText(const QStringList& tried)
{
    return QStringLiteral("O programa não conseguiu gravar a configuração do Firebird em nenhuma destas pastas: %1. "
                          "Verifique a permissão de gravação na pasta de cache do usuário (variáveis XDG_CACHE_HOME e "
                          "HOME) ou na pasta temporária (variável TMPDIR).")
        .arg(tried.join(QStringLiteral(", ")));
}

}  // namespace

QString installedEngineRoot(const QString& libraryFile)
{
    const QDir folder = QFileInfo(libraryFile).absoluteDir();
    QStringList candidates;
    const QDir versions(folder.filePath(QStringLiteral("firebird")));
    for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        candidates << versions.filePath(version);
    candidates << QDir::cleanPath(folder.filePath(QStringLiteral(".."))) << folder.path();
    for (const QString& root : candidates) {
        if (holdsEngine(root))
            return root;
    }
    return {};
}

QString engineConfiguration()
{
    // SuperClassic: several processes may open one database file. Its default page cache (256
    // pages per attachment) is Super's 2048 again, so a run reads no more from disk than before.
    // No external functions: the packaged configuration allows none either.
    // With a server, the client asks for as many rows per round trip as fit in four buffers:
    // the largest buffer makes four times fewer trips over a slow network.
    return QStringLiteral("ServerMode = SuperClassic\n"
                          "DefaultDbCachePages = 2048\n"
                          "UdfAccess = None\n"
                          "TcpRemoteBufferSize = 32767\n");
}

bool installEngineRoot(const EngineRootPlan& plan)
{
    const QString intl = plan.ownRoot + QStringLiteral("/intl");
    if (!QDir().mkpath(intl))
        return false;
    if (!writeIfChanged(plan.ownRoot + QStringLiteral("/firebird.conf"), engineConfiguration().toUtf8()) ||
        !writeIfChanged(plan.ownRoot + QStringLiteral("/plugins.conf"), pluginsConfiguration(plan.installedRoot).toUtf8()))
        return false;
    const QDir installedIntl(plan.installedRoot + QStringLiteral("/intl"));
    for (const QString& file : installedIntl.entryList(QDir::Files)) {
        if (!copyIfChanged(installedIntl.filePath(file), intl + QLatin1Char('/') + file))
            return false;
    }
    qputenv("FIREBIRD", QFile::encodeName(plan.ownRoot));
    const QString messages = plan.installedRoot + QStringLiteral("/firebird.msg");
    if (!qEnvironmentVariableIsSet("FIREBIRD_MSG") && QFileInfo::exists(messages))
        qputenv("FIREBIRD_MSG", QFile::encodeName(plan.installedRoot));
    return true;
}

void prepareEngineRoot(const QString& libraryFile)
{
    if (qEnvironmentVariableIsSet("FIREBIRD")) {
        const QString chosen = qEnvironmentVariable("FIREBIRD");
        if (!holdsConfiguration(chosen))
            recordedProblem() = chosenRootText(chosen);
        return;
    }
    const QString installed = installedEngineRoot(libraryFile);
    if (installed.isEmpty())
        return;
    // One root per packaged root, so that programs given different client libraries never
    // rewrite each other's plugin paths.
    const QByteArray key = QCryptographicHash::hash(installed.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    const QString name = QStringLiteral("/korva/firebird-") + QString::fromLatin1(key);
    QStringList tried;
    for (const QString& base : rootBases()) {
        const QString root = base + name;
        if (installEngineRoot({installed, root}) && holdsConfiguration(root))
            return;
        tried << QDir::toNativeSeparators(root);
    }
    recordedProblem() = noRootText(tried);
}

QString engineRootProblem() { return recordedProblem(); }

}  // namespace korva::db::firebird

/*
 * Reads the test server from the environment and maps paths from the test program's view of the
 * shared folder to the server's view of it. serverPath checks that a path lies below sharedFolder
 * and keeps the part below it. It then appends that part to serverFolder with the server's
 * separator, and location() puts the address in front. installationIniKeys and
 * temporaryFolderTemplate each call fromEnvironment() again, so the variables are read on every
 * call.
 */
#include "TestServer.h"

#include <QDir>

#include <stdexcept>

namespace korva::test {
namespace {

// Compared with forward slashes and, like the file systems of Windows, without letter case.
QString comparable(const QString& path)
{
    return QDir::fromNativeSeparators(path).toCaseFolded();
}

}  // namespace

std::optional<TestServer> TestServer::fromEnvironment()
{
    const QString address = qEnvironmentVariable("KORVA_TEST_SERVER");
    if (address.isEmpty())
        return std::nullopt;
    TestServer server{address, qEnvironmentVariable("KORVA_TEST_SERVER_FOLDER"),
                      qEnvironmentVariable("KORVA_TEST_SHARED_FOLDER")};
    if (server.serverFolder.isEmpty())
        throw std::runtime_error("KORVA_TEST_SERVER is " + address.toStdString() + " but KORVA_TEST_SERVER_FOLDER is not set");
    // Without a separate shared folder, both sides use the same path.
    if (server.sharedFolder.isEmpty())
        server.sharedFolder = server.serverFolder;
    return server;
}

QString TestServer::serverPath(const QString& sharedPath) const
{
    // Drops one trailing slash, so base + '/' works whether or not sharedFolder ends in one.
    const QString base = comparable(sharedFolder).chopped(comparable(sharedFolder).endsWith(u'/') ? 1 : 0);
    const QString path = QDir::fromNativeSeparators(sharedPath);
    // The prefix test ignores case, but the relative part is cut from the original path and keeps
    // its case. Shared Z:\srv, server /srv and path z:/srv/k/TEST.FDB give /srv/k/TEST.FDB. The
    // shared folder itself is rejected.
    if (!comparable(path).startsWith(base + u'/'))
        throw std::runtime_error(sharedPath.toStdString() + " is outside the shared folder " + sharedFolder.toStdString());
    QString relative = path.mid(base.size());
    if (serverSystem() == u"WINDOWS")
        relative.replace(u'/', u'\\');
    QString root = serverFolder;
    while (root.endsWith(u'/') || root.endsWith(u'\\'))
        root.chop(1);
    return root + relative;
}

QString TestServer::location(const QString& sharedPath) const
{
    return address + u':' + serverPath(sharedPath);
}

QString TestServer::serverSystem() const
{
    // A server folder starting with '/' counts as Linux; anything else, such as a drive letter,
    // counts as Windows.
    return serverFolder.startsWith(u'/') ? QStringLiteral("LINUX") : QStringLiteral("WINDOWS");
}

std::vector<std::pair<QString, QString>> installationIniKeys(const QString& programDir)
{
    const std::optional<TestServer> server = TestServer::fromEnvironment();
    if (!server)
        return {{QStringLiteral("Servidor"), QString()}, {QStringLiteral("Caminho_Base_Dados"), programDir}};
    return {{QStringLiteral("Servidor"), server->address},
            {QStringLiteral("SO_Servidor"), server->serverSystem()},
            {QStringLiteral("Caminho_Base_Dados"), server->serverPath(programDir)},
            {QStringLiteral("Diretorio_Servidor"), programDir}};
}

QString temporaryFolderTemplate()
{
    const std::optional<TestServer> server = TestServer::fromEnvironment();
    const QString folder = server ? server->sharedFolder : QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("korva-XXXXXX"));
}

}  // namespace korva::test

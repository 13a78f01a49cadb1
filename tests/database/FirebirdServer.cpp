#include "FirebirdServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <stdexcept>

namespace korva::test {
namespace {

constexpr int startTimeoutMs = 30000;
constexpr int stopTimeoutMs = 10000;
constexpr int toolTimeoutMs = 60000;

// The packaged security database that the private copy starts from.
const QString securityTemplate = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString serverBinary()
{
    for (const char* candidate : {"/usr/sbin/firebird", "/usr/sbin/fbserver", "/opt/firebird/bin/firebird"}) {
        if (QFileInfo(QString::fromLatin1(candidate)).isExecutable())
            return QString::fromLatin1(candidate);
    }
    QProcess dpkg;
    dpkg.start(QStringLiteral("dpkg"), {QStringLiteral("-L"), QStringLiteral("firebird3.0-server")});
    if (!dpkg.waitForFinished(toolTimeoutMs))
        return {};
    for (const QString& line : QString::fromUtf8(dpkg.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QFileInfo file(line.trimmed());
        if ((file.fileName() == u"firebird" || file.fileName() == u"fbserver") && file.isFile() && file.isExecutable())
            return file.filePath();
    }
    return {};
}

// The folder holding plugins/, intl/ and firebird.msg that the server's own root would have.
QString libraryRoot()
{
    QStringList candidates;
    for (const QString& arch : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        candidates << QStringLiteral("/usr/lib/%1/firebird/3.0").arg(arch);
    candidates << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
    for (const QString& root : candidates) {
        if (QFileInfo::exists(root + QStringLiteral("/plugins/libEngine12.so")))
            return root;
    }
    return {};
}

quint16 freeLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        fail(QStringLiteral("no socket for finding a free port"));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool found = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    if (!found)
        fail(QStringLiteral("no free loopback port"));
    return ntohs(address.sin_port);
}

bool acceptsConnections(quint16 port)
{
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    if (client < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(client);
    return connected;
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1").arg(path));
}

}  // namespace

QString FirebirdServer::unavailableReason()
{
    if (serverBinary().isEmpty())
        return QStringLiteral("no Firebird server binary (package firebird3.0-server)");
    if (libraryRoot().isEmpty())
        return QStringLiteral("no Firebird plugins folder with libEngine12.so");
    if (!QFileInfo(securityTemplate).isReadable())
        return QStringLiteral("security database %1 not readable").arg(securityTemplate);
    if (QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty())
        return QStringLiteral("isql-fb not found (package firebird3.0-utils)");
    return {};
}

FirebirdServer::FirebirdServer()
{
    if (!dir_.isValid())
        fail(QStringLiteral("cannot create a temporary folder: %1").arg(dir_.errorString()));
    prepareConfiguration();
    addUser();
    start();
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

QString FirebirdServer::address() const
{
    return QStringLiteral("127.0.0.1/%1").arg(port_);
}

// A root folder of our own: links to the installed plugins and messages, and a configuration
// that listens on a private port and keeps its users in a private security database.
void FirebirdServer::prepareConfiguration()
{
    const QString root = dir_.filePath(QStringLiteral("root"));
    const QString installed = libraryRoot();
    QDir dir(dir_.path());
    if (!dir.mkdir(QStringLiteral("root")) || !dir.mkdir(QStringLiteral("lock")) || !dir.mkdir(QStringLiteral("root/intl")))
        fail(QStringLiteral("cannot create folders in %1").arg(dir_.path()));
    for (const QString& entry : QDir(installed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry == u"intl" || (entry.endsWith(QLatin1String(".conf")) && entry != u"plugins.conf"))
            continue;
        if (!QFile::link(installed + QLatin1Char('/') + entry, root + QLatin1Char('/') + entry))
            fail(QStringLiteral("cannot link %1 into %2").arg(entry, root));
    }
    // The character sets module is not found through a link: it must lie in the root itself.
    const QString intl = installed + QStringLiteral("/intl");
    for (const QString& entry : QDir(intl).entryList(QDir::Files)) {
        if (!QFile::copy(intl + QLatin1Char('/') + entry, root + QStringLiteral("/intl/") + entry))
            fail(QStringLiteral("cannot copy %1 into %2/intl").arg(entry, root));
    }

    const QString security = dir_.filePath(QStringLiteral("security3.fdb"));
    if (!QFile::copy(securityTemplate, security))
        fail(QStringLiteral("cannot copy %1").arg(securityTemplate));
    QFile::setPermissions(security, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    port_ = freeLoopbackPort();
    writeFile(root + QStringLiteral("/firebird.conf"),
              QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n"
                             "SecurityDatabase = %2\nUdfAccess = None\n")
                  .arg(port_)
                  .arg(security));
    writeFile(root + QStringLiteral("/databases.conf"),
              QStringLiteral("security.db = %1\n{\n  RemoteAccess = false\n}\n").arg(security));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), root);
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.filePath(QStringLiteral("lock")));
    process_.setProcessEnvironment(environment);
}

// Adds NUVEOBD8 to the private security database through the embedded engine.
void FirebirdServer::addUser()
{
    const QString script = dir_.filePath(QStringLiteral("user.sql"));
    writeFile(script, QStringLiteral("CREATE USER NUVEOBD8 PASSWORD 'vdkx';\nCOMMIT;\n"));
    QProcess isql;
    isql.setProcessEnvironment(process_.processEnvironment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStandardPaths::findExecutable(QStringLiteral("isql-fb")),
               {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                QStringLiteral("-i"), script, dir_.filePath(QStringLiteral("security3.fdb"))});
    if (!isql.waitForFinished(toolTimeoutMs) || isql.exitCode() != 0)
        fail(QStringLiteral("cannot add the user NUVEOBD8: %1").arg(QString::fromUtf8(isql.readAll())));
}

void FirebirdServer::start()
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so that stopping it reaches whatever it starts; and on Linux it
    // dies with the test if the test dies first.
    process_.setChildProcessModifier([] {
        ::setsid();
#ifdef __linux__
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    });
    process_.start(serverBinary(), {});
    if (!process_.waitForStarted(startTimeoutMs))
        fail(QStringLiteral("cannot start %1: %2").arg(serverBinary(), process_.errorString()));

    const QDeadlineTimer deadline(startTimeoutMs);
    for (;;) {
        // Checked before each probe, so that an answer never comes from someone else's server.
        if (process_.state() == QProcess::NotRunning) {
            fail(QStringLiteral("the Firebird server ended before listening on port %1: %2")
                     .arg(port_)
                     .arg(QString::fromUtf8(process_.readAll())));
        }
        if (acceptsConnections(port_))
            return;
        if (deadline.hasExpired()) {
            stop();
            fail(QStringLiteral("the Firebird server did not listen on port %1 within %2 s")
                     .arg(port_)
                     .arg(startTimeoutMs / 1000));
        }
        QThread::msleep(50);
    }
}

void FirebirdServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    const auto group = static_cast<pid_t>(process_.processId());
    ::kill(-group, SIGTERM);
    if (!process_.waitForFinished(stopTimeoutMs)) {
        ::kill(-group, SIGKILL);
        process_.waitForFinished(stopTimeoutMs);
    }
}

}  // namespace korva::test

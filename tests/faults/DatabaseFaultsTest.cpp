// Faults of the database connection: a damaged database file, a client library that is no
// Firebird client, a server that is down or cannot be found, a local file another program holds
// exclusively. Each ends in one message that names what could not be opened, exit status 2, and
// a database file left byte for byte as it was. And what is no fault: the desktop program and the
// command line working on one local database at the same time.

#include "FaultSupport.h"
#include "FileBytes.h"

#include "database/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace korva;

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A loopback port on which nothing listens: bound once by the system's choice, then released.
int closedLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    close(fd);
    return ntohs(address.sin_port);
}

// The engine's root as this process chose it. Cleared while a child runs, so that the child
// chooses its own as a program started by the clerk does; the engine of this process read it
// when it started and does not look again.
class WithoutInheritedEngineRoot {
public:
    WithoutInheritedEngineRoot()
    {
        qunsetenv("FIREBIRD");
        qunsetenv("FIREBIRD_MSG");
    }
    ~WithoutInheritedEngineRoot()
    {
        qputenv("FIREBIRD", root_);
        qputenv("FIREBIRD_MSG", messages_);
    }
    WithoutInheritedEngineRoot(const WithoutInheritedEngineRoot&) = delete;
    WithoutInheritedEngineRoot& operator=(const WithoutInheritedEngineRoot&) = delete;

private:
    QByteArray root_ = qgetenv("FIREBIRD");
    QByteArray messages_ = qgetenv("FIREBIRD_MSG");
};

int countRows(db::Connection& connection, const QString& sql)
{
    auto rows = connection.query(sql);
    int count = 0;
    while (rows->next())
        ++count;
    return count;
}

class DatabaseFaultsTest : public ::testing::Test {
protected:
    void expectRefused(const char* message, bool withoutNetwork = false)
    {
        const QStringList commands[] = {
            {"info"}, {"gerar", "--entidade", "1", "--mes", "1", "--pasta", installation_.outputFolder()}};
        for (const QStringList& args : commands) {
            const test::CommandOutcome r = test::runKorva(args, installation_.programDir(), withoutNetwork);
            EXPECT_EQ(r.status, 2) << args.first().toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
        EXPECT_TRUE(QDir(installation_.outputFolder()).isEmpty());
    }

    faults::DemoInstallation installation_;
};

TEST_F(DatabaseFaultsTest, DamagedDatabaseFileIsNamedAndNotTouched)
{
    const QString database = installation_.databasePath();
    const QByteArray whole = test::readBytes(database);
    ASSERT_GT(whole.size(), 8192);
    const std::pair<const char*, QByteArray> cases[] = {
        {"truncated", whole.left(4096)},
        {"not a database", QByteArray("isto não é um banco de dados\r\n")},
        {"empty", QByteArray()},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(writeBytes(database, content));
        expectRefused("NUVEO2015.FDB");
        EXPECT_EQ(test::readBytes(database), content) << "the file is left as it was";
    }
}

TEST_F(DatabaseFaultsTest, ClientLibraryThatIsNoFirebirdClientIsNamed)
{
    const std::pair<const char*, QString> cases[] = {
        {"a library without the client's entry point", "libz.so.1"},
        {"a file that is no library", installation_.iniPath()},
    };
    for (const auto& [name, library] : cases) {
        SCOPED_TRACE(name);
        installation_.setIniValue("DLL", library);
        expectRefused(library.toUtf8().constData());
    }
}

// Variables of this process set (or, with a null value, removed) for the children it starts.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const QList<QPair<const char*, QByteArray>>& changes)
    {
        for (const auto& [name, value] : changes) {
            saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const Saved& variable : saved_) {
            if (variable.wasSet)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> saved_;
};

// The command line opens the database the desktop program holds, wherever it can write its
// engine's configuration: the user's cache folder, or the temporary folder when the cache folder
// cannot be written or there is no home folder at all.
TEST_F(DatabaseFaultsTest, DesktopAndCommandLineShareOneLocalDatabase)
{
    // The desktop program's side: an attachment with a query still open, as the window holds one.
    db::ConnectionSettings settings;
    settings.clientLibrary = db::defaultClientLibrary();
    settings.database = installation_.databasePath();
    auto desktop = db::Connection::open(settings);
    auto entities = desktop->query(QStringLiteral("SELECT * FROM TABEMPRESA"));
    ASSERT_TRUE(entities->next());

    const QByteArray aFile = QFile::encodeName(installation_.programDir() + "NUVEO.INI");
    const struct {
        const char* name;
        QList<QPair<const char*, QByteArray>> environment;
    } cases[] = {
        {"as the clerk starts it", {}},
        {"cache folder that cannot be written", {{"XDG_CACHE_HOME", aFile + "/cache"}}},
        {"no home folder", {{"HOME", QByteArray()}, {"XDG_CACHE_HOME", QByteArray()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(installation_.outputFolder()).removeRecursively();
        QDir().mkpath(installation_.outputFolder());
        const WithoutInheritedEngineRoot ownRoot;
        const ScopedEnvironment environment(c.environment);
        const test::CommandOutcome info = test::runKorva({"info"}, installation_.programDir());
        EXPECT_EQ(info.status, 0) << info.err.toStdString();
        const test::CommandOutcome run = test::runKorva(
            {"gerar", "--entidade", "1", "--mes", "1", "--pasta", installation_.outputFolder()}, installation_.programDir());
        EXPECT_LE(run.status, 1) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("incompatible")) << run.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(installation_.outputFolder() + "empenho.rem"));
    }
    // And the desktop side goes on reading after the command line has come and gone.
    EXPECT_GT(countRows(*desktop, QStringLiteral("SELECT * FROM TABEMPRESA")), 0);
}

// A FIREBIRD set to a folder without the engine's configuration is named, instead of the engine's
// "CHARACTER SET WIN1252 is not defined".
TEST_F(DatabaseFaultsTest, FirebirdVariableNamingAFolderWithoutTheEngineIsNamed)
{
    const QString folder = installation_.programDir() + "sem-firebird";
    QDir().mkpath(folder);
    const WithoutInheritedEngineRoot ownRoot;
    const ScopedEnvironment environment({{"FIREBIRD", QFile::encodeName(folder)}});
    expectRefused("A variável de ambiente FIREBIRD indica a pasta ");
    expectRefused(folder.toUtf8().constData());
}

TEST_F(DatabaseFaultsTest, DatabaseHeldExclusivelyByAnotherProgramIsNamedInPortuguese)
{
    // isql-fb with the packaged configuration, whose engine opens the file for itself alone.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    ASSERT_FALSE(isql.isEmpty());
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("FIREBIRD"));
    environment.remove(QStringLiteral("FIREBIRD_MSG"));
    holder.setProcessEnvironment(environment);
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start(isql, {"-q", "-user", "NUVEOBD8", "-password", "vdkx", installation_.databasePath()});
    ASSERT_TRUE(holder.waitForStarted());
    holder.write("SELECT 'ABERTO' FROM RDB$DATABASE;\n");
    QByteArray answer;
    while (!answer.contains("ABERTO") && holder.waitForReadyRead(60000))
        answer += holder.readAll();
    ASSERT_TRUE(answer.contains("ABERTO")) << answer.constData();

    {
        const WithoutInheritedEngineRoot ownRoot;
        expectRefused("está aberto com exclusividade por outro programa");
        expectRefused("NUVEO2015.FDB");
    }
    holder.write("QUIT;\n");
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(60000));
}

TEST_F(DatabaseFaultsTest, ServerDownIsNamed)
{
    const int port = closedLoopbackPort();
    ASSERT_GT(port, 0);
    installation_.setIniValue("Servidor", QStringLiteral("127.0.0.1/%1").arg(port));
    expectRefused("127.0.0.1");
}

TEST_F(DatabaseFaultsTest, ServerThatDoesNotResolveIsNamed)
{
    if (!test::canIsolateNetwork())
        GTEST_SKIP() << "no network namespace for the program; a name lookup would leave this machine";
    installation_.setIniValue("Servidor", "servidor-inexistente.invalid");
    expectRefused("servidor-inexistente.invalid", true);
}

}  // namespace

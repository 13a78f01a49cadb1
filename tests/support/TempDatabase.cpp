/*
 * Builds test databases in one of two ways, chosen by TestServer::fromEnvironment(). With a server
 * named, creation and scripts go through the client API in ServerScripts.cpp, with each path
 * mapped to its server location. Without one, isql-fb creates the file with the embedded engine
 * and runs each script from a temporary file. TempDatabase owns a temporary folder holding
 * TEST.FDB and sends its scripts and connection settings through the same choice. Failures are
 * thrown as std::runtime_error.
 */
#include "TempDatabase.h"

#include "ServerScripts.h"
#include "TestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <stdexcept>

namespace korva::test {
namespace {

// Two minutes per isql-fb run; when it passes, the tool is killed and the run fails.
constexpr int isqlTimeoutMs = 120000;

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QString isqlProgram()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (program.isEmpty())
        fail(QStringLiteral("isql-fb not found on PATH (package firebird3.0-utils)"));
    return program;
}

QString quoted(const QString& literal)
{
    // Doubles every single quote inside, e.g. /tmp/a'b becomes '/tmp/a''b'.
    return QLatin1Char('\'') + QString(literal).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Runs isql-fb on `script`, against `database` unless the script creates its own.
void runIsql(const QString& database, const SqlScript& script)
{
    // The XXXXXX becomes a unique suffix; the file is removed when `file` goes out of scope, after
    // isql-fb has finished with it.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/korva-script-XXXXXX.sql"));
    if (!file.open())
        fail(QStringLiteral("cannot write a script file in %1").arg(QDir::tempPath()));
    file.write(script.sql.toUtf8());
    file.write("\n");
    file.close();

    // -b stops isql-fb at the first error so that its exit code reports it; -ch UTF8 matches the
    // UTF-8 bytes written above.
    QStringList arguments = {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                             QStringLiteral("-user"), QStringLiteral("NUVEOBD8"), QStringLiteral("-password"),
                             QStringLiteral("vdkx"), QStringLiteral("-i"), file.fileName()};
    // With no database named, the script's own CREATE DATABASE makes the connection, as in
    // createDatabase.
    if (!database.isEmpty())
        arguments << database;

    QProcess isql;
    // Merged channels give one output, in order, for the failure message.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(isqlProgram(), arguments);
    if (!isql.waitForFinished(isqlTimeoutMs)) {
        isql.kill();
        isql.waitForFinished();
        fail(QStringLiteral("isql-fb did not finish script %1").arg(script.origin));
    }
    const QString output = QString::fromUtf8(isql.readAll());
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        fail(QStringLiteral("isql-fb failed on %1 (exit %2):\n%3").arg(script.origin).arg(isql.exitCode()).arg(output));
}

}  // namespace

SqlScript SqlScript::text(const QString& sql)
{
    return {sql, QStringLiteral("<text>")};
}

SqlScript SqlScript::file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read SQL script %1: %2").arg(path, file.errorString()));
    return {QString::fromUtf8(file.readAll()), path};
}

SqlScript SqlScript::accountingSchema()
{
    const QString root = qEnvironmentVariable("KORVA_SOURCE_DIR");
    if (root.isEmpty())
        fail(QStringLiteral("KORVA_SOURCE_DIR is not set"));
    return file(root + QStringLiteral("/db/schema.sql"));
}

void createDatabase(const QString& path, const std::vector<SqlScript>& scripts)
{
    // Under a server, `path` must lie below the shared folder, or location() throws.
    if (const std::optional<TestServer> server = TestServer::fromEnvironment()) {
        const QString location = server->location(path);
        createServerDatabase(location);
        for (const SqlScript& script : scripts)
            runServerScript(location, script);
        return;
    }
    // A script of its own creates the file first, so the caller's scripts then run against an
    // existing database.
    runIsql({}, SqlScript::text(QStringLiteral("CREATE DATABASE %1 USER 'NUVEOBD8' PASSWORD 'vdkx' "
                                               "DEFAULT CHARACTER SET WIN1252;")
                                    .arg(quoted(path))));
    for (const SqlScript& script : scripts)
        runIsql(path, script);
}

void runScript(const QString& database, const SqlScript& script)
{
    if (const std::optional<TestServer> server = TestServer::fromEnvironment()) {
        runServerScript(server->location(database), script);
        return;
    }
    runIsql(database, script);
}

// If createDatabase throws, the constructed dir_ is destroyed during unwinding and takes the
// folder with it.
TempDatabase::TempDatabase(const std::vector<SqlScript>& scripts) : dir_(temporaryFolderTemplate())
{
    if (!dir_.isValid())
        fail(QStringLiteral("cannot create a temporary folder: %1").arg(dir_.errorString()));
    path_ = dir_.filePath(QStringLiteral("TEST.FDB"));
    createDatabase(path_, scripts);
}

QString TempDatabase::path() const
{
    return path_;
}

QString TempDatabase::folder() const
{
    return dir_.path();
}

void TempDatabase::run(const SqlScript& script) const
{
    runScript(path_, script);
}

db::ConnectionSettings TempDatabase::settings() const
{
    return connectionSettings(path_);
}

db::ConnectionSettings connectionSettings(const QString& path)
{
    db::ConnectionSettings settings;
    settings.clientLibrary = db::defaultClientLibrary();
    // Decided anew on each call, so the settings follow the same server choice as createDatabase.
    if (const std::optional<TestServer> server = TestServer::fromEnvironment()) {
        settings.database = server->location(path);
        settings.embedded = false;
    } else {
        settings.database = path;
        settings.embedded = true;
    }
    return settings;
}

}  // namespace korva::test

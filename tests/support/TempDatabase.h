#pragma once
// Temporary Firebird databases for tests, created and filled with isql-fb through the embedded
// engine (owner NUVEOBD8, default character set WIN1252, dialect 3); through the test server
// instead when the environment names one (TestServer.h).

#include "database/Connection.h"

#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace korva::test {

// An SQL script for isql-fb (UTF-8), with where it came from for error messages.
struct SqlScript {
    QString sql;
    QString origin;

    static SqlScript text(const QString& sql);
    // Reads the file now; throws std::runtime_error when it cannot be read.
    static SqlScript file(const QString& path);
    // db/schema.sql of the source tree ($KORVA_SOURCE_DIR): the accounting database's tables.
    static SqlScript accountingSchema();
};

// Creates the database file `path` (its folder must exist) and runs `scripts` on it in order.
// Throws std::runtime_error with isql's output when a step fails.
void createDatabase(const QString& path, const std::vector<SqlScript>& scripts = {});
// Runs one script on an existing database; each statement is committed when isql ends.
void runScript(const QString& database, const SqlScript& script);

// Settings that open the database file `path` with the default client library: with the embedded
// engine, or through the test server when there is one (TestServer.h).
db::ConnectionSettings connectionSettings(const QString& path);

// A database in a folder of its own, removed with the folder on destruction.
class TempDatabase {
public:
    explicit TempDatabase(const std::vector<SqlScript>& scripts = {});

    QString path() const;
    QString folder() const;
    void run(const SqlScript& script) const;
    // connectionSettings() of this database.
    db::ConnectionSettings settings() const;

private:
    QTemporaryDir dir_;
    QString path_;
};

}  // namespace korva::test

#pragma once
// Databases created and scripts run through a Firebird server with the client library alone, for
// test programs that have no isql-fb beside them (the Windows build under Wine).

#include <QString>
#include <QStringList>

namespace korva::test {

struct SqlScript;

// The statements of an isql script, without their terminators, comments and the script commands
// COMMIT, ROLLBACK and SET SQL DIALECT (every statement is committed on its own, in dialect 3).
// Throws std::runtime_error for other isql commands (SET TERM, INPUT, ...) and an unclosed quote
// or comment, naming the script.
QStringList splitSqlStatements(const SqlScript& script);

// Creates the database at `location` ("host/port:path") owned by NUVEOBD8, character set WIN1252.
void createServerDatabase(const QString& location);
// Runs a script's statements on the database at `location`, each in a transaction of its own.
void runServerScript(const QString& location, const SqlScript& script);

}  // namespace korva::test

/*
 * Creates Firebird databases and runs isql-style scripts through the client API instead of the
 * isql tool. splitSqlStatements cuts a script at semicolons outside quotes and comments, drops the
 * transaction and dialect commands that each statement already implies, and rejects other isql
 * commands. runServerScript then executes the resulting statements one by one over a single
 * connection. Failures from the splitter or from Firebird become std::runtime_error naming the
 * script's origin.
 */
#include "ServerScripts.h"

#include "TempDatabase.h"

#include "database/Connection.h"
#include "database/FirebirdClient.h"

#include <firebird/Interface.h>

#include <QRegularExpression>

#include <stdexcept>

namespace korva::test {
namespace {

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// Script commands that the statements' own transactions and dialect already cover.
bool coveredByEachStatement(const QString& statement)
{
    // Anchored at both ends, so only the bare command matches: "commit work" is dropped, but "SET
    // SQL DIALECT 1" falls through to isScriptCommand and fails.
    static const QRegularExpression covered(QStringLiteral("^(COMMIT|ROLLBACK)(\\s+WORK)?$|^SET\\s+SQL\\s+DIALECT\\s+3$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return covered.match(statement).hasMatch();
}

bool isScriptCommand(const QString& statement)
{
    // Checked after coveredByEachStatement, so SET TERM and every other SET lands here; \b keeps a
    // word such as SETTINGS from matching.
    static const QRegularExpression command(QStringLiteral("^(SET|INPUT|OUTPUT|SHOW|CONNECT|QUIT|EXIT)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return command.match(statement).hasMatch();
}

}  // namespace

QStringList splitSqlStatements(const SqlScript& script)
{
    const QString& sql = script.sql;
    QStringList statements;
    QString current;
    auto finish = [&] {
        const QString statement = current.trimmed();
        current.clear();
        // The piece is trimmed first, so a comment turned into a space disappears, and the empty
        // piece after a stray or final semicolon is skipped.
        if (statement.isEmpty() || coveredByEachStatement(statement))
            return;
        if (isScriptCommand(statement))
            fail(QStringLiteral("%1: isql command not supported through a server: %2").arg(script.origin, statement));
        statements << statement;
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == u'\'' || c == u'"') {
            // A quote inside is written twice, which reads as the end of one quoted part and the
            // start of the next.
            const qsizetype end = sql.indexOf(c, i + 1);
            if (end < 0)
                fail(QStringLiteral("%1: unclosed quote at offset %2").arg(script.origin).arg(i));
            // The quoted text is copied as it is, so a semicolon or comment marker inside a
            // literal neither splits nor strips anything.
            current += QStringView(sql).sliced(i, end - i + 1);
            i = end;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                fail(QStringLiteral("%1: unclosed comment at offset %2").arg(script.origin).arg(i));
            current += u' ';
            // end is the '*' of the closing marker; the loop's ++i steps past its '/'.
            i = end + 1;
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            current += u' ';
            // i lands on the newline and ++i skips it, so the one space stands for the comment and
            // the line break; without a newline the comment runs to the end.
            i = end < 0 ? sql.size() : end;
        } else if (c == u';') {
            finish();
        } else {
            current += c;
        }
    }
    // Text after the last semicolon is a statement too, so a script need not end with one.
    finish();
    return statements;
}

void createServerDatabase(const QString& location)
{
    Firebird::IMaster* master = db::firebird::masterInterface(db::defaultClientLibrary());
    Firebird::ThrowStatusWrapper status(master->getStatus());
    Firebird::IXpbBuilder* dpb = nullptr;
    Firebird::IProvider* provider = master->getDispatcher();
    QString failure;
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        // Marks the file name as UTF-8, which matches the toUtf8() location passed to
        // createDatabase.
        dpb->insertTag(&status, isc_dpb_utf8_filename);
        // The user every connection of the program logs in as.
        const db::ConnectionSettings login;
        dpb->insertString(&status, isc_dpb_user_name, login.user.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_password, login.password.toUtf8().constData());
        // The same character set that the isql path in TempDatabase.cpp gives with DEFAULT
        // CHARACTER SET WIN1252.
        dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1252");
        dpb->insertInt(&status, isc_dpb_sql_dialect, SQL_DIALECT_V6);
        Firebird::IAttachment* attachment = provider->createDatabase(
            &status, location.toUtf8().constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        // Only created and detached; runServerScript opens its own connection.
        attachment->detach(&status);
    } catch (const Firebird::FbException& error) {
        char text[1024];
        master->getUtilInterface()->formatStatus(text, sizeof text, error.getStatus());
        failure = QString::fromUtf8(text);
    }
    // Cleanup runs on both paths, and the error is thrown only after the Firebird objects are
    // released.
    if (dpb)
        dpb->dispose();
    provider->release();
    status.dispose();
    if (!failure.isEmpty())
        fail(QStringLiteral("cannot create %1: %2").arg(location, failure));
}

void runServerScript(const QString& location, const SqlScript& script)
{
    // Always a remote connection with the default client library; user and password keep their
    // defaults, the same login that createServerDatabase makes the owner.
    db::ConnectionSettings settings;
    settings.clientLibrary = db::defaultClientLibrary();
    settings.database = location;
    settings.embedded = false;
    // The outer catch reports a failure to connect, the inner one names the failing statement.
    // fail() throws std::runtime_error, which neither catch intercepts.
    try {
        const std::unique_ptr<db::Connection> connection = db::Connection::open(settings);
        for (const QString& statement : splitSqlStatements(script)) {
            try {
                connection->execute(statement);
            } catch (const db::DatabaseError& error) {
                fail(QStringLiteral("%1: %2\nin: %3").arg(script.origin, error.message(), statement));
            }
        }
    } catch (const db::DatabaseError& error) {
        fail(QStringLiteral("%1 on %2: %3").arg(script.origin, location, error.message()));
    }
}

}  // namespace korva::test

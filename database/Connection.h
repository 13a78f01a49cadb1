#pragma once
// One attachment to a Firebird database through the client library's object API.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace korva::db {

// Any refusal of the database or the client library; message() is the database's whole text.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message);
    QString message() const;
};

// Another transaction holds the row: it changed it first (an update conflict), or the wait for
// its lock ran out. The statement changed nothing; trying again later may succeed.
class LockConflictError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The client library could not be loaded; the message names the library.
class ClientLibraryError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The client library's file name when the installation names none: "fbclient.dll" on Windows,
// "libfbclient.so.2" elsewhere.
QString defaultClientLibrary();

// The first of `candidates` that loads as a Firebird client library (which stays loaded).
// Throws ClientLibraryError: for a single candidate, naming it with the system's reason; for
// several, saying what to install, with every place tried and its reason.
QString firstLoadableClientLibrary(const QStringList& candidates);

struct ConnectionSettings {
    QString clientLibrary;  // file name or path handed to the dynamic loader
    QString database;       // a local path, or "host:path" / "host/port:path"
    QString user = QStringLiteral("NUVEOBD8");
    QString password = QStringLiteral("vdkx");
    bool embedded = true;   // local path: open with the embedded engine only
    int pageBuffers = 0;    // embedded: the attachment's own page cache, in pages; 0 the engine's default
};

// Rows of one query, fetched one at a time; columns read as the platform's text form.
class ResultSet {
public:
    virtual ~ResultSet() = default;
    virtual const QStringList& columnNames() const = 0;
    // Case-blind lookup; -1 when the result has no such column.
    virtual int columnIndex(QStringView name) const = 0;
    // Moves to the next row; false once the rows are exhausted.
    virtual bool next() = 0;
    virtual bool isNull(int column) const = 0;
    // NULL "", DATE DD/MM/YYYY, TIMESTAMP DD/MM/YYYY[ HH:MM:SS], TIME HH:MM:SS,
    // exact numerics with "," and no trailing fractional zeros, CHAR with its blanks.
    virtual QString text(int column) const = 0;
    // Appends the text form to `out` (no temporary string).
    virtual void appendText(int column, QString& out) const = 0;
};

using Parameter = std::optional<QString>;  // nullopt binds NULL

// An explicit read-committed transaction; rolled back when destroyed without commit.
class Transaction {
public:
    virtual ~Transaction() = default;
    virtual void execute(const QString& sql, const std::vector<Parameter>& parameters = {}) = 0;
    virtual std::unique_ptr<ResultSet> query(const QString& sql, const std::vector<Parameter>& parameters = {}) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

class Connection {
public:
    virtual ~Connection() = default;
    // Throws ClientLibraryError or DatabaseError.
    static std::unique_ptr<Connection> open(const ConnectionSettings& settings);

    // Runs a query in its own read-only read-committed transaction, ended with the result set.
    virtual std::unique_ptr<ResultSet> query(const QString& sql) = 0;
    // Runs a statement without rows in its own transaction, committed on success.
    virtual void execute(const QString& sql) = 0;
    // A statement of the transaction waits for a row another transaction holds until that one
    // ends; with `lockTimeoutSeconds` above 0 at most that long, then it fails with LockConflictError.
    virtual std::unique_ptr<Transaction> startTransaction(int lockTimeoutSeconds) = 0;
    std::unique_ptr<Transaction> startTransaction() { return startTransaction(0); }

    // A further attachment with the same settings (but a page cache of `pageBuffers` pages
    // when above 0), for queries on another thread; null when this kind of connection cannot
    // make one. Throws like open().
    virtual std::unique_ptr<Connection> openAnother(int /*pageBuffers*/) const { return nullptr; }
    // Asks the database to abort the statement running on this connection; safe from any
    // thread. The aborted call fails with a DatabaseError; without a running statement,
    // nothing happens.
    virtual void cancelOperation() {}
};

}  // namespace korva::db

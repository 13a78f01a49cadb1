#pragma once
// Preparing and running one SQL statement, its parameters bound as text.

#include "database/Connection.h"
#include "database/FirebirdAttachment.h"

#include <QString>

#include <vector>

namespace korva::db::firebird {

// An open cursor with what it needs while rows are fetched.
struct Cursor {
    Ref<Firebird::IStatement> statement;
    Ref<Firebird::IMessageMetadata> output;
    Ref<Firebird::IResultSet> rows;
};

// Runs a statement that returns no rows (a returned row is read and dropped).
void executeStatement(Status& status, const Attachment& attachment, Firebird::ITransaction* transaction,
                      const QString& sql, const std::vector<Parameter>& parameters);

// Prepares a query and opens its cursor.
Cursor openCursor(Status& status, const Attachment& attachment, Firebird::ITransaction* transaction,
                  const QString& sql, const std::vector<Parameter>& parameters);

}  // namespace korva::db::firebird

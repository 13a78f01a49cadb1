// The errors of the database layer carry the database's text as UTF-8 inside std::runtime_error.

#include "database/Connection.h"

namespace korva::db {

DatabaseError::DatabaseError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString DatabaseError::message() const
{
    return QString::fromUtf8(what());
}

}  // namespace korva::db

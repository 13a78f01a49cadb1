#include "database/FirebirdErrors.h"

#include "database/ConnectionText.h"

#include <QByteArray>

#include <ibase.h>

namespace korva::db::firebird {

QString statusText(Firebird::IUtil* util, Firebird::IStatus* status)
{
    QByteArray buffer(16 * 1024, '\0');
    const unsigned length = util->formatStatus(buffer.data(), unsigned(buffer.size()), status);
    buffer.truncate(qsizetype(qMin<unsigned>(length, unsigned(buffer.size()))));
    // Messages name files in the system's encoding and objects in the connection's.
    return decodeMessageText(buffer);
}

bool carriesCode(const intptr_t* vector, intptr_t code)
{
    while (vector[0] != isc_arg_end) {
        if (vector[0] == isc_arg_gds && vector[1] == code)
            return true;
        vector += vector[0] == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

void throwDatabaseError(Firebird::IUtil* util, Firebird::IStatus* status)
{
    const intptr_t* vector = status->getErrors();
    for (const intptr_t code : {isc_update_conflict, isc_lock_conflict, isc_lock_timeout, isc_deadlock}) {
        if (carriesCode(vector, code))
            throw LockConflictError(statusText(util, status));
    }
    throw DatabaseError(statusText(util, status));
}

}  // namespace korva::db::firebird

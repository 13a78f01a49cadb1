#include "database/FirebirdErrors.h"

#include "database/ConnectionText.h"

#include <QByteArray>

namespace korva::db::firebird {

QString statusText(Firebird::IUtil* util, Firebird::IStatus* status)
{
    QByteArray buffer(16 * 1024, '\0');
    const unsigned length = util->formatStatus(buffer.data(), unsigned(buffer.size()), status);
    buffer.truncate(qsizetype(qMin<unsigned>(length, unsigned(buffer.size()))));
    // Messages name files in the system's encoding and objects in the connection's.
    return decodeMessageText(buffer);
}

}  // namespace korva::db::firebird

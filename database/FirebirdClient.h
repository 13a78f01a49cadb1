#pragma once
// The Firebird client library, loaded at run time from the name the installation gives.

#include <QString>
#include <QStringList>

namespace Firebird {
class IMaster;
}

namespace korva::db::firebird {

// The master interface of the client library `library` (a file name or a path).
// A library is loaded once per name and stays loaded for the life of the process, since
// Firebird keeps threads and handlers of its own inside it.
// Throws ClientLibraryError naming the library when it cannot be loaded or is no Firebird client.
Firebird::IMaster* masterInterface(const QString& library);

}  // namespace korva::db::firebird

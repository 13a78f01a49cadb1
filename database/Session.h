#pragma once
// The session with the accounting database of the current fiscal year: works out, before every
// connect, which client library to load and which database of which server to open.

#include "database/Connection.h"
#include "database/Installation.h"

#include <QString>

#include <memory>

namespace korva {

class Session {
public:
    // Where the next connect goes, as the installation INI says at the time of asking.
    struct ConnectTarget {
        QString clientLibrary;
        QString database;       // local path, or "server:path" for a server installation
        QString workingFolder;  // "Diretorio_Servidor" + "KORVA2014" + separator
        bool embedded = true;   // a local installation opens the file with the embedded engine
    };

    explicit Session(Installation installation);

    const Installation& installation() const;

    // Reads NUVEO.INI afresh; creates nothing.
    ConnectTarget resolveTarget() const;

    // The open connection; connects on first use (and after disconnect()).
    // Throws db::ClientLibraryError or db::DatabaseError.
    db::Connection& connection();
    void disconnect();
    bool isConnected() const;

private:
    Installation installation_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace korva

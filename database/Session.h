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
        QStringList clientLibraries;  // to try in order (ClientLibrarySearch)
        QString database;             // local path, or "server:path" for a server installation
        QString workingFolder;        // "Diretorio_Servidor" + "KORVA2014" + separator
        bool embedded = true;         // a local installation: the database is a path of this machine
    };

    explicit Session(Installation installation);

    const Installation& installation() const;

    // Reads NUVEO.INI afresh; creates nothing.
    ConnectTarget resolveTarget() const;
    // The settings of a connection to the target, with the first client library that loads.
    // Throws db::ClientLibraryError when none does.
    db::ConnectionSettings connectionSettings() const;

    // The open connection; connects on first use (and after disconnect()).
    // Throws db::ClientLibraryError or db::DatabaseError.
    db::Connection& connection();
    void disconnect();
    bool isConnected() const;
    // The client library of the open connection; empty when not connected.
    QString clientLibrary() const;

private:
    Installation installation_;
    std::unique_ptr<db::Connection> connection_;
    QString clientLibrary_;
};

}  // namespace korva

#pragma once
// Where the Firebird client library is looked for, and what a clerk is told when it is nowhere.

#include <QString>
#include <QStringList>

namespace korva::db {

// The places a search may take the client library from, as the installation and the system
// give them.
struct ClientLibraryPlaces {
    QString iniChoice;         // the "DLL" key of NUVEO.INI, as read
    QStringList folders;       // the program's folders, first first
    QString registeredFolder;  // the Firebird installation the system records; empty when none
    QString libraryName;       // the library's file name ("fbclient.dll")
};

// The libraries to try, in order. A "DLL" key that is not blank is the only one: the installation
// chose it, and a failure must name it. Otherwise: the library in each program folder, the bare
// name (the system's standard search), then the library in the registered installation.
QStringList clientLibraryCandidates(const ClientLibraryPlaces& places);

// One library that could not be loaded, and the system's reason.
struct FailedLoad {
    QString library;
    QString reason;
};

// What a clerk reads when no candidate loads: what to install, or to name in NUVEO.INI, and each
// place tried with its reason.
QString clientLibraryMissingText(const QString& libraryName, const QList<FailedLoad>& tried);

}  // namespace korva::db

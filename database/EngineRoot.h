#pragma once
// The embedded engine's configuration, brought by the program itself.
//
// The packaged firebird.conf runs the engine as Super, which opens a database file exclusively
// for one process: with the desktop program open, the command line could not open the same
// local database, nor the other way round. The program gives the engine a root folder of its own
// whose firebird.conf says SuperClassic, so that every process of ours can open the file at the
// same time (each with its own page cache, coordinated through Firebird's shared lock folder,
// which stays where it is). The system's firebird.conf is never touched.

#include <QString>

namespace korva::db::firebird {

// What goes into the program's own engine root, and where it comes from.
struct EngineRootPlan {
    QString installedRoot;  // the packaged root: plugins/, intl/, firebird.msg
    QString ownRoot;        // the folder written for the engine
};

// The packaged root that belongs to the client library `libraryFile` (its real path): the first
// of <library folder>/firebird/<version>, the library folder's parent and the library folder that
// holds plugins/ with the embedded engine and intl/. Empty when none does.
QString installedEngineRoot(const QString& libraryFile);

// The text of the engine's firebird.conf.
QString engineConfiguration();

// Writes `plan.ownRoot` (firebird.conf, a plugins.conf naming the packaged plugins by their full
// paths, and a copy of the character-set modules, which the engine refuses to load through a
// link) and points FIREBIRD at it; FIREBIRD_MSG at the packaged messages unless already set.
// Files already up to date are left alone, and changed ones are replaced atomically, since other
// processes of the program may be reading them. Returns false, leaving the environment as it
// was, when a file cannot be written.
bool installEngineRoot(const EngineRootPlan& plan);

// Called once per process, after the client library is loaded and before its first use (the
// engine reads FIREBIRD when it starts), on systems where local databases use the program's own
// engine. Where they go through a local server first (Windows), the configuration beside the
// client library stays in force: it says how that server is reached. A FIREBIRD already set (a
// root chosen by the user or the installation) wins, and is only checked. Otherwise the root is
// written in the user's cache folder, else in the temporary folder, and checked. Nothing is done
// when the packaged root is not found.
void prepareEngineRoot(const QString& libraryFile);

// Why the engine could not be given a usable configuration (a FIREBIRD naming a folder without
// one, no folder where the program's root could be written), in Portuguese, naming the folder and
// the variable; empty when nothing went wrong.
QString engineRootProblem();

}  // namespace korva::db::firebird

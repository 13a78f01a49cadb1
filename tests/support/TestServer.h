#pragma once
// A Firebird server named by the test run's environment, through which the fixtures create and
// open every database instead of running isql-fb and the embedded engine. The Windows build has
// no engine of its own: under Wine it reaches the Linux server on the loopback, as a clerk's
// workstation reaches an office server, and sees the server's files through a shared folder.
//
//   KORVA_TEST_SERVER         the server, "host/port"
//   KORVA_TEST_SERVER_FOLDER  a folder as the server sees it, where the fixtures keep their files
//   KORVA_TEST_SHARED_FOLDER  the same folder as the test program sees it (default: the same path)

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace korva::test {

struct TestServer {
    QString address;
    QString serverFolder;
    QString sharedFolder;

    // The server of this run; nullopt when the environment names none. Throws
    // std::runtime_error when it names a server without its folder.
    static std::optional<TestServer> fromEnvironment();

    // "host/port:path" of a file under sharedFolder, its path as the server sees it.
    // Throws std::runtime_error for a file outside sharedFolder.
    QString location(const QString& sharedPath) const;
    // The folder path as the server sees it, with the server's separator.
    QString serverPath(const QString& sharedPath) const;
    // "LINUX" or "WINDOWS", as NUVEO.INI names the server's system.
    QString serverSystem() const;
};

// The keys of section NUVEO of NUVEO.INI that place an installation's databases, for the program
// folder `programDir` (with its trailing separator): a local installation, or under a test server
// a server installation whose databases that server holds, the folder named as the server sees it
// (Caminho_Base_Dados) and as this workstation does (Diretorio_Servidor).
std::vector<std::pair<QString, QString>> installationIniKeys(const QString& programDir);

// The template of a fixture's temporary folder: in the shared folder when a test server is named,
// else in the system's temporary folder.
QString temporaryFolderTemplate();

}  // namespace korva::test

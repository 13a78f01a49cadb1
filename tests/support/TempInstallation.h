#pragma once
// A temporary local installation of the suite: a program folder holding NUVEO.INI, the fiscal
// year's database ARQ<year>/NUVEO<year>.FDB under it, and a TABDEF folder. Removed on destruction.
// Under a test server (TestServer.h) it is a server installation whose database that server holds.

#include "TempDatabase.h"

#include "database/Installation.h"

#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace korva::test {

class TempInstallation {
public:
    // `scripts` build the database (for instance SqlScript::accountingSchema() and a fixture).
    explicit TempInstallation(const std::vector<SqlScript>& scripts = {},
                              const QString& year = QStringLiteral("2015"));

    QString programDir() const;    // with its trailing separator; also the base folder of the databases
    Installation installation() const;
    QString iniPath() const;
    QString databasePath() const;
    QString tabdefDir() const;     // with its trailing separator

    // Writes a key of section "NUVEO" of NUVEO.INI.
    void setIniValue(const QString& key, const QString& value) const;

private:
    QTemporaryDir dir_;
    QString programDir_;
    QString year_;
};

}  // namespace korva::test

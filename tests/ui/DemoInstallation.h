#pragma once
// A fresh local installation of the demo municipality for one test: NUVEO.INI, the demo
// database (a copy of one template built per test program), the court revenue table in TABDEF
// and an empty output folder. Removed on destruction. Under a test server (TestServer.h) it is a
// server installation whose database that server holds.

#include "database/Installation.h"

#include <QString>
#include <QTemporaryDir>

namespace korva::test {

class DemoInstallation {
public:
    DemoInstallation();

    QString programDir() const;  // with its trailing separator
    Installation installation() const;
    QString databasePath() const;
    QString tabdefDir() const;
    QString outFolder() const;   // with its trailing separator
    QString iniPath() const;

    void setIniValue(const QString& section, const QString& key, const QString& value) const;

private:
    QTemporaryDir dir_;
    QString programDir_;
};

}  // namespace korva::test

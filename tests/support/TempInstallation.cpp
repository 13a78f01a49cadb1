/*
 * Lays out a temporary installation. It writes NUVEO.INI as Windows-1252 with CR LF lines, creates
 * ARQ<year> and TABDEF, then builds the fiscal year's database from the given scripts. programDir_
 * is absolute and ends in '/', and every path accessor just appends a name to it.
 */
#include "TempInstallation.h"

#include "TestServer.h"

#include "core/Windows1252.h"
#include "database/ProfileIni.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace korva::test {

namespace {

QString iniText(const QString& year, const QString& programDir)
{
    // Ano comes first, then the keys that place the databases; locally, year 2015 gives Ano=2015,
    // an empty Servidor and Caminho_Base_Dados set to the program folder.
    QString text = QStringLiteral("[NUVEO]\r\nAno=%1\r\n").arg(year);
    for (const auto& [key, value] : installationIniKeys(programDir))
        text += key + u'=' + value + QStringLiteral("\r\n");
    return text;
}

}  // namespace

TempInstallation::TempInstallation(const std::vector<SqlScript>& scripts, const QString& year)
    : dir_(temporaryFolderTemplate()), year_(year)
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder: " + dir_.errorString().toStdString());
    programDir_ = QDir(dir_.path()).absolutePath() + QLatin1Char('/');

    QFile ini(iniPath());
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + iniPath().toStdString());
    ini.write(encodeWindows1252(iniText(year_, programDir_)));
    ini.close();

    QDir root(programDir_);
    // mkdir, not mkpath; the folder is new, and an existing subfolder would count as a failure.
    if (!root.mkdir(QStringLiteral("ARQ") + year_) || !root.mkdir(QStringLiteral("TABDEF")))
        throw std::runtime_error("cannot create the installation folders in " + programDir_.toStdString());
    // Under a test server this goes to the server: dir_ was made from temporaryFolderTemplate(),
    // so the path lies in the shared folder.
    createDatabase(databasePath(), scripts);
}

QString TempInstallation::programDir() const
{
    return programDir_;
}

Installation TempInstallation::installation() const
{
    return Installation(programDir_, QLatin1Char('/'));
}

QString TempInstallation::iniPath() const
{
    return programDir_ + QStringLiteral("NUVEO.INI");
}

QString TempInstallation::databasePath() const
{
    return programDir_ + QStringLiteral("ARQ%1/NUVEO%1.FDB").arg(year_);
}

QString TempInstallation::tabdefDir() const
{
    return programDir_ + QStringLiteral("TABDEF/");
}

void TempInstallation::setIniValue(const QString& key, const QString& value) const
{
    if (!ProfileIni(iniPath()).writeString(QStringLiteral("NUVEO"), key, value))
        throw std::runtime_error("cannot write " + iniPath().toStdString());
}

}  // namespace korva::test

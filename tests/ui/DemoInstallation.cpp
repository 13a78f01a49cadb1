/*
 * Sets up a demo installation for UI tests: a program folder with NUVEO.INI, ARQ2015, TABDEF and
 * out, a copy of the demo database and one TABDEF XML file. The demo database is built once per
 * process from the schema and the demo data, then copied into each installation. Every test
 * therefore starts from the same data and may change its own copy. Sources come from
 * KORVA_SOURCE_DIR, and folders from the temporary-folder template, which puts them in the shared
 * folder under a test server.
 */
#include "DemoInstallation.h"

#include "TempDatabase.h"
#include "TestServer.h"

#include "database/ProfileIni.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <stdexcept>

namespace korva::test {

namespace {

QString sourceFile(const QString& relative)
{
    // With KORVA_SOURCE_DIR unset this is relative to the working folder. accountingSchema()
    // throws in that case, and since the template database is built first, it fails before any
    // copy.
    return QDir(qEnvironmentVariable("KORVA_SOURCE_DIR")).filePath(relative);
}

// Loading the demo data takes a while: it is loaded once and copied for every test.
const QString& templateDatabase()
{
    // Kept in a static so the template outlives each installation; its folder is removed when the
    // process exits.
    static std::unique_ptr<QTemporaryDir> folder;
    static QString path;
    if (path.isEmpty()) {
        folder = std::make_unique<QTemporaryDir>(temporaryFolderTemplate());
        path = QDir(folder->path()).filePath(QStringLiteral("DEMO.FDB"));
        createDatabase(path, {SqlScript::accountingSchema(), SqlScript::file(sourceFile(QStringLiteral("db/demo-data.sql")))});
    }
    return path;
}

void copy(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString() + " to " + to.toStdString());
    // Sets owner read and write on the copy, whatever permissions the source file had.
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

DemoInstallation::DemoInstallation() : dir_(temporaryFolderTemplate())
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    programDir_ = QDir(dir_.path()).absolutePath() + QLatin1Char('/');
    QDir root(programDir_);
    // mkpath also succeeds for a folder that already exists.
    if (!root.mkpath(QStringLiteral("ARQ2015")) || !root.mkpath(QStringLiteral("TABDEF")) || !root.mkpath(QStringLiteral("out")))
        throw std::runtime_error("cannot create the installation folders in " + programDir_.toStdString());
    // Ano is written first, then the keys from installationIniKeys, each through ProfileIni.
    setIniValue(QStringLiteral("NUVEO"), QStringLiteral("Ano"), QStringLiteral("2015"));
    for (const auto& [key, value] : installationIniKeys(programDir_))
        setIniValue(QStringLiteral("NUVEO"), key, value);
    // The first installation of the process builds the template here; later ones only copy it.
    copy(templateDatabase(), databasePath());
    copy(sourceFile(QStringLiteral("db/AM_RECEITAS_2015.xml")), tabdefDir() + QStringLiteral("AM_RECEITAS_2015.xml"));
}

QString DemoInstallation::programDir() const { return programDir_; }

Installation DemoInstallation::installation() const { return Installation(programDir_, QLatin1Char('/')); }

QString DemoInstallation::databasePath() const { return programDir_ + QStringLiteral("ARQ2015/NUVEO2015.FDB"); }

QString DemoInstallation::tabdefDir() const { return programDir_ + QStringLiteral("TABDEF/"); }

QString DemoInstallation::outFolder() const { return programDir_ + QStringLiteral("out/"); }

QString DemoInstallation::iniPath() const { return programDir_ + QStringLiteral("NUVEO.INI"); }

void DemoInstallation::setIniValue(const QString& section, const QString& key, const QString& value) const
{
    if (!ProfileIni(iniPath()).writeString(section, key, value))
        throw std::runtime_error("cannot write " + iniPath().toStdString());
}

}  // namespace korva::test

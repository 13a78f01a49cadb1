#include "database/Installation.h"

#include "database/ProfileIni.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace korva {

using namespace Qt::StringLiterals;

namespace {

const QString kNuveoIni = u"NUVEO.INI"_s;

// The platform ignores the case of file names; a copy carried to another system may not.
QString fileInFolder(const QString& folder, const QString& name)
{
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return exact;
}

QString withTrailingSeparator(const QString& folder, QChar separator)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    if (folder.contains(u'/'))
        return folder + u'/';
    if (folder.contains(u'\\'))
        return folder + u'\\';
    return folder + separator;
}

}  // namespace

FolderCreationError::FolderCreationError(const QString& folder)
    : std::runtime_error((u"Não é possível criar o diretório: "_s + folder).toStdString())
{
}

QString FolderCreationError::message() const { return QString::fromStdString(what()); }

YearConversionError::YearConversionError(const QString& text)
    : std::runtime_error((u"'"_s + text + u"' não é um valor inteiro válido"_s).toStdString())
{
}

QString YearConversionError::message() const { return QString::fromStdString(what()); }

Installation::Installation(QString programDir, QChar separator)
    : programDir_(withTrailingSeparator(programDir, separator)), separator_(separator)
{
}

QString Installation::programDir() const { return programDir_; }

QChar Installation::separator() const { return separator_; }

QString Installation::camIniUsuario(const QString& arqIni, bool substituir) const
{
    const ProfileIni programIni(fileInFolder(programDir_, kNuveoIni));
    const bool terminalServices =
        programIni.readString(u"NUVEO"_s, u"TERMINAL_SERVICES"_s, u"N"_s).trimmed() == u"S";
    const QString appData = GetEnvVarValue(u"APPDATA"_s);
    // Without APPDATA there is no private folder to copy to: everyone shares the program's INI.
    if (!terminalServices || appData.trimmed().isEmpty())
        return programDir_;

    const QChar sep = appData.contains(u'/') ? u'/' : u'\\';
    const QString userDir = appData + sep + u"Altaris"_s + sep + u"NUVEO_8"_s + sep;
    if (substituir || !QFileInfo::exists(fileInFolder(userDir, arqIni))) {
        // QFile::copy never overwrites, so with `substituir` an existing copy makes this fail.
        if (!QDir().mkpath(userDir) || !QFile::copy(fileInFolder(programDir_, arqIni), userDir + arqIni))
            return programDir_;
    }
    return QFileInfo::exists(fileInFolder(userDir, arqIni)) ? userDir : programDir_;
}

QString Installation::nuveoIniPath() const
{
    return fileInFolder(camIniUsuario(kNuveoIni), kNuveoIni);
}

QString GetEnvVarValue(const QString& varName)
{
    return qEnvironmentVariable(varName.toLocal8Bit().constData());
}

QString programFolder()
{
    const QString fromEnvironment = GetEnvVarValue(u"KORVA_DIR"_s);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

}  // namespace korva

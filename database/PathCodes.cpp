// Path codes: a short code turned into a folder or a database location.
// Locations for the database server use its separator (Barra); folders for this workstation use
// the installation's separator.

#include "database/Installation.h"
#include "database/InstallationSettings.h"

#include <QDir>
#include <QFileInfo>

namespace korva {

using namespace Qt::StringLiterals;

namespace {

struct Resolution {
    const InstallationSettings& s;
    QString code;  // upper-cased
    QString tipo;  // as the caller wrote it
    QString sep;   // this workstation's separator
};

qint64 toWholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw YearConversionError(text);
    return value;
}

bool isOlderYearCode(const QString& code)
{
    return code.startsWith(u"B2A") || code.startsWith(u"B3A") || code.startsWith(u"B4A");
}

// AnoAnt: DA and BA take the years to go back from the code's suffix (1 without one);
// B2A, B3A and B4A go back 2, 3 or 4 years whatever follows.
QString earlierYear(const Resolution& r)
{
    const qint64 ano = toWholeNumber(r.s.ANO);
    qint64 back = 0;
    if (isOlderYearCode(r.code)) {
        back = r.code[1].digitValue();
    } else {
        const QString suffix = r.tipo.mid(2);
        back = suffix.isEmpty() ? 1 : toWholeNumber(suffix);
    }
    return QString::number(ano - back);
}

QString withTrailing(const QString& folder, const QString& sep)
{
    return folder.endsWith(sep) ? folder : folder + sep;
}

QString ensured(const QString& folder)
{
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        throw FolderCreationError(folder);
    return folder;
}

QString serverPath(const Resolution& r)
{
    const InstallationSettings& s = r.s;
    const QString& code = r.code;
    const QString& sep = r.sep;
    const QString barra = s.Barra();
    const QString dirYear = s.Dir + u"ARQ"_s + s.ANO + sep;    // as this workstation sees it
    const QString camYear = s.Cam + u"ARQ"_s + s.ANO + barra;  // as the server sees it

    if (code == u"D")
        return dirYear;
    if (code == u"B")
        return s.Ser + u':' + camYear;
    if (code.startsWith(u"DA"))
        return s.Dir + u"ARQ"_s + earlierYear(r) + sep;
    if (code.startsWith(u"BA") || isOlderYearCode(code))
        return s.Ser + u':' + s.Cam + u"ARQ"_s + earlierYear(r) + barra;
    if (code == u"TD")
        return withTrailing(s.DirNUVEO8_TABDEF, sep) + u"TABDEF"_s + sep;
    if (code == u"TB") {
        // A folder already ended by either separator gets no second one.
        const bool ended = s.SerTB.endsWith(u'\\') || s.SerTB.endsWith(barra);
        return s.SerTABDEF + u':' + s.SerTB + (ended ? QString() : barra) + u"TABDEF"_s + barra;
    }
    if (code == u"BK")
        return camYear;
    if (code == u"BKA")
        return s.Cam + u"ARQ"_s + QString::number(toWholeNumber(s.ANO) - 1) + barra;
    if (code == u"BKT")
        return camYear + u"TEMP"_s + barra;
    if (code == u"BKAD")
        return ensured(dirYear + u"BCK"_s + sep);
    if (code == u"BKAB") {
        ensured(dirYear + u"BCK"_s + sep);
        return camYear + u"BCK"_s + barra;
    }
    if (code == u"AP")
        return s.Dir;
    if (code == u"TPD")
        return ensured(dirYear + u"TEMP"_s + sep);
    if (code == u"TPB") {
        ensured(dirYear + u"TEMP"_s + sep);
        return camYear + u"TEMP"_s + barra;
    }
    if (code == u"DE")
        return ensured(dirYear + u"EXPORTA"_s + sep);
    if (code == u"DI")
        return ensured(dirYear + u"IMPORTA"_s + sep);
    if (code == u"RTM")
        return ensured(s.Dir + u"RTM"_s + sep);
    if (code == u"EXE")
        return withTrailing(s.DirNUVEO8, sep);
    return {};
}

QString localPath(const Resolution& r)
{
    const InstallationSettings& s = r.s;
    const QString& code = r.code;
    const QString& sep = r.sep;
    const QString camYear = s.Cam + u"ARQ"_s + s.ANO + sep;

    if (code == u"B" || code == u"D" || code == u"BK")
        return camYear;
    if (code.startsWith(u"BA") || code.startsWith(u"DA") || isOlderYearCode(code))
        return s.Cam + u"ARQ"_s + earlierYear(r) + sep;
    if (code == u"AP")
        return s.Cam;
    if (code == u"BKAD" || code == u"BKAB")
        return ensured(camYear + u"BCK"_s + sep);
    if (code == u"TPB" || code == u"TPD")
        return ensured(camYear + u"TEMP"_s + sep);
    if (code == u"DE")
        return ensured(camYear + u"EXPORTA"_s + sep);
    if (code == u"DI")
        return ensured(camYear + u"IMPORTA"_s + sep);
    if (code == u"RTM")
        return ensured(s.Cam + u"RTM"_s + sep);
    if (code == u"EXE")
        return withTrailing(s.CamNUVEO8, sep);
    return withTrailing(s.CamNUVEO8, sep) + u"TABDEF"_s + sep;
}

}  // namespace

QString Installation::CaminhoDB(const QString& tipo) const
{
    const InstallationSettings settings = readInstallationSettings(nuveoIniPath());
    const Resolution resolution{settings, asciiUpper(tipo), tipo, QString(separator_)};
    return settings.isServerInstallation() ? serverPath(resolution) : localPath(resolution);
}

}  // namespace korva

#include "database/InstallationSettings.h"

#include "database/ProfileIni.h"

namespace korva {

namespace {

constexpr QStringView kProductMarker = u"NUVEO_8";

bool isBlankText(const QString& text)
{
    return text.trimmed().isEmpty();
}

}  // namespace

QString asciiUpper(QStringView text)
{
    QString upper = text.toString();
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

QString cutAtProductMarker(const QString& folder)
{
    for (qsizetype i = 0; i + kProductMarker.size() <= folder.size(); ++i) {
        if (asciiUpper(QStringView(folder).sliced(i, kProductMarker.size())) == kProductMarker)
            return folder.first(i).append(kProductMarker);
    }
    return folder;
}

QString InstallationSettings::Barra() const
{
    return SO_Servidor == u"LINUX" ? QStringLiteral("/") : QStringLiteral("\\");
}

InstallationSettings readInstallationSettings(const QString& iniPath)
{
    const ProfileIni ini(iniPath);
    const QString section = QStringLiteral("NUVEO");
    InstallationSettings s;
    s.ANO = ini.readString(section, QStringLiteral("Ano"));
    s.Ser = ini.readString(section, QStringLiteral("Servidor"));
    s.SerTABDEF = ini.readString(section, QStringLiteral("ServidorTABDEF"));
    s.SO_Servidor = ini.readString(section, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    s.Cam = ini.readString(section, QStringLiteral("Caminho_Base_Dados"));
    s.Dir = ini.readString(section, QStringLiteral("Diretorio_Servidor"));
    s.SerTB = ini.readString(section, QStringLiteral("Caminho_Base_Dados_TABDEF"));
    s.DirTABDEF = ini.readString(section, QStringLiteral("Diretorio_Servidor_TABDEF"));

    if (isBlankText(s.DirTABDEF))
        s.DirTABDEF = s.Dir;
    s.CamNUVEO8 = cutAtProductMarker(s.Cam);
    if (s.SerTB.isEmpty())
        s.SerTB = s.CamNUVEO8;
    if (s.SerTABDEF.isEmpty())
        s.SerTABDEF = s.Ser;
    s.DirNUVEO8 = cutAtProductMarker(s.Dir);
    s.DirNUVEO8_TABDEF = cutAtProductMarker(s.DirTABDEF);
    return s;
}

}  // namespace korva

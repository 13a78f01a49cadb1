#include "engine/RunParameters.h"

#include "database/ProfileIni.h"

namespace korva::engine {

namespace {
const QString kSection = QStringLiteral("KORVA");
const QString kEarlierFolders = QStringLiteral("ANTERIORES");
// Windows allows no "|" in a folder name.
const QChar kFolderSeparator = u'|';
}

QString runParametersFileName() { return QStringLiteral("KORVAPARAM.INI"); }

RunParameters RunParameters::read(const QString& iniPath)
{
    const ProfileIni ini(iniPath);
    RunParameters p;
    p.caminho = ini.readString(kSection, QStringLiteral("CAMINHO"));
    p.entidade = ini.readInteger(kSection, QStringLiteral("ENTIDADE"), 0);
    p.referencia = ini.readInteger(kSection, QStringLiteral("REFERENCIA"), -1);
    p.vazio = ini.readBool(kSection, QStringLiteral("VAZIO"), false);
    p.ckOrca = ini.readBool(kSection, QStringLiteral("CKORCA"), true);
    p.ckCont = ini.readBool(kSection, QStringLiteral("CKCONT"), true);
    p.ckJuri = ini.readBool(kSection, QStringLiteral("CKJURI"), true);
    p.ckExec = ini.readBool(kSection, QStringLiteral("CKEXEC"), true);
    p.anteriores = ini.readString(kSection, kEarlierFolders).split(kFolderSeparator, Qt::SkipEmptyParts);
    return p;
}

bool RunParameters::write(const QString& iniPath) const
{
    const ProfileIni ini(iniPath);
    return ini.writeString(kSection, QStringLiteral("CAMINHO"), caminho)
        && ini.writeInteger(kSection, QStringLiteral("ENTIDADE"), entidade)
        && ini.writeInteger(kSection, QStringLiteral("REFERENCIA"), referencia)
        && ini.writeBool(kSection, QStringLiteral("VAZIO"), vazio)
        && ini.writeBool(kSection, QStringLiteral("CKORCA"), ckOrca)
        && ini.writeBool(kSection, QStringLiteral("CKCONT"), ckCont)
        && ini.writeBool(kSection, QStringLiteral("CKJURI"), ckJuri)
        && ini.writeBool(kSection, QStringLiteral("CKEXEC"), ckExec);
}

bool RunParameters::writeEarlierFolders(const QString& iniPath, const QStringList& folders)
{
    return ProfileIni(iniPath).writeString(kSection, kEarlierFolders, folders.join(kFolderSeparator));
}

}  // namespace korva::engine

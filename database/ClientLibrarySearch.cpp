#include "database/ClientLibrarySearch.h"

#include <QDir>

namespace korva::db {
namespace {

// `folder` and `name` joined with the folder's own separator (a back slash for "C:\NUVEO" or
// "\\servidor\nuveo", a slash otherwise), whatever the system.
QString inFolder(const QString& folder, const QString& name)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    const bool backslashes = folder.contains(u'\\') && !folder.contains(u'/');
    return folder + (backslashes ? u'\\' : u'/') + name;
}

// One file however its separators, its letter case or a trailing separator of its folder are written.
QString comparable(const QString& path)
{
    return QDir::cleanPath(QString(path).replace(u'\\', u'/')).toCaseFolded();
}

}  // namespace

QStringList clientLibraryCandidates(const ClientLibraryPlaces& places)
{
    if (!places.iniChoice.trimmed().isEmpty())
        return {places.iniChoice};
    QStringList candidates;
    QStringList seen;
    const auto add = [&](const QString& candidate) {
        const QString key = comparable(candidate);
        if (seen.contains(key))
            return;
        seen << key;
        candidates << candidate;
    };
    for (const QString& folder : places.folders) {
        if (!folder.trimmed().isEmpty())
            add(inFolder(folder, places.libraryName));
    }
    add(places.libraryName);
    if (!places.registeredFolder.trimmed().isEmpty())
        add(inFolder(places.registeredFolder, places.libraryName));
    return candidates;
}

QString clientLibraryMissingText(const QString& libraryName, const QList<FailedLoad>& tried)
{
    QString text = QStringLiteral("A biblioteca cliente do Firebird (%1) não foi encontrada. Instale nesta máquina o "
                                  "cliente Firebird do NUVEO (%1, 64 bits, versão 3 ou mais nova), ou "
                                  "indique o arquivo na chave DLL do NUVEO.INI.\nProcurada em:")
                       .arg(libraryName);
    for (const FailedLoad& failed : tried)
        text += QStringLiteral("\n  %1: %2").arg(failed.library, failed.reason);
    return text;
}

}  // namespace korva::db

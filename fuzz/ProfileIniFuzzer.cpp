// Fuzzes the INI reader and writer with arbitrary file contents.
// Input: the first line is a value to write (Windows-1252 bytes), the rest is the file.
// Promises checked: reading never fails, a written value reads back exactly, and writing one
// key changes no other key.

#include "FuzzSupport.h"

#include "core/Windows1252.h"
#include "database/ProfileIni.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

using korva::fuzz::require;
using korva::fuzz::scratchFolder;

const QString& iniPath()
{
    static QTemporaryDir folder(scratchFolder() + QStringLiteral("/korva-fuzz-ini-XXXXXX"));
    static const QString path = folder.filePath(QStringLiteral("NUVEO.INI"));
    return path;
}

struct Key {
    const char16_t* section;
    const char16_t* name;
};

// Keys of the suite's INI and of the program's parameter INI, in several letter cases.
const Key kKeys[] = {{u"NUVEO", u"Ano"},      {u"nuveo", u"SERVIDOR"}, {u"NUVEO", u"Caminho_Base_Dados"},
                     {u"KORVA", u"CAMINHO"}, {u"Korva", u"entidade"}, {u"TALIM2013", u"BLOCO_NOTAS"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray valueBytes = newline < 0 ? input : input.left(newline);
    const QByteArray fileBytes = newline < 0 ? QByteArray() : input.mid(newline + 1);

    QFile file(iniPath());
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the fuzz file can be written");
    file.write(fileBytes);
    file.close();

    const korva::ProfileIni ini(iniPath());
    QString before[std::size(kKeys)];
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const QString section = QString::fromUtf16(kKeys[i].section);
        const QString name = QString::fromUtf16(kKeys[i].name);
        before[i] = ini.readString(section, name, QStringLiteral("\x01missing"));
        ini.readInteger(section, name, 0);
        ini.readBool(section, name, false);
    }

    // A line break cannot be stored in an INI value; the writer refuses such values.
    const QString value = korva::decodeWindows1252(valueBytes.left(valueBytes.indexOf('\r')));
    const std::size_t target = size % std::size(kKeys);
    const QString section = QString::fromUtf16(kKeys[target].section);
    const QString name = QString::fromUtf16(kKeys[target].name);
    if (!ini.writeString(section, name, value))
        return 0;
    require(ini.readString(section, name) == value, "a written value reads back exactly");
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const bool sameKey = QString::fromUtf16(kKeys[i].section).compare(section, Qt::CaseInsensitive) == 0
            && QString::fromUtf16(kKeys[i].name).compare(name, Qt::CaseInsensitive) == 0;
        if (!sameKey) {
            const QString after = ini.readString(QString::fromUtf16(kKeys[i].section),
                                                 QString::fromUtf16(kKeys[i].name), QStringLiteral("\x01missing"));
            require(after == before[i], "writing one key leaves the others as they were");
        }
    }
    return 0;
}

// Fuzzes path-code resolution with arbitrary installation INIs and codes.
// Input: the first line is the path code, the rest is NUVEO.INI.
// Promises checked: the only failures are the two the resolver documents, and a code resolves
// alike in any letter case.
//
// Codes that create a folder are left out: with a fuzzed base folder they would create
// folders anywhere on this machine. Their resolution differs from the others only by that step.

#include "FuzzSupport.h"

#include "database/Installation.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

using korva::fuzz::require;
using korva::fuzz::scratchFolder;

struct Sandbox {
    QTemporaryDir programDir{scratchFolder() + QStringLiteral("/korva-fuzz-path-XXXXXX")};
    Sandbox()
    {
        // With terminal services on, the private copy of the INI goes below APPDATA.
        QDir(programDir.path()).mkdir(QStringLiteral("appdata"));
        qputenv("APPDATA", QFile::encodeName(programDir.filePath(QStringLiteral("appdata"))));
    }
};

Sandbox& sandbox()
{
    static Sandbox instance;
    return instance;
}

bool createsFolders(const QString& code)
{
    static const QStringList ensuring = {QStringLiteral("BKAD"), QStringLiteral("BKAB"), QStringLiteral("TPD"),
                                         QStringLiteral("TPB"),  QStringLiteral("DE"),   QStringLiteral("DI"),
                                         QStringLiteral("RTM")};
    return ensuring.contains(code.toUpper());
}

QString asciiLower(QString text)
{
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

QString resolve(const korva::Installation& installation, const QString& code, bool& failed)
{
    failed = false;
    try {
        return installation.CaminhoDB(code);
    } catch (const korva::YearConversionError& error) {
        require(!error.message().isEmpty(), "a year failure names the text");
    } catch (const korva::FolderCreationError&) {
        require(false, "no folder is created by the codes fuzzed here");
    }
    failed = true;
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QString code = QString::fromLatin1(newline < 0 ? input : input.left(newline)).trimmed();
    if (code.size() > 16 || createsFolders(code))
        return 0;

    const QString programDir = sandbox().programDir.path();
    QFile::remove(sandbox().programDir.filePath(QStringLiteral("appdata/Altaris/NUVEO_8/NUVEO.INI")));
    QFile ini(programDir + QStringLiteral("/NUVEO.INI"));
    require(ini.open(QIODevice::WriteOnly | QIODevice::Truncate), "the fuzz INI can be written");
    ini.write(newline < 0 ? QByteArray() : input.mid(newline + 1));
    ini.close();

    const korva::Installation installation(programDir, QLatin1Char('/'));
    bool failed = false;
    const QString path = resolve(installation, code, failed);
    bool lowerFailed = false;
    const QString lower = resolve(installation, asciiLower(code), lowerFailed);
    require(failed == lowerFailed, "letter case does not decide whether a code resolves");
    require(path == lower, "letter case does not change a resolved path");
    return 0;
}

#include "database/ProfileIni.h"

#include "SettingsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korva {
namespace {

using namespace Qt::StringLiterals;
using test::readBytes;
using test::writeBytes;

const QString kFallback = QStringLiteral("<ausente>");

class ProfileIniTest : public ::testing::Test {
protected:
    QString iniPath() const { return dir_.filePath(QStringLiteral("TESTE.INI")); }
    ProfileIni ini() const { return ProfileIni(iniPath()); }
    void writeIni(const QByteArray& bytes) const { ASSERT_TRUE(writeBytes(iniPath(), bytes)); }

    QTemporaryDir dir_;
};

TEST_F(ProfileIniTest, ReadsValuesAsThePlatformDoes)
{
    struct Case {
        const char* name;
        QByteArray file;
        QString key;
        QString expected;
    };
    const Case cases[] = {
        {"names are case-blind", "[Nuveo]\r\nano=2015\r\n", "ANO", "2015"},
        {"blanks around name and value", "[NUVEO]\r\n  Ano  =   2015 \t\r\n", "Ano", "2015"},
        {"section name with blanks", "[ NUVEO ]\r\nAno=2015\r\n", "Ano", "2015"},
        {"double quotes removed, blanks inside kept", "[NUVEO]\r\nCaminho=\" C:\\Saida\\ \"\r\n", "Caminho",
         " C:\\Saida\\ "},
        {"unmatched quote kept", "[NUVEO]\r\nCaminho=\"C:\\Saida\r\n", "Caminho", "\"C:\\Saida"},
        {"lone quote kept", "[NUVEO]\r\nCaminho=\"\r\n", "Caminho", "\""},
        {"backslashes literal", "[NUVEO]\r\nDir=\\\\srv\\NUVEO_8\\n\\t\r\n", "Dir", "\\\\srv\\NUVEO_8\\n\\t"},
        {"equals sign inside the value", "[NUVEO]\r\nSql=a=b\r\n", "Sql", "a=b"},
        {"first occurrence wins", "[NUVEO]\r\nAno=2015\r\nAno=2016\r\n", "Ano", "2015"},
        {"comment skipped", "[NUVEO]\r\n; Ano=2014\r\nAno=2015\r\n", "Ano", "2015"},
        {"comment is not a key", "[NUVEO]\r\n;Ano=2014\r\n", "Ano", kFallback},
        {"line without equals skipped", "[NUVEO]\r\nAno\r\nAno=2015\r\n", "Ano", "2015"},
        {"key of another section", "[OUTRA]\r\nAno=2014\r\n[NUVEO]\r\nDLL=x\r\n", "Ano", kFallback},
        {"key before any section", "Ano=2014\r\n[NUVEO]\r\n", "Ano", kFallback},
        {"missing section", "[OUTRA]\r\nAno=2014\r\n", "Ano", kFallback},
        {"empty value is present", "[NUVEO]\r\nAno=\r\n", "Ano", ""},
        {"LF line ends", "[NUVEO]\nAno=2015\nDLL=fb.dll\n", "DLL", "fb.dll"},
        {"last line without line end", "[NUVEO]\r\nAno=2015", "Ano", "2015"},
        {"same section twice", "[NUVEO]\r\nAno=2015\r\n[X]\r\n[nuveo]\r\nDLL=fb.dll\r\n", "DLL", "fb.dll"},
        {"Windows-1252 bytes", "[NUVEO]\r\nNome=Jo\xE3o \x80 \x93x\x94\r\n", "Nome", u"João € “x”"_s},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[NUVEO]\r\nNome=Jo\xC3\xA3o\r\n", "Nome", u"João"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeIni(c.file);
        EXPECT_EQ(ini().readString(QStringLiteral("NUVEO"), c.key, kFallback), c.expected);
    }
}

TEST_F(ProfileIniTest, MissingOrUnreadableFileGivesTheFallbacks)
{
    for (const QString& path : {iniPath(), dir_.path()}) {  // absent file; a folder in its place
        SCOPED_TRACE(path.toStdString());
        const ProfileIni missing(path);
        EXPECT_EQ(missing.readString(QStringLiteral("NUVEO"), QStringLiteral("Ano"), kFallback), kFallback);
        EXPECT_EQ(missing.readInteger(QStringLiteral("NUVEO"), QStringLiteral("Ano"), 7), 7);
        EXPECT_TRUE(missing.readBool(QStringLiteral("NUVEO"), QStringLiteral("Ano"), true));
    }
}

TEST_F(ProfileIniTest, ReadsIntegersAndBooleans)
{
    struct Case {
        const char* value;
        int integer;   // with fallback -99
        bool boolean;  // with fallback true
    };
    const Case cases[] = {
        {"12", 12, true},    {" -3 ", -3, true},  {"+7", 7, true},          {"0", 0, false},
        {"1", 1, true},      {"abc", -99, true},  {"", -99, true},          {"1.5", -99, true},
        {"12abc", -99, true}, {"99999999999", -99, true}, {"\"0\"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        writeIni(QByteArray("[KORVA]\r\nVALOR=") + c.value + "\r\n");
        EXPECT_EQ(ini().readInteger(QStringLiteral("KORVA"), QStringLiteral("VALOR"), -99), c.integer);
        EXPECT_EQ(ini().readBool(QStringLiteral("KORVA"), QStringLiteral("VALOR"), true), c.boolean);
    }
    writeIni("[KORVA]\r\nVALOR=x\r\n");
    EXPECT_FALSE(ini().readBool(QStringLiteral("KORVA"), QStringLiteral("VALOR"), false));
}

TEST_F(ProfileIniTest, WritingChangesOnlyTheLineItWrites)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> before;  // nullopt: no file
        QString section;
        QString key;
        QString value;
        QByteArray after;
    };
    const Case cases[] = {
        {"file created", std::nullopt, "KORVA", "CAMINHO", "C:\\Saida\\", "[KORVA]\r\nCAMINHO=C:\\Saida\\\r\n"},
        {"section appended after a blank line", QByteArray("[NUVEO]\nAno=2015\n"), "KORVA", "VAZIO", "1",
         "[NUVEO]\nAno=2015\n\r\n[KORVA]\r\nVAZIO=1\r\n"},
        {"section appended to a file ended by a blank line", QByteArray("[NUVEO]\r\nAno=2015\r\n\r\n"), "KORVA",
         "VAZIO", "1", "[NUVEO]\r\nAno=2015\r\n\r\n[KORVA]\r\nVAZIO=1\r\n"},
        {"last line ended first", QByteArray("[NUVEO]\r\nAno=2015"), "NUVEO", "Servidor", "srv",
         "[NUVEO]\r\nAno=2015\r\nServidor=srv\r\n"},
        {"key added after the last key of its section",
         QByteArray("; topo\r\n[NUVEO]\r\nAno=2015\r\n\r\n; da outra\r\n[OUTRA]\nX=1\n"), "nuveo", "DLL", "fb",
         "; topo\r\n[NUVEO]\r\nAno=2015\r\nDLL=fb\r\n\r\n; da outra\r\n[OUTRA]\nX=1\n"},
        {"key added under an empty section", QByteArray("[KORVA]\r\n[NUVEO]\r\nAno=1\r\n"), "KORVA", "X", "2",
         "[KORVA]\r\nX=2\r\n[NUVEO]\r\nAno=1\r\n"},
        {"value replaced in place, spacing and line end kept",
         QByteArray("[NUVEO]\r\nAno = 2015 \r\nDLL=x\n[B]\r\nAno=1\r\n"), "NUVEO", "ANO", "2016",
         "[NUVEO]\r\nAno = 2016\r\nDLL=x\n[B]\r\nAno=1\r\n"},
        {"bytes of other lines untouched", QByteArray("[A]\r\nz=\x81\x8D\x90\xFF\r\nx=1\r\n"), "A", "x", "2",
         "[A]\r\nz=\x81\x8D\x90\xFF\r\nx=2\r\n"},
        {"Windows-1252 on disk", std::nullopt, "KORVA", "CAMINHO", u"Relatórios\\Março € 日"_s,
         "[KORVA]\r\nCAMINHO=Relat\xF3rios\\Mar\xE7o \x80 ?\r\n"},
        {"UTF-8 file stays UTF-8", QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n"), "A", "y", u"ção"_s,
         "\xEF\xBB\xBF[A]\r\nx=1\r\ny=\xC3\xA7\xC3\xA3o\r\n"},
        {"surrounding blanks kept by quotes", std::nullopt, "A", "x", " a ", "[A]\r\nx=\" a \"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniPath());
        if (c.before)
            writeIni(*c.before);
        EXPECT_TRUE(ini().writeString(c.section, c.key, c.value));
        EXPECT_EQ(readBytes(iniPath()), std::optional(c.after));
    }
}

TEST_F(ProfileIniTest, WrittenValuesReadBackUnchanged)
{
    const QString values[] = {"C:\\Saida\\", " antes", "depois ", "\"entre aspas\"", "", u"São Paulo €"_s,
                              "a=b", ";x", "\""};
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(ini().writeString(QStringLiteral("KORVA"), QStringLiteral("CAMINHO"), value));
        EXPECT_EQ(ini().readString(QStringLiteral("KORVA"), QStringLiteral("CAMINHO"), kFallback), value);
    }
    ASSERT_TRUE(ini().writeInteger(QStringLiteral("KORVA"), QStringLiteral("REFERENCIA"), -1));
    ASSERT_TRUE(ini().writeBool(QStringLiteral("KORVA"), QStringLiteral("VAZIO"), false));
    ASSERT_TRUE(ini().writeBool(QStringLiteral("KORVA"), QStringLiteral("CKORCA"), true));
    EXPECT_EQ(ini().readString(QStringLiteral("KORVA"), QStringLiteral("REFERENCIA")), QStringLiteral("-1"));
    EXPECT_EQ(ini().readString(QStringLiteral("KORVA"), QStringLiteral("VAZIO")), QStringLiteral("0"));
    EXPECT_EQ(ini().readString(QStringLiteral("KORVA"), QStringLiteral("CKORCA")), QStringLiteral("1"));
}

TEST_F(ProfileIniTest, RefusesWhatWouldBreakTheFile)
{
    struct Case {
        const char* name;
        QString section;
        QString key;
        QString value;
    };
    const Case cases[] = {
        {"line break in the value", "A", "x", "1\r\n[B]"},
        {"line feed in the key", "A", "x\ny", "1"},
        {"line break in the section", "A\r", "x", "1"},
        {"equals sign in the key", "A", "x=y", "1"},
        {"empty key", "A", " ", "1"},
        {"empty section", "", "x", "1"},
        {"key read as a comment", "A", ";x", "1"},
        {"key read as a section", "A", "[x]", "1"},
    };
    const QByteArray original("[A]\r\nx=0\r\n");
    writeIni(original);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ini().writeString(c.section, c.key, c.value));
        EXPECT_EQ(readBytes(iniPath()), std::optional(original));
    }
}

TEST_F(ProfileIniTest, WriteFailsWithoutTouchingAnything)
{
    const ProfileIni inMissingFolder(dir_.filePath(QStringLiteral("nao/existe/TESTE.INI")));
    EXPECT_FALSE(inMissingFolder.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_FALSE(QFile::exists(inMissingFolder.path()));

    // A folder where the INI should be cannot be read, whoever runs the program.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("TESTE.INI")));
    ASSERT_TRUE(writeBytes(iniPath() + QStringLiteral("/dentro.txt"), "x"));
    EXPECT_FALSE(ini().writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_EQ(readBytes(iniPath() + QStringLiteral("/dentro.txt")), std::optional(QByteArray("x")));
    const auto everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    EXPECT_EQ(QDir(dir_.path()).entryList(everything), QStringList{QStringLiteral("TESTE.INI")})
        << "no temporary file left beside it";
    ASSERT_TRUE(QDir(iniPath()).removeRecursively());

    // A file this user may not read keeps its content; root reads it anyway, so the folder above
    // is what every user meets.
    const QByteArray original("[A]\r\nx=0\r\ny=keep\r\n");
    writeIni(original);
    QFile::setPermissions(iniPath(), QFileDevice::WriteOwner);
    if (QFile file(iniPath()); !file.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(ini().writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    }
    QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readBytes(iniPath()), std::optional(original));
}

}  // namespace
}  // namespace korva

#include "database/Installation.h"

#include "SettingsTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korva {
namespace {

using namespace Qt::StringLiterals;
using test::readBytes;
using test::ScopedCurrentDir;
using test::ScopedEnv;
using test::writeBytes;

const QByteArray kProgramIni = "[NUVEO]\r\nTERMINAL_SERVICES=S\r\nAno=2015\r\n";
const QByteArray kUserIni = "[NUVEO]\r\nTERMINAL_SERVICES=S\r\nAno=2020\r\n";

class TerminalServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(programDir()));
    }
    QString programDir() const { return root_.filePath(u"prog"_s) + u'/'; }
    QString appData() const { return root_.filePath(u"appdata"_s); }
    QString userDir() const { return appData() + u"/Altaris/NUVEO_8/"_s; }
    void writeProgramIni(const QByteArray& bytes, const QString& name = u"NUVEO.INI"_s) const
    {
        ASSERT_TRUE(writeBytes(programDir() + name, bytes));
    }
    void writeUserIni(const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(userDir()));
        ASSERT_TRUE(writeBytes(userDir() + u"NUVEO.INI"_s, bytes));
    }

    QTemporaryDir root_;
};

TEST_F(TerminalServicesTest, LocatesTheInstallationIni)
{
    enum class AppData { Folder, Unset, Blank, UnderAFile };
    enum class Answer { ProgramFolder, UserFolder };
    enum class UserCopy { None, FromProgram, Kept };
    struct Case {
        const char* name;
        const char* terminalServices;  // nullptr: key absent
        AppData appData;
        bool userCopyBefore;
        bool substituir;
        Answer answer;
        UserCopy userCopyAfter;
    };
    const Case cases[] = {
        {"key absent is off", nullptr, AppData::Folder, false, false, Answer::ProgramFolder, UserCopy::None},
        {"lower-case s is off", "s", AppData::Folder, false, false, Answer::ProgramFolder, UserCopy::None},
        {"on: the copy is made", "S", AppData::Folder, false, false, Answer::UserFolder, UserCopy::FromProgram},
        {"S with blanks is on", "  S  ", AppData::Folder, false, false, Answer::UserFolder, UserCopy::FromProgram},
        {"on: an existing copy is kept", "S", AppData::Folder, true, false, Answer::UserFolder, UserCopy::Kept},
        {"replace flag cannot overwrite the copy", "S", AppData::Folder, true, true, Answer::ProgramFolder, UserCopy::Kept},
        {"no APPDATA", "S", AppData::Unset, false, false, Answer::ProgramFolder, UserCopy::None},
        {"blank APPDATA", "S", AppData::Blank, false, false, Answer::ProgramFolder, UserCopy::None},
        {"user folder cannot be made", "S", AppData::UnderAFile, false, false, Answer::ProgramFolder, UserCopy::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(appData()).removeRecursively();
        QFile::remove(appData());
        QByteArray programIni = kProgramIni;
        if (c.terminalServices)
            programIni.replace("TERMINAL_SERVICES=S", QByteArray("TERMINAL_SERVICES=") + c.terminalServices);
        else
            programIni.replace("TERMINAL_SERVICES=S\r\n", "");
        writeProgramIni(programIni);
        if (c.userCopyBefore)
            writeUserIni(kUserIni);
        if (c.appData == AppData::UnderAFile) {
            ASSERT_TRUE(writeBytes(appData(), "not a folder"));
        }

        std::optional<QString> appDataValue = appData();
        if (c.appData == AppData::Unset)
            appDataValue.reset();
        if (c.appData == AppData::Blank)
            appDataValue = u"   "_s;
        const ScopedEnv env("APPDATA", appDataValue);

        const Installation installation(programDir());
        EXPECT_EQ(installation.camIniUsuario(u"NUVEO.INI"_s, c.substituir),
                  c.answer == Answer::UserFolder ? userDir() : programDir());
        const std::optional<QByteArray> copy = readBytes(userDir() + u"NUVEO.INI"_s);
        switch (c.userCopyAfter) {
        case UserCopy::None: EXPECT_EQ(copy, std::nullopt); break;
        case UserCopy::FromProgram: EXPECT_EQ(copy, std::optional(programIni)); break;
        case UserCopy::Kept: EXPECT_EQ(copy, std::optional(kUserIni)); break;
        }
    }
}

TEST_F(TerminalServicesTest, PathCodesReadTheUsersCopy)
{
    writeProgramIni(kProgramIni);
    writeUserIni(kUserIni);
    const ScopedEnv env("APPDATA", appData());
    const Installation installation(programDir(), u'/');
    EXPECT_EQ(installation.nuveoIniPath(), userDir() + u"NUVEO.INI"_s);
    EXPECT_EQ(installation.CaminhoDB(u"B"_s), u"ARQ2020/"_s);
}

TEST_F(TerminalServicesTest, AppDataWithBackslashesGivesABackslashFolder)
{
    writeProgramIni(kProgramIni);
    const ScopedCurrentDir cwd(root_.path());  // where a relative backslash folder lands
    const QString roaming = test::windowsRoot(root_.path(), u"C:"_s) + u"\\Users\\ana\\AppData\\Roaming"_s;
    ASSERT_TRUE(QDir().mkpath(roaming));
    const ScopedEnv env("APPDATA", roaming);
    const Installation installation(programDir(), u'\\');
    EXPECT_EQ(installation.camIniUsuario(u"NUVEO.INI"_s), roaming + u"\\Altaris\\NUVEO_8\\"_s);
    EXPECT_EQ(readBytes(roaming + u"\\Altaris\\NUVEO_8\\NUVEO.INI"_s), std::optional(kProgramIni));
}

TEST_F(TerminalServicesTest, IniFileNameCaseDoesNotMatter)
{
    writeProgramIni("[nuveo]\r\nterminal_services=S\r\n", u"Nuveo.ini"_s);
    const ScopedEnv env("APPDATA", appData());
    const Installation installation(programDir());
    EXPECT_EQ(installation.camIniUsuario(u"NUVEO.INI"_s), userDir());
    EXPECT_TRUE(QFileInfo::exists(userDir() + u"NUVEO.INI"_s));
    EXPECT_EQ(installation.nuveoIniPath(), userDir() + u"NUVEO.INI"_s);

    // The file as it is named, however the system spells its path back.
    const ScopedEnv noAppData("APPDATA", std::nullopt);
    const QString found = installation.nuveoIniPath();
    EXPECT_EQ(QFileInfo(found), QFileInfo(programDir() + u"Nuveo.ini"_s)) << found.toStdString();
    EXPECT_TRUE(QFileInfo::exists(found)) << found.toStdString();
}

TEST(Installation, ProgramFolderAlwaysEndsWithASeparator)
{
    struct Case {
        QString given;
        QChar separator;
        QString expected;
    };
    const Case cases[] = {
        {"/opt/korva", u'/', "/opt/korva/"},
        {"/opt/korva/", u'/', "/opt/korva/"},
        {"/opt/korva", u'\\', "/opt/korva/"},
        {"C:\\NUVEO_8", u'\\', "C:\\NUVEO_8\\"},
        {"C:\\NUVEO_8\\", u'/', "C:\\NUVEO_8\\"},
        {"korva", u'\\', "korva\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        EXPECT_EQ(Installation(c.given, c.separator).programDir(), c.expected);
    }
}

TEST(Installation, ProgramFolderComesFromKorvaDirElseTheCurrentFolder)
{
    {
        const ScopedEnv env("KORVA_DIR", u"/opt/korva"_s);
        EXPECT_EQ(GetEnvVarValue(u"KORVA_DIR"_s), u"/opt/korva"_s);
        EXPECT_EQ(programFolder(), u"/opt/korva"_s);
    }
    const ScopedEnv env("KORVA_DIR", std::nullopt);
    EXPECT_EQ(GetEnvVarValue(u"KORVA_DIR"_s), QString());
    EXPECT_EQ(programFolder(), QDir::currentPath());  // no application object in this test
}

}  // namespace
}  // namespace korva

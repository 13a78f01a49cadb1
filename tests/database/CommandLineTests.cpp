#include "database/CommandLine.h"
#include "database/Installation.h"

#include "SettingsTestSupport.h"
#include "StandInEditor.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace korva {
namespace {

using namespace Qt::StringLiterals;

TEST(CommandLine, SplitsAsThePlatformReadsIt)
{
    struct Case {
        QString line;
        QString program;
        QStringList arguments;
    };
    const Case cases[] = {
        {u"notepad.exe \"C:\\Saida\\empenho.rem\""_s, u"notepad.exe"_s, {u"C:\\Saida\\empenho.rem"_s}},
        {u"\"C:\\Program Files\\Editor\\ed.exe\" \"a b\" c"_s, u"C:\\Program Files\\Editor\\ed.exe"_s,
         {u"a b"_s, u"c"_s}},
        {u"  /bin/true"_s, u"/bin/true"_s, {}},
        {u"ed"_s, u"ed"_s, {}},
        {u"\"sem fim"_s, u"sem fim"_s, {}},
        {QString(), QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const CommandLine split = splitCommandLine(c.line);
        EXPECT_EQ(split.program, c.program);
        EXPECT_EQ(split.arguments, c.arguments);
    }
}

class StartProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder_.filePath(u"meus programas"_s)));
        editor_ = test::writeStandInEditor(folder_.filePath(u"meus programas/editor"_s), record());
        ASSERT_FALSE(editor_.isEmpty());
    }
    QString editor() const { return editor_; }
    QString opened() const { return folder_.filePath(u"aberto empenho.rem"_s); }
    // Where the stand-in editor writes the name it was given.
    QString record() const { return folder_.filePath(u"editor recebeu.txt"_s); }

    QTemporaryDir folder_;
    QString editor_;
};

TEST_F(StartProgramTest, UnquotedProgramWithSpacesIsFound)
{
    const CommandLine split = splitCommandLine(editor() + u" \""_s + opened() + u'"');
    EXPECT_EQ(split.program, editor());
    EXPECT_EQ(split.arguments, QStringList{opened()});
}

TEST_F(StartProgramTest, StartsWithoutWaiting)
{
    ASSERT_TRUE(AbreModulo(editor() + u" \""_s + opened() + u'"'));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (test::readBytes(record()).value_or(QByteArray()).trimmed().isEmpty()
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(QString::fromUtf8(test::readBytes(record()).value_or(QByteArray()).trimmed()), opened());
}

TEST_F(StartProgramTest, ReportsACommandThatDoesNotStart)
{
    EXPECT_FALSE(AbreModulo(folder_.filePath(u"nao existe/editor"_s) + u" x"_s));
    EXPECT_FALSE(AbreModulo(QString()));
    EXPECT_FALSE(AbreModulo(u"   "_s));
}

}  // namespace
}  // namespace korva

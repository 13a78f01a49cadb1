// Faults of the installation INI and of the parameter INI, as the command line meets them:
// each says what is wrong in one message, and no INI of the user is lost or changed by a refusal.

#include "FaultSupport.h"
#include "FileBytes.h"

#include "core/Windows1252.h"
#include "engine/RunParameters.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva;

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray iniText(const QString& baseFolder)
{
    return "[NUVEO]\r\nAno=2015\r\nServidor=\r\nCaminho_Base_Dados=" + encodeWindows1252(baseFolder) + "\r\n";
}

class SettingsFaultsTest : public ::testing::Test {
protected:
    faults::DemoInstallation installation_;
};

TEST_F(SettingsFaultsTest, BrokenInstallationIniIsRefusedAndLeftAsItWas)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const QString ini = installation_.iniPath();
    const Case cases[] = {
        {"empty", [&] { writeBytes(ini, {}); }, "chave \"Ano\" = ''"},
        {"binary junk", [&] { writeBytes(ini, QByteArray("\x00\x01\xFF\xFE\x00[NUVEO\x00\r\nAno", 17)); },
         "chave \"Ano\" = ''"},
        {"a folder in its place",
         [&] {
             QFile::remove(ini);
             QDir().mkdir(ini);
         },
         "Não foi possível ler o arquivo NUVEO.INI"},
        {"year with junk", [&] { installation_.setIniValue("Ano", "2015a"); }, "'2015a'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir().rmdir(ini);
        writeBytes(ini, iniText(installation_.programDir()));
        c.arrange();
        const QByteArray before = test::readBytes(ini);

        for (const QStringList& args :
             {QStringList{"info"}, QStringList{"gerar", "--entidade", "1", "--mes", "1", "--pasta", installation_.outputFolder()}}) {
            const test::CommandOutcome r = test::runKorva(args, installation_.programDir());
            EXPECT_EQ(r.status, 2) << args.first().toStdString();
            EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
            EXPECT_FALSE(r.out.contains("Sucesso"));
        }
        EXPECT_EQ(test::readBytes(ini), before) << "a refused INI is not rewritten";
        EXPECT_TRUE(QDir(installation_.outputFolder()).isEmpty());
        EXPECT_FALSE(QFile::exists(installation_.logPath()));
    }
}

// Notepad saves "Unicode" INI files as UTF-16 with a byte-order mark, and the platform's profile
// functions read them; so does this program, and it keeps the encoding when it writes.
TEST_F(SettingsFaultsTest, Utf16InstallationIniIsReadAndKeepsItsEncoding)
{
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray bytes = utf16(QString::fromLatin1(iniText(installation_.programDir())) + "; São Gabriel\r\n");
    ASSERT_TRUE(writeBytes(installation_.iniPath(), bytes));

    const test::CommandOutcome r = test::runKorva({"info"}, installation_.programDir());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Exercício: 2015")) << r.out.toStdString();

    installation_.setIniValue("DLL", "");
    const QByteArray after = test::readBytes(installation_.iniPath());
    QStringEncoder fragment(QStringEncoder::Utf16LE);
    EXPECT_TRUE(after.startsWith("\xFF\xFE")) << "still UTF-16";
    EXPECT_TRUE(after.contains(QByteArray(fragment.encode(u"DLL=\r\n")))) << after.toHex().toStdString();
    EXPECT_TRUE(after.contains(QByteArray(fragment.encode(u"; São Gabriel\r\n"))));
}

// Apostrophes, "%" and double quotes in the base folder reach no SQL text and no format string.
TEST(SettingsFaults, QuotesAndPercentInTheBaseFolderAreJustCharacters)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = root.path() + "/Pref d'Oeste 100% \"Nova\" %1 %s/";
    ASSERT_TRUE(QDir().mkpath(base + "ARQ2015"));
    ASSERT_TRUE(QDir().mkpath(base + "TABDEF"));
    ASSERT_TRUE(QDir().mkpath(base + "out"));
    ASSERT_TRUE(writeBytes(base + "NUVEO.INI", iniText(base)));
    test::createDatabase(base + "ARQ2015/NUVEO2015.FDB", faults::demoDatabase());
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("KORVA_SOURCE_DIR") + "/db/AM_RECEITAS_2015.xml",
                            base + "TABDEF/AM_RECEITAS_2015.xml"));

    const test::CommandOutcome info = test::runKorva({"info"}, base);
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(base + "ARQ2015/NUVEO2015.FDB")) << info.out.toStdString();

    const test::CommandOutcome run = test::runKorva(
        {"gerar", "--entidade", "1", "--mes", "1", "--pasta", base + "out", "--grupos", "orcamento"}, base);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(base + "out/acaogoverno.rem"));
    EXPECT_EQ(engine::RunParameters::read(base + "ARQ2015/KORVAPARAM.INI").caminho, base + "out");
}

// A parameter INI that cannot be read or written does not stop the run, and one that is damaged
// keeps every line the program does not own.
TEST_F(SettingsFaultsTest, DamagedParameterIniKeepsForeignLines)
{
    const QString parameters = installation_.programDir() + "ARQ2015/KORVAPARAM.INI";
    const QStringList args{"gerar", "--entidade", "1", "--mes", "1", "--pasta", installation_.outputFolder(),
                           "--grupos", "orcamento", "--arquivos", "ACAOGOVERNO"};

    const QByteArray junk("\x00\x01", 2);
    ASSERT_TRUE(writeBytes(parameters, junk + "lixo\r\n[KORVA]\r\nENTIDADE=abc\r\n[OUTRA]\r\nX=1\r\n"));
    test::CommandOutcome r = test::runKorva(args, installation_.programDir());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray rewritten = test::readBytes(parameters);
    EXPECT_TRUE(rewritten.startsWith(junk + "lixo\r\n"));
    EXPECT_TRUE(rewritten.contains("[OUTRA]\r\nX=1\r\n"));
    EXPECT_EQ(engine::RunParameters::read(parameters).entidade, 0);

    QFile::remove(parameters);
    ASSERT_TRUE(QDir().mkdir(parameters));
    r = test::runKorva(args, installation_.programDir());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("não foi possível gravar " + parameters)) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(installation_.outputFolder() + "acaogoverno.rem"));
}

}  // namespace

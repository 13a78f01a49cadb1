// The korva command line as a user runs it: exit statuses, messages, files.

#include "KorvaCommand.h"
#include "TempInstallation.h"

#include "engine/RunParameters.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace korva;

namespace {

const char* const kData = R"SQL(
INSERT INTO CADCLI (CLNT1, MEXER, ENDERE, CGC) VALUES ('PREFEITURA DE TESTE', '2015', 'RUA A', '1');
INSERT INTO VERSAO (NROSCRIPT) VALUES (7245);
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura de Teste');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'Câmara Municipal');
COMMIT;
)SQL";

using Result = test::CommandOutcome;

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() : installation_({test::SqlScript::accountingSchema(), test::SqlScript::text(kData)})
    {
        QDir(installation_.programDir()).mkdir("out");
        QFile table(installation_.tabdefDir() + "AM_RECEITAS_2015.xml");
        table.open(QIODevice::WriteOnly);
        table.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS/></METADATA><ROWDATA/></DATAPACKET>");
    }

    Result korva(const QStringList& args, const QString& programDir = {})
    {
        return test::runKorva(args, programDir.isEmpty() ? installation_.programDir() : programDir);
    }

    QString out() const { return installation_.programDir() + "out/"; }

    test::TempInstallation installation_;
};

TEST_F(CommandLineTest, InfoListsWhatTheProgramSees)
{
    const Result r = korva({"info"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Banco de dados: " + test::connectionSettings(installation_.databasePath()).database))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Cliente: PREFEITURA DE TESTE"));
    EXPECT_TRUE(r.out.contains("Exercício: 2015"));
    EXPECT_TRUE(r.out.contains("Script: 7245"));
    EXPECT_TRUE(r.out.contains("  001 - PREFEITURA DE TESTE\n  002 - CÂMARA MUNICIPAL\n"));
}

TEST_F(CommandLineTest, InfoFailuresAreOneClearMessage)
{
    struct Case {
        const char* name;
        std::function<QString()> arrange;  // returns the program folder to use
        const char* message;
    };
    const Case cases[] = {
        {"no INI", [] { return QDir::tempPath() + "/korva-no-such-folder/"; }, "NUVEO.INI não encontrado"},
        {"bad year", [this] { installation_.setIniValue("Ano", "20x5"); return QString(); }, "'20x5'"},
        {"no database", [this] { installation_.setIniValue("Ano", "2016"); return QString(); }, "NUVEO2016.FDB"},
        {"bad library", [this] { installation_.setIniValue("DLL", "/nao/existe/libfb.so"); return QString(); },
         "/nao/existe/libfb.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installation_.setIniValue("Ano", "2015");
        installation_.setIniValue("DLL", "");
        const Result r = korva({"info"}, c.arrange());
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

TEST_F(CommandLineTest, GerarRunsAndRemembersTheChoices)
{
    const Result r = korva({"gerar", "--entidade", "2", "--mes", "3", "--pasta", out(), "--grupos", "orcamento",
                            "--arquivos", "ACAOGOVERNO"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The word agrees with the count: "1 linha", "0 linhas".
    const QRegularExpressionMatch line = QRegularExpression("acaogoverno\\.rem +(\\d+) (linhas?) ").match(r.out);
    ASSERT_TRUE(line.hasMatch()) << r.out.toStdString();
    EXPECT_EQ(line.captured(2), line.captured(1) == "1" ? "linha" : "linhas") << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Arquivos Gerados com Sucesso!"));
    EXPECT_TRUE(QFile::exists(out() + "acaogoverno.rem"));
    EXPECT_FALSE(QFile::exists(out() + "programatrabalho.rem"));
    EXPECT_TRUE(QFile::exists(installation_.programDir() + "LOG_ERROS.XML"));

    const auto saved = engine::RunParameters::read(installation_.installation().CaminhoDB("D") + "KORVAPARAM.INI");
    EXPECT_EQ(saved.caminho, out());
    EXPECT_EQ(saved.entidade, 1);
    EXPECT_EQ(saved.referencia, 2);
    EXPECT_TRUE(saved.ckOrca);
    EXPECT_FALSE(saved.ckCont);
}

TEST_F(CommandLineTest, GerarRefusals)
{
    struct Case {
        const char* name;
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {"unknown entity", {"--entidade", "9", "--mes", "1", "--pasta", out()}, "Entidade '9'"},
        {"bad month", {"--entidade", "1", "--mes", "13", "--pasta", out()}, "'13'"},
        {"no month", {"--entidade", "1", "--pasta", out()}, "--mes"},
        {"no entity", {"--mes", "1", "--pasta", out()}, "--entidade"},
        {"no folder", {"--entidade", "1", "--mes", "1"}, "--pasta"},
        {"missing folder", {"--entidade", "1", "--mes", "1", "--pasta", out() + "nada"},
         "Local onde o Arquivo será gerado Inexistente!"},
        {"unknown group", {"--entidade", "1", "--mes", "1", "--pasta", out(), "--grupos", "folha"}, "'folha'"},
        {"unknown file", {"--entidade", "1", "--mes", "1", "--pasta", out(), "--arquivos", "XPTO"}, "XPTO"},
        {"unknown option", {"--entidade", "1", "--mes", "1", "--pasta", out(), "--depressa", "1"}, "--depressa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = korva(QStringList{"gerar"} + c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("Sucesso"));
    }
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
}

TEST_F(CommandLineTest, HelpForTheProgramAndEachCommand)
{
    const Result all = korva({"--help"});
    EXPECT_EQ(all.status, 0);
    EXPECT_TRUE(all.out.contains("KORVA_DIR")) << all.out.toStdString();
    // The remembered choices live with the fiscal year, not in the program folder.
    EXPECT_TRUE(all.out.contains("A pasta do programa (NUVEO.INI, LOG_ERROS.XML)")) << all.out.toStdString();
    EXPECT_TRUE(all.out.contains("(KORVAPARAM.INI)\nficam na pasta do exercício (ARQ")) << all.out.toStdString();
    struct Case {
        const char* command;
        QStringList options;  // each named in the command's help
    };
    const Case cases[] = {
        {"info", {}},
        {"gerar", {"--entidade", "--mes", "--pasta", "--grupos", "--arquivos"}},
        {"verificar", {"--mes", "--anterior", "--grupos", "--resumo", "--pdf"}},
        {"receitas", {"--automatico", "--exportar", "--importar", "--salvar"}},
        {"log", {"--pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QString command = QString::fromLatin1(c.command);
        // One line per command in the program's help.
        EXPECT_TRUE(all.out.contains(QRegularExpression("\\n  " + command + " +\\S[^\\n]+\\n"))) << all.out.toStdString();
        const Result help = korva({command, "--help"});
        EXPECT_EQ(help.status, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.startsWith("Uso: korva " + command)) << help.out.toStdString();
        for (const QString& option : c.options)
            EXPECT_TRUE(help.out.contains(option)) << option.toStdString();
    }
    // Help wins over anything else on the line, and touches nothing.
    const Result mixed = korva({"gerar", "--entidade", "1", "--help"});
    EXPECT_EQ(mixed.status, 0);
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
}

// A printed report draws without a display; Qt's notes on that (no runtime folder, as for root
// in CI) are not the user's business.
TEST_F(CommandLineTest, PrintingShowsOnlyTheProgramsOwnWords)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const Result r = korva({"verificar", out(), "--pdf", installation_.programDir() + "verificacao.pdf"});
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_TRUE(r.out.contains("verificação impressa em 1 página(s)")) << r.out.toStdString();
}

TEST_F(CommandLineTest, GerarStartupChecks)
{
    const QStringList args{"gerar", "--entidade", "1", "--mes", "1", "--pasta", out()};
    test::runScript(installation_.databasePath(), test::SqlScript::text("UPDATE VERSAO SET NROSCRIPT = 7244; COMMIT;"));
    Result r = korva(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("A Tabela de Definições (TABDEF) está desatualizada!!!")) << r.err.toStdString();

    test::runScript(installation_.databasePath(), test::SqlScript::text("UPDATE VERSAO SET NROSCRIPT = 7245; COMMIT;"));
    QFile::remove(installation_.tabdefDir() + "AM_RECEITAS_2015.xml");
    r = korva(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("Atualize os arquivos auxiliares do Tabdef.")) << r.err.toStdString();
    EXPECT_TRUE(QDir(out()).entryList(QDir::Files).isEmpty());
}

}  // namespace

// korva verificar as a clerk runs it: what it prints and its exit status.

#include "KorvaCommand.h"
#include "PrintedPdf.h"
#include "RemFolderBuilder.h"
#include "verify/ExpectedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Result = korva::test::CommandOutcome;

QString data(const QString& name) { return QDir(qEnvironmentVariable("KORVA_TEST_DATA")).filePath("verify/" + name); }

Result korva(const QStringList& args) { return korva::test::runKorva(QStringList{"verificar"} + args); }

// Every file of the month, with no records: nothing to report.
QString wholeEmptyMonth(korva::test::RemFolderBuilder& builder)
{
    for (const QString& name : korva::verify::expectedRemFiles(true, true, true, true))
        builder.empty(name);
    return builder.write();
}

TEST(VerificarCommand, ExitStatusTellsCleanWarningsOrErrors)
{
    korva::test::RemFolderBuilder month;
    const Result clean = korva({wholeEmptyMonth(month), "--mes", "03"});
    EXPECT_EQ(clean.status, 0) << clean.out.toStdString();
    EXPECT_EQ(clean.out, "33 arquivo(s) verificado(s): nenhum problema encontrado.\n");

    const Result warnings = korva({data("licitacao-ausente"), "--grupos", "juridico"});
    EXPECT_EQ(warnings.status, 1) << warnings.out.toStdString();
    EXPECT_TRUE(warnings.out.contains("ADVERTENCIA publicacao.rem, linha 2, campo 1: licitação 2015/0009"))
        << warnings.out.toStdString();
    EXPECT_TRUE(warnings.out.endsWith("2 arquivo(s) verificado(s): 0 erro(s), 15 advertência(s).\n")) << warnings.out.toStdString();

    const Result errors = korva({data("referencias-divergentes"), "--mes=3"});
    EXPECT_EQ(errors.status, 2) << errors.out.toStdString();
    EXPECT_TRUE(errors.out.contains("ERRO        licitacao.rem, linha 1, campo 9: referência 201502 não corresponde ao mês 03"))
        << errors.out.toStdString();
}

// A folder used for February, then for a March run of the execution group that stopped after
// the liquidations: February's commitments and payments stay, the rest of March is missing.
TEST(VerificarCommand, FolderMixingTwoMonthsAndMissingFiles)
{
    const korva::test::Columns key{{"EMPENHO", "7"}, {"NEMPG", "7"}, {"ANO_EMPENHO", "2015"}, {"UNIDADE", "020101"}};
    auto dated = [&key](const char* column, const char* date, const char* amount) {
        korva::test::Columns columns = key;
        columns.insert(column, date);
        columns.insert("VADEM", amount);
        columns.insert("VALOR", amount);
        columns.insert("VAPAG", amount);
        return columns;
    };
    korva::test::RemFolderBuilder folder;
    folder.record("EMPENHO.REM", dated("DATAE", "10/02/2015", "100,00"))
        .record("PAGAMENTOMENSAL.REM", dated("DTLAN", "20/02/2015", "100,00"))
        .record("LIQUIDACAO.REM", dated("DATAE", "05/03/2015", "100,00"))
        .record("LIQUIDACAO.REM", dated("DATAE", "06/03/2015", "0,50"));
    const Result r = korva({folder.write(), "--mes", "3", "--grupos", "execucao", "--resumo"});
    EXPECT_EQ(r.status, 1) << r.out.toStdString();
    for (const char* line : {
             "ADVERTENCIA (pasta): arquivo ausente: ESTORNOEMPENHO.REM",
             "ADVERTENCIA (pasta): arquivo ausente: RECEITALANCADA.REM",
             "ADVERTENCIA empenho.rem, linha 1, campo 16: arquivo de outro mês: 1 de 1 registro(s) com DATAE fora de 03/2015, o primeiro de 02/2015",
             "ADVERTENCIA pagamentomensal.rem, linha 1, campo 6: arquivo de outro mês: 1 de 1 registro(s) com DTLAN fora de 03/2015, o primeiro de 02/2015",
             "liquidacao.rem            2 registro(s)  campo  6 VALOR                    100,50",
         })
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(line))) << line << "\n" << r.out.toStdString();
    EXPECT_EQ(r.out.count("arquivo ausente"), 5) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("MOVCON")) << "--grupos leaves the other groups' files out";
}

TEST(VerificarCommand, PdfOfTheFindingsAndTotals)
{
    QTemporaryDir out;
    const QString pdf = out.filePath("verificacao.pdf");
    const Result r = korva({data("licitacao-ausente"), "--grupos", "juridico", "--pdf", pdf});
    EXPECT_EQ(r.status, 1) << "the report changes nothing of the exit status\n" << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(pdf + ": verificação impressa em 1 página(s).")) << r.out.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // Words, not just pages: a platform without fonts prints blank pages.
    const korva::test::PrintedPdf printed(bytes);
    EXPECT_EQ(printed.pages(), 1);
    const QString words = printed.texts().join(QLatin1Char(' '));
    EXPECT_TRUE(words.contains(QString::fromUtf8("licitação 2015/0009"))) << words.toStdString();

    const Result refused = korva({data("licitacao-ausente"), "--pdf", out.filePath("nao/existe/verificacao.pdf")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("Não foi possível gravar o arquivo")) << refused.err.toStdString();
}

TEST(VerificarCommand, EarlierMonthFoldersCountForKeysSentBefore)
{
    const Result without = korva({data("empenho-ausente/marco")});
    EXPECT_EQ(without.out.count("não consta de EMPENHO.REM"), 2) << without.out.toStdString();
    const Result with = korva({data("empenho-ausente/marco"), "--anterior", data("empenho-ausente/fevereiro"),
                               "--anterior", data("limpa")});
    EXPECT_EQ(with.status, 1);
    EXPECT_EQ(with.out.count("não consta de EMPENHO.REM"), 1) << with.out.toStdString();
    EXPECT_TRUE(with.out.contains("empenho 555")) << with.out.toStdString();
}

TEST(VerificarCommand, RefusesBadArguments)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "Informe a pasta dos arquivos REM"},
        {{"/nonexistent/korva"}, "Pasta não encontrada: /nonexistent/korva"},
        {{data("limpa"), "--mes", "13"}, "Mês de referência inválido: '13'"},
        {{data("limpa"), "--mes"}, "A opção --mes precisa de um valor."},
        {{data("limpa"), "--anterior", "/nonexistent/korva"}, "Pasta de mês anterior não encontrada"},
        {{data("limpa"), "--ano", "2015"}, "Opção desconhecida: --ano"},
        {{data("limpa"), "--grupos", "folha"}, "Grupo desconhecido: 'folha'"},
        {{data("limpa"), data("utf8")}, "Informe uma só pasta"},
    };
    for (const auto& c : cases) {
        const Result r = korva(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

}  // namespace

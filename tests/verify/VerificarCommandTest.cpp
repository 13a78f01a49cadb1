// korva verificar as a clerk runs it: what it prints and its exit status.

#include "KorvaCommand.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Result = korva::test::CommandOutcome;

QString data(const QString& name) { return QDir(qEnvironmentVariable("KORVA_TEST_DATA")).filePath("verify/" + name); }

Result korva(const QStringList& args) { return korva::test::runKorva(QStringList{"verificar"} + args); }

TEST(VerificarCommand, ExitStatusTellsCleanWarningsOrErrors)
{
    const Result clean = korva({data("limpa"), "--mes", "03"});
    EXPECT_EQ(clean.status, 0) << clean.out.toStdString();
    EXPECT_EQ(clean.out, "8 arquivo(s) verificado(s): nenhum problema encontrado.\n");

    const Result warnings = korva({data("licitacao-ausente")});
    EXPECT_EQ(warnings.status, 1) << warnings.out.toStdString();
    EXPECT_TRUE(warnings.out.startsWith("ADVERTENCIA publicacao.rem, linha 2, campo 1: licitação 2015/0009"))
        << warnings.out.toStdString();
    EXPECT_TRUE(warnings.out.endsWith("2 arquivo(s) verificado(s): 0 erro(s), 1 advertência(s).\n"));

    const Result errors = korva({data("referencias-divergentes"), "--mes=3"});
    EXPECT_EQ(errors.status, 2) << errors.out.toStdString();
    EXPECT_TRUE(errors.out.startsWith("ERRO        licitacao.rem, linha 1, campo 9: referência 201502 não corresponde ao mês 03"))
        << errors.out.toStdString();
}

TEST(VerificarCommand, EarlierMonthFoldersCountForKeysSentBefore)
{
    const Result without = korva({data("empenho-ausente/marco")});
    EXPECT_EQ(without.out.count("ADVERTENCIA"), 2) << without.out.toStdString();
    const Result with = korva({data("empenho-ausente/marco"), "--anterior", data("empenho-ausente/fevereiro"),
                               "--anterior", data("limpa")});
    EXPECT_EQ(with.status, 1);
    EXPECT_EQ(with.out.count("ADVERTENCIA"), 1) << with.out.toStdString();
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

// The checks of a month's figures on small folders written through the real layouts: a
// consistent month verifies clean, each rule broken by a cent is reported where it breaks, and
// amounts add up across the folders of earlier months only where every month is at hand.

#include "RemFolderBuilder.h"
#include "layouts/AllLayouts.h"
#include "verify/FolderVerifier.h"
#include "FindingsText.h"

#include <functional>
#include <gtest/gtest.h>

using namespace korva;
using test::Columns;

namespace {

struct Row {
    QString file;
    Columns columns;
};
using Rows = std::vector<Row>;

Columns with(Columns base, const Columns& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

const Columns kCommitment{{"EMPENHO", "7"}, {"NEMPG", "7"}, {"ANO_EMPENHO", "2015"}, {"UNIDADE", "020101"}};
const Columns kBudgetLine{{"CATEGORIA", "3"}, {"GRUPO", "3"},      {"MODALIDADE", "90"}, {"ELEMENTO", "30"},
                          {"UNIDADE", "020101"}, {"FONCODIGO", "1001000000"}, {"PROJATIV", "2001"},
                          {"FUNCAO", "04"},      {"SUBFUNCAO", "122"},   {"PROGRAMA", "0001"}};

Columns account(const char* code, const char* mark)
{
    return {{"BALCO", code}, {"ESCRITURACAO", mark}, {"NIVEL", "09"}, {"D_C", "D"}, {"EXERCICIO", "2015"},
            {"TIPO_CONTA", "9"}};
}

Columns movement(const char* code, const char* debit, const char* credit)
{
    return {{"ANO_CONTA", "2015"}, {"BALCO", code}, {"TIPO", "2"}, {"DEBITO", debit}, {"CREDITO", credit}};
}

// March 2015: one balanced posting, one commitment liquidated, paid and retained on in part,
// one budget change and one revenue entry, each on what the year's budget lists.
Rows consistentMonth()
{
    return {
        {"CONTAS.REM", account("111110100", "S")},
        {"CONTAS.REM", account("211110100", "S")},
        {"CONTAS.REM", account("100000000", "N")},
        {"MOVCONMENSAL.REM", movement("111110100", "500,00", "0")},
        {"MOVCONMENSAL.REM", movement("211110100", "0", "500,00")},
        {"EMPENHO.REM", with(kCommitment, {{"VADEM", "1000,00"}, {"DATAE", "10/03/2015"}})},
        {"LIQUIDACAO.REM", with(kCommitment, {{"VALOR", "600,00"}, {"DATAE", "15/03/2015"}, {"NUMSUB", "1"}})},
        {"PAGAMENTOMENSAL.REM",
         with(kCommitment, {{"VAPAG", "600,00"}, {"DTLAN", "20/03/2015"}, {"ORDPG", "3"}, {"NUMLIQ", "1"}})},
        {"RETENCAOEMPENHO.REM", with(kCommitment, {{"VLR_RET", "50,00"}, {"OPORIG", "3"}, {"LIQORIG", "1"},
                                                   {"DT_PAG", "20/03/2015"}, {"BALCO_TCE", "211110100"},
                                                   {"EXERCICIO", "2015"}})},
        {"DOTACAO.REM", with(kBudgetLine, {{"DOTACAO", "5000,00"}, {"TIPO_ACAO", "2"}, {"CONTABIL", "522110100"}})},
        {"MOVDOTMENSAL.REM", with(kBudgetLine, {{"VALOR", "100,00"}, {"DTLAN", "05/03/2015"}, {"DECRETO", "122015"},
                                                {"TIPO_FUNDAMENTO", "9"}, {"TipoEventoDotacao", "200035"},
                                                {"CONTABIL", "522120100"}})},
        {"PREVISAORECEITA.REM", {{"CODIGO", "1.1.1.2.04.10"}, {"VALOR", "9000,00"}}},
        {"RECEITALANCADA.REM", {{"TIPO", "1"}, {"CODIGO", "1.1.1.2.04.10"}, {"VALOR", "700,00"}}},
    };
}

// The n-th record (from 0) of `file` in the rows.
Columns& recordOf(Rows& rows, const QString& file, int n = 0)
{
    for (Row& row : rows) {
        if (row.file == file && n-- == 0)
            return row.columns;
    }
    throw std::out_of_range("no such record of " + file.toStdString());
}

struct Built {
    test::RemFolderBuilder builder;
    QString folder;
};

std::unique_ptr<Built> build(const Rows& rows)
{
    auto built = std::make_unique<Built>();
    for (const Row& row : rows)
        built->builder.record(row.file, row.columns);
    built->folder = built->builder.write();
    return built;
}

verify::VerificationReport verifyMonth(const QString& folder, int month, const QStringList& earlier = {})
{
    verify::VerificationOptions options;
    options.period = {month, 2015};
    options.earlierFolders = earlier;
    return verify::verifyFolder(folder, layouts::allLayouts(), options);
}

using test::describe;

TEST(AccountingChecks, ConsistentMonthVerifiesClean)
{
    const auto month = build(consistentMonth());
    const verify::VerificationReport report = verifyMonth(month->folder, 3);
    EXPECT_TRUE(report.findings.empty()) << describe(report);
}

struct BrokenCase {
    const char* name;
    std::function<void(Rows&)> breakIt;
    const char* arquivo;  // nullptr: the change is consistent and nothing is reported
    int linha;
    const char* phrase;
};

const std::vector<BrokenCase> kBrokenCases = {
    {"credits a cent short", [](Rows& r) { recordOf(r, "MOVCONMENSAL.REM", 1)["CREDITO"] = "499,99"; },
     "movconmensal.rem", 0, "débitos e créditos não se igualam: débitos 500,00, créditos 499,99, diferença 0,01"},
    {"movement on an account outside the chart",
     [](Rows& r) {
         r.push_back({"MOVCONMENSAL.REM", movement("311110100", "1,00", "0")});
         r.push_back({"MOVCONMENSAL.REM", movement("211110100", "0", "1,00")});
     },
     "movconmensal.rem", 3, "conta 311110100 não consta de CONTAS.REM desta pasta"},
    {"movement on an account closed to postings",
     [](Rows& r) {
         r.push_back({"MOVCONMENSAL.REM", movement("100000000", "1,00", "0")});
         r.push_back({"MOVCONMENSAL.REM", movement("211110100", "0", "1,00")});
     },
     "movconmensal.rem", 3, "movimento na conta 100000000, que não é de escrituração em CONTAS.REM (marca \"N\")"},
    {"retention on an account outside the chart",
     [](Rows& r) { recordOf(r, "RETENCAOEMPENHO.REM")["BALCO_TCE"] = "311110100"; }, "retencaoempenho.rem", 1,
     "conta 311110100 não consta de CONTAS.REM"},
    {"liquidated a cent over the commitment", [](Rows& r) { recordOf(r, "LIQUIDACAO.REM")["VALOR"] = "1000,01"; },
     "liquidacao.rem", 1,
     "empenho 7 de 2015, unidade 020101: liquidado menos anulado, 1.000,01, excede empenhado menos estornado, 1.000,00, em 0,01"},
    {"commitment annulled below what was liquidated",
     [](Rows& r) {
         r.push_back({"ESTORNOEMPENHO.REM", with(kCommitment, {{"VALOR", "400,01"}, {"DT_ESTORNO", "25/03/2015"},
                                                               {"NUMESTORNO", "9"}, {"LIQUIDADA", "S"}})});
     },
     "liquidacao.rem", 1, "excede empenhado menos estornado, 599,99, em 0,01"},
    {"paid a cent over the liquidation", [](Rows& r) { recordOf(r, "PAGAMENTOMENSAL.REM")["VAPAG"] = "600,01"; },
     "pagamentomensal.rem", 1, "pago menos estornado, 600,01, excede liquidado menos anulado, 600,00, em 0,01"},
    {"liquidation annulled below what was paid",
     [](Rows& r) {
         r.push_back({"ANULACAOLIQUIDACAO.REM", with(kCommitment, {{"VALOR", "0,01"}, {"DATAE", "28/03/2015"},
                                                                   {"LIQORIG", "1"}, {"NUMANULACAO", "2"}})});
     },
     "pagamentomensal.rem", 1, "excede liquidado menos anulado, 599,99"},
    {"a reversal nets the payment out", [](Rows& r) {
         recordOf(r, "PAGAMENTOMENSAL.REM")["VAPAG"] = "600,01";
         r.push_back({"ANULACAOPAGAMENTOMENSAL.REM",
                      with(kCommitment, {{"VAPAG", "0,01"}, {"DTLAN", "29/03/2015"}, {"OPORIG", "3"},
                                         {"OPESTORNO", "4"}, {"LIQORIG", "1"}})});
     },
     nullptr, 0, nullptr},
    {"retained a cent over the order's payment", [](Rows& r) { recordOf(r, "RETENCAOEMPENHO.REM")["VLR_RET"] = "600,01"; },
     "retencaoempenho.rem", 1, "ordem de pagamento 3 do empenho 7 de 2015, unidade 020101: retenções 600,01 excedem o pago pela ordem, 600,00, em 0,01"},
    {"a reversed payment whose retentions stay",
     [](Rows& r) {
         r.push_back({"ANULACAOPAGAMENTOMENSAL.REM",
                      with(kCommitment, {{"VAPAG", "560,00"}, {"DTLAN", "29/03/2015"}, {"OPORIG", "3"},
                                         {"OPESTORNO", "4"}, {"LIQORIG", "1"}})});
     },
     "retencaoempenho.rem", 1,
     "ordem de pagamento 3 do empenho 7 de 2015, unidade 020101: retenções 50,00 excedem o pago pela ordem, 40,00, em 10,00"},
    {"budget change on a line the budget lacks",
     [](Rows& r) { recordOf(r, "MOVDOTMENSAL.REM")["FONCODIGO"] = "1002000000"; }, "movdotmensal.rem", 1,
     "dotação (CATEGORIA 3, GRUPO 3, MODALIDADE 90, ELEMENTO 30, UNIDADE 020101, FONCODIGO 1002000000"},
    {"a special credit opens its own line",
     [](Rows& r) {
         Columns& change = recordOf(r, "MOVDOTMENSAL.REM");
         change["FONCODIGO"] = "1002000000";
         change["CONTABIL"] = "522120201";
     },
     nullptr, 0, nullptr},
    {"revenue entry on a code the estimate lacks",
     [](Rows& r) { recordOf(r, "RECEITALANCADA.REM")["CODIGO"] = "1.1.1.2.04.11"; }, "receitalancada.rem", 1,
     "receita 000000011120411 não consta de PREVISAORECEITA.REM"},
};

class BrokenMonth : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMonth, ReportsTheRuleWhereItBreaks)
{
    const BrokenCase& c = GetParam();
    Rows rows = consistentMonth();
    c.breakIt(rows);
    const auto month = build(rows);
    const verify::VerificationReport report = verifyMonth(month->folder, 3);
    if (!c.arquivo) {
        EXPECT_TRUE(report.findings.empty()) << describe(report);
        return;
    }
    ASSERT_EQ(report.findings.size(), 1u) << describe(report);
    const verify::VerificationFinding& found = report.findings.front();
    EXPECT_EQ(found.severity, verify::FindingSeverity::Advertencia);
    EXPECT_EQ(found.arquivo, QString::fromUtf8(c.arquivo)) << describe(report);
    EXPECT_EQ(found.linha, c.linha) << describe(report);
    EXPECT_TRUE(found.mensagem.contains(QString::fromUtf8(c.phrase))) << describe(report);
    EXPECT_EQ(report.exitStatus(), 1);
}

std::string caseName(const ::testing::TestParamInfo<BrokenCase>& info)
{
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(OneRuleEach, BrokenMonth, ::testing::ValuesIn(kBrokenCases), caseName);

// A January commitment liquidated in full, a cent of it annulled in February, paid in full in
// March: only with February at hand is the payment seen to exceed the liquidation.
TEST(AccountingChecks, AmountsAddUpAcrossMonthsOnlyWhenEveryMonthIsThere)
{
    test::RemFolderBuilder january;
    january.record("EMPENHO.REM", with(kCommitment, {{"VADEM", "1000,00"}, {"DATAE", "10/01/2015"}}))
        .record("LIQUIDACAO.REM", with(kCommitment, {{"VALOR", "1000,00"}, {"DATAE", "15/01/2015"}, {"NUMSUB", "1"}}));
    test::RemFolderBuilder february;
    february.record("ANULACAOLIQUIDACAO.REM", with(kCommitment, {{"VALOR", "1,00"}, {"DATAE", "10/02/2015"},
                                                                 {"LIQORIG", "1"}, {"NUMANULACAO", "2"}}));
    test::RemFolderBuilder march;
    march.record("PAGAMENTOMENSAL.REM",
                 with(kCommitment, {{"VAPAG", "1000,00"}, {"DTLAN", "20/03/2015"}, {"ORDPG", "3"}, {"NUMLIQ", "1"}}));
    const QString jan = january.write();
    const QString feb = february.write();
    const QString mar = march.write();

    auto excesses = [&](const QStringList& earlier) {
        QStringList found;
        for (const verify::VerificationFinding& f : verifyMonth(mar, 3, earlier).findings) {
            if (f.mensagem.contains("excede"))
                found << QStringLiteral("%1:%2 %3").arg(f.arquivo).arg(f.linha).arg(f.mensagem);
        }
        return found;
    };
    EXPECT_EQ(excesses({}), QStringList());
    EXPECT_EQ(excesses({jan}), QStringList()) << "February is missing: its annulment is not guessed";
    EXPECT_EQ(excesses({jan, feb}),
              QStringList("pagamentomensal.rem:1 empenho 7 de 2015, unidade 020101: pago menos estornado, 1.000,00, "
                          "excede liquidado menos anulado, 999,00, em 1,00"));
    EXPECT_EQ(excesses({feb, jan, jan}), excesses({jan, feb})) << "a month given twice counts once";
}

}  // namespace

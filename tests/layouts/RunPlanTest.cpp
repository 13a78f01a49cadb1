// The files a run calls, group by group in their fixed order, for the groups the clerk checks:
// the group a file is filed under and its place in the run are what the court's upload expects.

#include "engine/FileSelection.h"
#include "engine/RunPlan.h"
#include "layouts/AllLayouts.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace korva {
namespace {

using engine::Group;

// Files of the budget group in the order the run calls them; the test compares whole lists, so a
// change of order here or in the plan fails the matching case.
const QStringList kOrcamento = {"ACAOGOVERNO.REM", "PROGRAMATRABALHO.REM", "DOTACAO.REM", "MOVDOTMENSAL.REM",
                                "PREVISAORECEITA.REM"};
const QStringList kContabil = {"CONTAS.REM", "MOVCONINICIAL.REM", "MOVCONMENSAL.REM", "MOVCONFINAL.REM"};
// Outside 2014 PAGAMENTORETENCAOEMPENHO.REM is absent, so RETENCAOEMPENHO.REM is followed directly
// by RECEITALANCADA.REM.
const QStringList kExecucao = {"EMPENHO.REM", "ESTORNOEMPENHO.REM", "LIQUIDACAO.REM", "ANULACAOLIQUIDACAO.REM",
                               "PAGAMENTOMENSAL.REM", "ANULACAOPAGAMENTOMENSAL.REM", "RETENCAOEMPENHO.REM",
                               "RECEITALANCADA.REM"};
// The vetoed file the run still calls in 2014, before the revenue entries.
const QStringList kExecucao2014 = {"EMPENHO.REM", "ESTORNOEMPENHO.REM", "LIQUIDACAO.REM",
                                   "ANULACAOLIQUIDACAO.REM", "PAGAMENTOMENSAL.REM",
                                   "ANULACAOPAGAMENTOMENSAL.REM", "RETENCAOEMPENHO.REM",
                                   "PAGAMENTORETENCAOEMPENHO.REM", "RECEITALANCADA.REM"};
const QStringList kJuridico = {"CONTRATO.REM", "ITEMADESAOATA.REM", "ADESAOATALICITACAO.REM", "LICITACAO.REM",
                               "ITEMLICITACAO.REM", "COTACAO.REM", "CERTIDAO.REM", "PARTICIPANTELICITACAO.REM",
                               "CONTRATOEMPENHO.REM", "PUBLICACAO.REM", "ADESAOATAEMPENHO.REM",
                               "LICITACAOEMPENHO.REM", "TRANSFERENCIAVOLUNTARIA.REM", "CONVENENTETV.REM",
                               "CERTIDAOTV.REM", "TRANSFERENCIAVOLUNTARIAEMPENHO.REM"};

// "TipoREM|FILE" for each file of `files`.
QStringList filed(const QString& tipoREM, const QStringList& files)
{
    // Prefixes each file with its group label and keeps the order of `files`, giving the same
    // "TipoREM|FILE" shape the test builds from the plan.
    QStringList out;
    for (const QString& file : files)
        out << tipoREM + u'|' + file;
    return out;
}

TEST(RunPlanTest, EachGroupCallsExactlyItsFilesInTheirOrder)
{
    // Each label must equal what engine::tipoREM gives for its group, accents included, since both
    // sides are compared as plain text.
    const QString orcamento = QStringLiteral("ORÇAMENTO");
    const QString contabeis = QStringLiteral("CONTÁBEIS");
    const QString execucao = QStringLiteral("EXECUÇÃO ORÇAMENTÁRIA");
    const QString juridico = QStringLiteral("ATOS JURÍDICOS");
    // The four group flags of the request, the year handed to runPlan, and the exact list the plan
    // must produce.
    struct Case {
        const char* name;
        bool ckOrcam, ckContab, ckExecucao, ckJurid;
        const char* mexer;
        QStringList expected;
    };
    // Selected groups come in the order budget, accounting, execution, legal; "contabil and
    // juridico" shows a skipped group leaves no gap, and "no group" expects an empty plan.
    const Case cases[] = {
        {"orcamento", true, false, false, false, "2015", filed(orcamento, kOrcamento)},
        {"contabil", false, true, false, false, "2015", filed(contabeis, kContabil)},
        {"execucao", false, false, true, false, "2015", filed(execucao, kExecucao)},
        {"execucao in 2014", false, false, true, false, "2014", filed(execucao, kExecucao2014)},
        {"juridico", false, false, false, true, "2015", filed(juridico, kJuridico)},
        {"contabil and juridico", false, true, false, true, "2015",
         filed(contabeis, kContabil) + filed(juridico, kJuridico)},
        {"every group", true, true, true, true, "2015",
         filed(orcamento, kOrcamento) + filed(contabeis, kContabil) + filed(execucao, kExecucao)
             + filed(juridico, kJuridico)},
        {"no group", false, false, false, false, "2015", {}},
    };
    // Built once from every layout and shared by all cases; it is const, so no case can change it
    // for the next.
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh request for each case, so the flags of the previous case cannot carry over.
        engine::RunRequest request;
        request.ckOrcam = c.ckOrcam;
        request.ckContab = c.ckContab;
        request.ckExecucao = c.ckExecucao;
        request.ckJurid = c.ckJurid;
        QStringList planned;
        // Each planned file becomes "TipoREM|ARQREM", so a failure shows both the group and the
        // file that differ.
        for (const engine::PlannedFile& file : engine::runPlan(catalog, request, QString::fromLatin1(c.mexer)))
            planned << engine::tipoREM(file.group) + u'|' + file.layout->arqREM;
        // List equality checks count and order too, so a duplicated or swapped file fails.
        EXPECT_EQ(planned, c.expected);
    }
}

}  // namespace
}  // namespace korva

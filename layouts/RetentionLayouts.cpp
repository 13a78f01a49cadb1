// Retention files: the amounts retained from the month's payments of commitments, per payment
// order, liquidation, account and commitment; and the vetoed file of retention payments.

#include "layouts/AllLayouts.h"

#include <stdexcept>

namespace korva::layouts {

namespace {

using engine::column;
using engine::constant;
using engine::derived;
using engine::Layout;
using engine::Row;
using engine::rowRule;
using engine::RunValues;

// 2014 read the payment splits' own dates and left out splits paid by discount.
QString retencaoEmpenho2014(const RunValues& v)
{
    return QStringLiteral("SELECT   R.EMPRESA,   R.ordpg AS \"OPORIG\",   D.numliq AS \"LIQORIG\",   ")
        + QStringLiteral("CASE WHEN C.EXTRA = 'S' THEN C.BALCO_TCE ELSE REC.BALCO_PATRIM ")
        + QStringLiteral("END AS BALCO_TCE,   EXTRACT(YEAR FROM A.DATAE) AS \"ANO_EMPENHO\",   B.PODER||B.ORGAO||B.UNIDADE AS \"UNIDADE\",   A.NEMPG AS \"EMPENHO\",   R.DTLAN AS \"DT_PAG\",   SUM(DES.VALOR) AS \"VLR_RET\" ")
        + QStringLiteral("FROM   DESCSUB DES   INNER JOIN RATEIO_PAGAMENTO R ON R.PKEMP = DES.PKEMP AND R.numsub = DES.NUMSUB   ")
        + QStringLiteral("INNER JOIN DESPES A ON A.PKEMP = R.PKEMP   INNER JOIN DESDIS B ON B.FICHA = A.FICHA   ")
        + QStringLiteral("INNER JOIN RECDIS C ON C.FICHA = DES.FICHA   INNER JOIN dessub D ON D.pkemp = DES.pkemp AND D.numsub = DES.numsub   ")
        + QStringLiteral("INNER JOIN CONPLA_TCE CP ON CP.balco = C.balco_tce   ")
        + QStringLiteral("LEFT JOIN RECEIT REC ON REC.PKEMP = DES.PKEMP AND REC.NUMSUB = DES.NUMSUB AND REC.FICHA = DES.FICHA ")
        + QStringLiteral("WHERE   B.EXTRA = 'N'   AND R.CHEQN NOT LIKE '%DESCON%'   AND EXTRACT(MONTH FROM R.DTLAN) = ")
        + v.MES
        + QStringLiteral("  AND EXTRACT(YEAR FROM R.DTLAN) = ")
        + v.Mexer
        + QStringLiteral(" ")
        + QStringLiteral("GROUP BY ")
        + QStringLiteral("  1, 2, 3, 4, 5, 6, 7, 8 ");
}

// Later years date a retention by its payment order and net annulled retentions (negative
// amounts of the annulling sub-entry) against the retentions they annul.
QString retencaoEmpenho(const RunValues& v)
{
    return QStringLiteral("SELECT EMPRESA, OPORIG, LIQORIG, BALCO_TCE, ANO_EMPENHO, UNIDADE, EMPENHO, DT_PAG, SUM(VLR_RET) AS VLR_RET ")
        + QStringLiteral("FROM ( SELECT   R.EMPRESA,   R.ordpg AS \"OPORIG\",   P.numliq AS \"LIQORIG\",   ")
        + QStringLiteral("CASE WHEN C.EXTRA = 'S' THEN C.BALCO_TCE ELSE REC.BALCO_PATRIM END AS BALCO_TCE,   EXTRACT(YEAR FROM A.DATAE) AS \"ANO_EMPENHO\",   B.PODER||B.ORGAO||B.UNIDADE AS \"UNIDADE\",   A.NEMPG AS \"EMPENHO\",   R.DTPAG AS \"DT_PAG\",   SUM(DES.VALOR) AS \"VLR_RET\" ")
        + QStringLiteral("FROM DESCSUB DES INNER JOIN DESSUB P ON P.PKEMP = DES.PKEMP AND P.NUMSUB = DES.NUMSUB ")
        + QStringLiteral("INNER JOIN VIEWLIQ V ON V.PKEMP = P.PKEMP AND V.NUMSUB = P.NUMLIQ ")
        + QStringLiteral("INNER JOIN DESPES A ON A.PKEMP = V.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA ")
        + QStringLiteral("LEFT JOIN subord G ON G.PKEMP = P.PKEMP AND G.NUMSUB = P.NUMSUB LEFT JOIN ORDPAG R ON R.ORDPG = G.ORDPG ")
        + QStringLiteral("INNER JOIN RECDIS C ON C.FICHA = DES.FICHA LEFT JOIN CONPLA_TCE CP ON CP.BALCO = C.BALCO_TCE ")
        + QStringLiteral("LEFT JOIN RECEIT REC ON REC.PKEMP = DES.PKEMP AND REC.NUMSUB = DES.NUMSUB AND REC.FICHA = DES.FICHA ")
        + QStringLiteral("WHERE   B.EXTRA = 'N'   AND DES.VALOR > 0   AND EXTRACT(MONTH FROM R.DTPAG) = ")
        + v.MES
        + QStringLiteral("  AND EXTRACT(YEAR FROM R.DTPAG) = ")
        + v.Mexer
        + QStringLiteral(" ")
        + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ")
        + QStringLiteral(" ")
        + QStringLiteral(" UNION ALL ")
        + QStringLiteral(" ")
        + QStringLiteral("SELECT R.EMPRESA, ")
        + QStringLiteral("  R.ORDPG AS \"OPORIG\", ")
        + QStringLiteral("  PARC_ORIG.NUMLIQ AS \"LIQORIG\", ")
        + QStringLiteral("  CASE WHEN C.EXTRA = 'S' THEN C.BALCO_TCE ELSE REC.BALCO_PATRIM END AS BALCO_TCE, ")
        + QStringLiteral("  EXTRACT(YEAR FROM A.DATAE) AS \"ANO_EMPENHO\", ")
        + QStringLiteral("  B.PODER || B.ORGAO || B.UNIDADE AS \"UNIDADE\", ")
        + QStringLiteral("  A.NEMPG AS \"EMPENHO\", ")
        + QStringLiteral("  PARC_AN.DTPAG AS \"DT_PAG\", ")
        + QStringLiteral("  SUM(DES.VALOR) AS \"VLR_RET\" ")
        + QStringLiteral("FROM DESCSUB DES ")
        + QStringLiteral("INNER JOIN DESSUB PARC_AN ON PARC_AN.PKEMP = DES.PKEMP AND PARC_AN.NUMSUB = DES.NUMSUB ")
        + QStringLiteral("INNER JOIN DESSUB PARC_ORIG ON PARC_ORIG.PKEMP = PARC_AN.PKEMP AND PARC_ORIG.NUMSUB = PARC_AN.NUMSUBA ")
        + QStringLiteral("INNER JOIN VIEWLIQ V ON V.PKEMP = PARC_ORIG.PKEMP AND V.NUMSUB = PARC_ORIG.NUMLIQ ")
        + QStringLiteral("INNER JOIN DESPES A ON A.PKEMP = V.PKEMP ")
        + QStringLiteral("INNER JOIN DESDIS B ON B.FICHA = A.FICHA ")
        + QStringLiteral("LEFT JOIN SUBORD G ON G.PKEMP = PARC_ORIG.PKEMP AND G.NUMSUB = PARC_ORIG.NUMSUB ")
        + QStringLiteral("LEFT JOIN ORDPAG R ON R.ORDPG = G.ORDPG ")
        + QStringLiteral("INNER JOIN RECDIS C ON C.FICHA = DES.FICHA ")
        + QStringLiteral("LEFT JOIN CONPLA_TCE CP ON CP.BALCO = C.BALCO_TCE ")
        + QStringLiteral("LEFT JOIN RECEIT REC ON REC.PKEMP = DES.PKEMP AND REC.NUMSUB = DES.NUMSUB AND REC.FICHA = DES.FICHA ")
        + QStringLiteral("WHERE ")
        + QStringLiteral("  B.EXTRA = 'N' ")
        + QStringLiteral("  AND DES.VALOR < 0 ")
        + QStringLiteral("  AND EXTRACT(MONTH FROM PARC_AN.DTPAG) = ")
        + v.MES
        + QStringLiteral("  AND EXTRACT(YEAR FROM PARC_AN.DTPAG) = ")
        + v.Mexer
        + QStringLiteral(" ")
        + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ")
        + QStringLiteral(") AS TB ")
        + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8 ");
}

Layout retencaoEmpenhoLayout()
{
    Layout layout;
    layout.arqREM = QStringLiteral("RETENCAOEMPENHO.REM");
    layout.recordLength = 97;
    layout.query = [](const RunValues& v) {
        return v.Mexer == QLatin1String("2014") ? retencaoEmpenho2014(v) : retencaoEmpenho(v);
    };
    layout.fields = {
        {constant(QStringLiteral("00000")), FieldCode::Other, 5},  // 1 always "00000", not encoded
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},  // 2 year of the commitment
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},      // 3 power, body, unit
        {column(QStringLiteral("EMPENHO")), FieldCode::S, 10},     // 4 commitment number
        {derived(QStringLiteral("EXERCICIO")), FieldCode::N, 4},   // 5 fiscal year of the generation
        {column(QStringLiteral("BALCO_TCE")), FieldCode::S, 34},   // 6 court account of the retention
        {column(QStringLiteral("VLR_RET")), FieldCode::V, 16},     // 7 retained amount
        {column(QStringLiteral("DT_PAG")), FieldCode::D, 8},       // 8 payment date
        {column(QStringLiteral("OPORIG")), FieldCode::N, 5},       // 9 payment order
        {column(QStringLiteral("LIQORIG")), FieldCode::N, 5},      // 10 liquidation paid
    };
    layout.steps = {
        rowRule([](Row& row) { row.setDerived(QStringLiteral("EXERCICIO"), row.run().Mexer); }),
    };
    return layout;
}

// Vetoed by the court: its entry in the check list is always disabled and never ticked, so the
// run stops at the file's creation and no selection reaches a query.
Layout pagamentoRetencaoEmpenho()
{
    Layout layout;
    layout.arqREM = QStringLiteral("PAGAMENTORETENCAOEMPENHO.REM");
    layout.query = [](const RunValues&) -> QString {
        throw std::logic_error("PAGAMENTORETENCAOEMPENHO.REM foi vetado e não tem consulta de geração.");
    };
    return layout;
}

}  // namespace

void addRetentionLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(retencaoEmpenhoLayout());
    catalog.add(pagamentoRetencaoEmpenho());
}

}  // namespace korva::layouts

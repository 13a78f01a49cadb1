// Liquidation and payment files: the month's liquidations of commitments and their annulments,
// the payments per order, liquidation and paying account, and the payment reversals.

#include "layouts/AllLayouts.h"

namespace korva::layouts {

namespace {

using engine::column;
using engine::constant;
using engine::Layout;
using engine::RunValues;

Layout liquidacao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("LIQUIDACAO.REM");
    layout.recordLength = 63;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   C.EMPRESA,   EXTRACT(YEAR FROM B.DATAE) AS \"ANO_EMPENHO\",   COALESCE(B.CODLO_ANT, C.CODLO) AS \"UNIDADE\",   B.NEMPG,   A.NUMSUB,   A.DATAE,    SUM(A.VADEM) AS \"VALOR\" ")
            + QStringLiteral("FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP ")
            + QStringLiteral("INNER JOIN DESDIS C ON C.FICHA = b.FICHA WHERE   EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer
            + QStringLiteral("  AND (C.EXTRA = 'N') ")
            + QStringLiteral("  AND A.VADEM > 0 ")
            + QStringLiteral("GROUP BY ")
            + QStringLiteral(" 1,2,3,4,5,6 ");
    };
    layout.fields = {
        {constant(QStringLiteral("00000")), FieldCode::Other, 5},  // 1 always "00000", not encoded
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},  // 2 year of the commitment
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},      // 3 unit code
        {column(QStringLiteral("NEMPG")), FieldCode::S, 10},       // 4 commitment number
        {column(QStringLiteral("DATAE")), FieldCode::D, 8},        // 5 liquidation date
        {column(QStringLiteral("VALOR")), FieldCode::V, 16},       // 6 liquidated amount
        {constant(QString()), FieldCode::S, 9},                    // 7 always blank
        {column(QStringLiteral("NUMSUB")), FieldCode::N, 5},       // 8 liquidation number
    };
    return layout;
}

Layout anulacaoLiquidacao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("ANULACAOLIQUIDACAO.REM");
    layout.recordLength = 54;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   C.EMPRESA, EXTRACT(YEAR FROM B.DATAE) AS \"ANO_EMPENHO\",   COALESCE(B.CODLO_ANT, C.CODLO) AS \"UNIDADE\",   B.NEMPG, D.NUMSUB AS \"LIQORIG\", A.NUMSUB AS \"NUMANULACAO\", A.DATAE,   (SUM(A.VADEM) * -1) AS \"VALOR\" ")
            + QStringLiteral("FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP ")
            + QStringLiteral("INNER JOIN DESDIS C ON C.FICHA = b.FICHA LEFT JOIN VIEWLIQ D ON D.PKEMP = A.PKEMP AND D.NUMSUBA = A.NUMSUB ")
            + QStringLiteral("WHERE   EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer
            + QStringLiteral("  AND (C.EXTRA = 'N') ")
            + QStringLiteral("  AND A.VADEM < 0 ")
            + QStringLiteral("GROUP BY ")
            + QStringLiteral("  1, 2, 3, 4, 5, 6, 7 ");
    };
    layout.fields = {
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},  // 1 year of the commitment
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},      // 2 unit code
        {column(QStringLiteral("NEMPG")), FieldCode::S, 10},       // 3 commitment number
        {column(QStringLiteral("LIQORIG")), FieldCode::N, 5},      // 4 annulled liquidation, zeros when none
        {column(QStringLiteral("DATAE")), FieldCode::D, 8},        // 5 annulment date
        {column(QStringLiteral("VALOR")), FieldCode::V, 16},       // 6 annulled amount, positive
        {column(QStringLiteral("NUMANULACAO")), FieldCode::N, 5},  // 7 annulment number
    };
    return layout;
}

Layout pagamentoMensal()
{
    Layout layout;
    layout.arqREM = QStringLiteral("PAGAMENTOMENSAL.REM");
    layout.recordLength = 155;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   R.EMPRESA, EXTRACT(YEAR FROM A.DATAE) AS \"ANO_EMPENHO\",   COALESCE(A.CODLO_ANT, B.CODLO) AS \"UNIDADE\", R.ordpg, D.numliq,   A.NEMPG, R.DTLAN, C.BANCO, C.AGENCIA, C.CONTA, SUM(R.VALOR) AS VAPAG ")
            + QStringLiteral("FROM RATEIO_PAGAMENTO R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP ")
            + QStringLiteral("INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESCON C ON C.CONTA = R.CONTA ")
            + QStringLiteral("INNER JOIN dessub D ON D.pkemp = R.pkemp AND D.numsub = R.numsub ")
            + QStringLiteral("WHERE   (B.EXTRA = 'N')   AND R.valor > 0   AND EXTRACT(MONTH FROM R.DTLAN) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM R.DTLAN) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("GROUP BY ")
            + QStringLiteral("  1,2,3,4,5,6,7,8,9,10 ");
    };
    // Fields 10 to 18 are three further bank, branch and account groups the court leaves empty.
    layout.fields = {
        {constant(QStringLiteral("0")), FieldCode::N, 5},          // 1 always "00000"
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},  // 2 year of the commitment
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},      // 3 unit code
        {column(QStringLiteral("NEMPG")), FieldCode::S, 10},       // 4 commitment number
        {column(QStringLiteral("VAPAG")), FieldCode::V, 16},       // 5 paid amount
        {column(QStringLiteral("DTLAN")), FieldCode::D, 8},        // 6 payment date
        {column(QStringLiteral("BANCO")), FieldCode::N, 4},        // 7 bank of the paying account
        {column(QStringLiteral("AGENCIA")), FieldCode::N, 6},      // 8 branch of the paying account
        {column(QStringLiteral("CONTA")), FieldCode::S, 10},       // 9 paying account
        {constant(QStringLiteral("0")), FieldCode::N, 4},          // 10 always zeros
        {constant(QStringLiteral("0")), FieldCode::N, 6},          // 11 always zeros
        {constant(QString()), FieldCode::S, 10},                   // 12 always blank
        {constant(QStringLiteral("0")), FieldCode::N, 4},          // 13 always zeros
        {constant(QStringLiteral("0")), FieldCode::N, 6},          // 14 always zeros
        {constant(QString()), FieldCode::S, 10},                   // 15 always blank
        {constant(QStringLiteral("0")), FieldCode::N, 4},          // 16 always zeros
        {constant(QStringLiteral("0")), FieldCode::N, 6},          // 17 always zeros
        {constant(QString()), FieldCode::S, 10},                   // 18 always blank
        {column(QStringLiteral("DTLAN")), FieldCode::D, 8},        // 19 payment date again
        {column(QStringLiteral("DTLAN")), FieldCode::D, 8},        // 20 payment date a third time
        {column(QStringLiteral("ORDPG")), FieldCode::N, 5},        // 21 payment order
        {column(QStringLiteral("NUMLIQ")), FieldCode::N, 5},       // 22 liquidation paid
    };
    return layout;
}

Layout anulacaoPagamentoMensal()
{
    Layout layout;
    layout.arqREM = QStringLiteral("ANULACAOPAGAMENTOMENSAL.REM");
    layout.recordLength = 61;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   R.EMPRESA,   EXTRACT(YEAR FROM A.DATAE) AS \"ANO_EMPENHO\",   COALESCE(A.CODLO_ANT, B.CODLO) AS \"UNIDADE\",   R.ordpg AS \"OPESTORNO\",   COALESCE(D.NUMLIQ,0) AS \"LIQORIG\",   F.ORDPG AS \"OPORIG\",   A.NEMPG,   R.DTLAN,   (SUM(R.VALOR) * -1) AS \"VAPAG\" ")
            + QStringLiteral("FROM   RATEIO_PAGAMENTO R   INNER JOIN DESPES A ON A.PKEMP = R.PKEMP   ")
            + QStringLiteral("INNER JOIN DESDIS B ON B.FICHA = A.FICHA   INNER JOIN DESCON C ON C.CONTA = R.CONTA   ")
            + QStringLiteral("INNER JOIN dessub D ON D.pkemp = R.pkemp AND D.numsub = R.numsub   ")
            + QStringLiteral("INNER JOIN VIEWLIQ E ON E.PKEMP = D.PKEMP AND E.NUMSUB = D.NUMLIQ   ")
            + QStringLiteral("INNER JOIN SUBORD F ON F.PKEMP = A.PKEMP AND F.NUMSUB = D.NUMSUBA ")
            + QStringLiteral("WHERE   (B.EXTRA = 'N')   AND R.valor < 0   AND EXTRACT(MONTH FROM R.DTLAN) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM R.DTLAN) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8");
    };
    layout.fields = {
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},  // 1 year of the commitment
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},      // 2 unit code
        {column(QStringLiteral("NEMPG")), FieldCode::S, 10},       // 3 commitment number
        {column(QStringLiteral("LIQORIG")), FieldCode::N, 5},      // 4 liquidation whose payment is reversed
        {column(QStringLiteral("OPORIG")), FieldCode::N, 5},       // 5 reversed payment order
        {column(QStringLiteral("OPESTORNO")), FieldCode::N, 5},    // 6 the reversal's own order
        {column(QStringLiteral("VAPAG")), FieldCode::V, 16},       // 7 reversed amount, positive
        {column(QStringLiteral("DTLAN")), FieldCode::D, 8},        // 8 reversal date
        {constant(QStringLiteral("NS")), FieldCode::S, 2},         // 9 always "NS"
    };
    return layout;
}

}  // namespace

void addLiquidationPaymentLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(liquidacao());
    catalog.add(anulacaoLiquidacao());
    catalog.add(pagamentoMensal());
    catalog.add(anulacaoPagamentoMensal());
}

}  // namespace korva::layouts

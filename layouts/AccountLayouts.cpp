// Accounting files: the court's chart of accounts as the body keeps it, and the month's debits
// and credits per entity and account, split into opening, monthly and closing movements.

#include "core/TextHelpers.h"
#include "layouts/AllLayouts.h"

namespace korva::layouts {

namespace {

using engine::column;
using engine::constant;
using engine::derived;
using engine::Layout;
using engine::Row;
using engine::rowRule;
using engine::RunValues;

Layout contas()
{
    Layout layout;
    layout.arqREM = QStringLiteral("CONTAS.REM");
    layout.recordLength = 175;
    // The chart is the same for every entity: the result has no EMPRESA column to filter by.
    layout.filter = false;
    layout.query = [](const RunValues&) {
        return QStringLiteral("SELECT DISTINCT A.BALCO, SUBSTRING(A.TITCO FROM 1 FOR 50) AS \"TITCO\",   A.ESCRITURACAO, A.TIPO_CONTROLE,   ")
            + QStringLiteral("CASE     WHEN A.BALCO = A.N1 THEN '01'     WHEN A.BALCO = A.N2 THEN '02'     ")
            + QStringLiteral("WHEN A.BALCO = A.N3 THEN '03'     WHEN A.BALCO = A.N4 THEN '04'     ")
            + QStringLiteral("WHEN A.BALCO = A.N5 THEN '05'     WHEN A.BALCO = A.N6 THEN '06'     ")
            + QStringLiteral("WHEN A.BALCO = A.N7 THEN '07'     WHEN A.BALCO = A.N8 THEN '08'     ")
            + QStringLiteral("ELSE '09'   END AS \"NIVEL\",    CASE     WHEN A.N7 <> A.BALCO AND A.N7 IN (SELECT Z.BALCO FROM CONPLA_TCE Z WHERE Z.BALCO = A.N7) THEN A.N7     ")
            + QStringLiteral("WHEN A.N6 <> A.BALCO AND A.N6 IN (SELECT Z.BALCO FROM CONPLA_TCE Z WHERE Z.BALCO = A.N6) THEN A.N6     ")
            + QStringLiteral("WHEN A.N5 <> A.BALCO AND A.N5 IN (SELECT Z.BALCO FROM CONPLA_TCE Z WHERE Z.BALCO = A.N5) THEN A.N5     ")
            + QStringLiteral("WHEN A.N4 <> A.BALCO AND A.N4 IN (SELECT Z.BALCO FROM CONPLA_TCE Z WHERE Z.BALCO = A.N4) THEN A.N4     ")
            + QStringLiteral("WHEN A.N3 <> A.BALCO AND A.N3 IN (SELECT Z.BALCO FROM CONPLA_TCE Z WHERE Z.BALCO = A.N3) THEN A.N3     ")
            + QStringLiteral("WHEN A.N2 <> A.BALCO AND A.N2 IN (SELECT Z.BALCO FROM CONPLA_TCE Z WHERE Z.BALCO = A.N2) THEN A.N2     ")
            + QStringLiteral("WHEN A.N1 <> A.BALCO AND A.N1 IN (SELECT Z.BALCO FROM CONPLA_TCE Z WHERE Z.BALCO = A.N1) THEN A.N1     ")
            + QStringLiteral("ELSE ''   END AS \"BALCO_SUPERIOR\",    CASE WHEN A.ESCRITURACAO <> 'S' THEN '9'     ")
            + QStringLiteral("WHEN ((A.BALCO LIKE '1111102%') OR (A.BALCO LIKE '1111106%') OR (A.BALCO LIKE '1111119%') OR (A.BALCO LIKE '1111130%') OR (A.BALCO LIKE '1111150%')) THEN '1'     ")
            + QStringLiteral("ELSE '9'   END AS \"TIPO_CONTA\",   CASE WHEN A.TIPO = 'A' THEN A.D_C        ")
            + QStringLiteral("ELSE (CASE WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) IN ('1','3','5','7') THEN 'D'                  WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) IN ('2','4','6','8') THEN 'C'                  ELSE 'M' END)   ")
            + QStringLiteral("END AS \"D_C\",   CASE WHEN B.BANCO = '000' THEN '0000' ")
            + QStringLiteral("ELSE B.BANCO END AS BANCO,   CASE WHEN B.BANCO = '000' THEN '000000' ")
            + QStringLiteral("ELSE B.AGENCIA END AS AGENCIA,   B.CONTA, '000' as SEQ_TCE, A.TIPO ")
            + QStringLiteral("FROM CONPLA_TCE A LEFT JOIN DESCON B ON B.BALCO_TCE = A.BALCO ")
            + QStringLiteral("ORDER BY A.BALCO ");
    };
    layout.fields = {
        {constant(QStringLiteral("0")), FieldCode::N, 4},              // 1 always zero
        {derived(QStringLiteral("EXERCICIO")), FieldCode::Other, 4},   // 2 fiscal year, written as it is
        {column(QStringLiteral("BALCO")), FieldCode::S, 34},           // 3 account code
        {derived(QStringLiteral("TITCO")), FieldCode::S, 50},          // 4 title without line breaks
        {column(QStringLiteral("NIVEL")), FieldCode::N, 2},            // 5 level 01..09
        {column(QStringLiteral("ESCRITURACAO")), FieldCode::S, 1},     // 6 posting mark
        {derived(QStringLiteral("D_C")), FieldCode::S, 1},             // 7 nature, mixed "X" sent as "M"
        {column(QStringLiteral("BALCO_SUPERIOR")), FieldCode::S, 34},  // 8 parent account
        {constant(QStringLiteral("0")), FieldCode::N, 8},              // 9 always zero
        {constant(QStringLiteral("0")), FieldCode::N, 9},              // 10 always zero
        {column(QStringLiteral("BANCO")), FieldCode::N, 4},            // 11 bank of the linked account
        {column(QStringLiteral("AGENCIA")), FieldCode::N, 6},          // 12 branch of the linked account
        {column(QStringLiteral("CONTA")), FieldCode::C, 10},           // 13 linked bank account
        {column(QStringLiteral("TIPO_CONTA")), FieldCode::N, 1},       // 14 1 for bank prefixes, else 9
        {constant(QStringLiteral("0")), FieldCode::N, 3},              // 15 always zero
        {derived(QStringLiteral("EXERCICIO")), FieldCode::N, 4},       // 16 fiscal year, encoded
    };
    layout.steps = {
        rowRule([](Row& row) {
            row.setDerived(QStringLiteral("EXERCICIO"), row.run().Mexer);
            row.setDerived(QStringLiteral("TITCO"), TiraEnter(row.value(QStringLiteral("TITCO"))));
            row.setDerived(QStringLiteral("D_C"),
                           row.value(QStringLiteral("D_C")).replace(QLatin1Char('X'), QLatin1Char('M')));
        }),
        // An analytic cash account (11111...) without a bank account of its own is not sent.
        rowRule([](Row& row) {
            const bool geralinha = !(row.value(QStringLiteral("BALCO")).left(5) == QLatin1String("11111")
                                     && row.value(QStringLiteral("CONTA")).isEmpty()
                                     && row.value(QStringLiteral("TIPO")) == QLatin1String("A"));
            row.setWritten(geralinha);
        }),
    };
    return layout;
}

// The three movement files differ only in their kind constant, the entry kinds they read and
// a few blanks of the query text.
struct MovementKind {
    const char* arqREM;
    const char* tipo;      // the kind constant of the select list
    const char* from;      // the FROM clause
    const char* whereIe;   // the entry-kind test, up to the month
    const char* yearTest;  // the year test, up to the year
};

const MovementKind kInicial{
    "MOVCONINICIAL.REM",
    "'1' AS \"TIPO\"",
    "FROM CONDIA_TCE A LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO ",
    "WHERE   A.IE IN (0,1)   AND EXTRACT(MONTH FROM A.DATAE) = ",
    "  AND EXTRACT(YEAR FROM A.DATAE) = ",
};
const MovementKind kMensal{
    "MOVCONMENSAL.REM",
    "'2' AS \"TIPO\"",
    "FROM CONDIA_TCE A LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO ",
    "WHERE  (A.IE > 1 AND A.IE < 32)  AND EXTRACT(MONTH FROM A.DATAE) = ",
    " AND EXTRACT(YEAR FROM A.DATAE) = ",
};
const MovementKind kFinal{
    "MOVCONFINAL.REM",
    "'3' AS \"TIPO\"",
    "FROM CONDIA_TCE A   LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO ",
    "WHERE   A.IE >= 32   AND EXTRACT(MONTH FROM A.DATAE) = ",
    "  AND EXTRACT(YEAR FROM A.DATAE) = ",
};

Layout movimentoContabil(const MovementKind& kind)
{
    Layout layout;
    layout.arqREM = QString::fromUtf8(kind.arqREM);
    layout.recordLength = 77;
    layout.query = [kind](const RunValues& v) {
        return QStringLiteral("SELECT A.UG AS \"EMPRESA\",   (SELECT MEXER FROM CADCLI) \"ANO_CONTA\",   A.BALCO,   ")
            + QString::fromUtf8(kind.tipo)
            + QStringLiteral(",   SUM(COALESCE(A.DEBIT,0)) AS \"DEBITO\",   SUM(COALESCE(A.CREDI,0)) AS \"CREDITO\" ")
            + QString::fromUtf8(kind.from)
            + QString::fromUtf8(kind.whereIe)
            + v.MES
            + QString::fromUtf8(kind.yearTest)
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("GROUP BY 1, A.BALCO ")
            + QStringLiteral("  HAVING (SUM(COALESCE(A.DEBIT,0)) <> 0 OR SUM(COALESCE(A.CREDI,0)) <> 0) ");
    };
    layout.fields = {
        {constant(QString()), FieldCode::N, 6},                   // 1 always zeros
        {column(QStringLiteral("ANO_CONTA")), FieldCode::N, 4},   // 2 fiscal year of the client record
        {column(QStringLiteral("BALCO")), FieldCode::S, 34},      // 3 account code
        {column(QStringLiteral("TIPO")), FieldCode::N, 1},        // 4 1 opening, 2 monthly, 3 closing
        {column(QStringLiteral("DEBITO")), FieldCode::V, 16},     // 5 sum of debits
        {column(QStringLiteral("CREDITO")), FieldCode::V, 16},    // 6 sum of credits
    };
    return layout;
}

}  // namespace

void addAccountLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(contas());
    catalog.add(movimentoContabil(kInicial));
    catalog.add(movimentoContabil(kMensal));
    catalog.add(movimentoContabil(kFinal));
}

}  // namespace korva::layouts

// Budget files: government actions, programmes, appropriations (sent with January) and the
// month's appropriation changes by decree.

#include "core/TextHelpers.h"
#include "layouts/AllLayouts.h"

namespace korva::layouts {

namespace {

using engine::check;
using engine::column;
using engine::constant;
using engine::derived;
using engine::Layout;
using engine::Row;
using engine::rowRule;
using engine::RunValues;

const QString kFonteVazia = QStringLiteral("NÚMERO DA FONTE DE RECURSO NÃO PODE SER VAZIO");

Layout acaoGoverno()
{
    Layout layout;
    layout.arqREM = QStringLiteral("ACAOGOVERNO.REM");
    layout.recordLength = 353;
    // Both halves compare the month with '01': the action list goes with January only.
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, A.PROJATIV,   SUBSTRING(B.nome FROM 1 FOR 100) AS \"DESCR\",   SUBSTRING(B.nome FROM 1 FOR 240) AS \"DESCR_DETAL\", B.TIPO ")
            + QStringLiteral("FROM DESDIS A INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV ")
            + QStringLiteral("WHERE   A.PODER NOT IN (90)   AND A.EXTRA = 'N'   AND ")
            + v.MES
            + QStringLiteral(" = '01' ")
            + QStringLiteral(" ")
            + QStringLiteral(" UNION ")
            + QStringLiteral(" ")
            + QStringLiteral("SELECT DISTINCT A.EMPRESA, A.PROJATIV, ")
            + QStringLiteral("  SUBSTRING(B.nome FROM 1 FOR 100) AS \"DESCR\", ")
            + QStringLiteral("  SUBSTRING(B.nome FROM 1 FOR 240) AS \"DESCR_DETAL\", B.TIPO ")
            + QStringLiteral("FROM DESORC A ")
            + QStringLiteral("INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV ")
            + QStringLiteral("WHERE ")
            + QStringLiteral("  A.PODER NOT IN (90) ")
            + QStringLiteral("  AND ")
            + v.MES
            + QStringLiteral(" = '01' ");
    };
    layout.fields = {
        {constant(QStringLiteral("0")), FieldCode::N, 5},            // 1 always zero
        {column(QStringLiteral("PROJATIV")), FieldCode::N, 7},       // 2 action code
        {column(QStringLiteral("DESCR")), FieldCode::S, 100},        // 3 name, first 100
        {column(QStringLiteral("DESCR_DETAL")), FieldCode::S, 240},  // 4 name, first 240
        {column(QStringLiteral("TIPO")), FieldCode::S, 1},           // 5 action type
    };
    return layout;
}

Layout programaTrabalho()
{
    Layout layout;
    layout.arqREM = QStringLiteral("PROGRAMATRABALHO.REM");
    layout.recordLength = 369;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, A.PROGRAMA,   SUBSTRING(B.nome FROM 1 FOR 100) AS \"NOME\",   CAST(SUBSTRING(B.objetivo FROM 1 FOR 255) AS VARCHAR(255)) AS \"OBJETIVO\" FROM DESORC A INNER JOIN tabprograma B ON B.programa = A.programa WHERE ")
            + v.MES
            + QStringLiteral(" = '01' ")
            + QStringLiteral(" ")
            + QStringLiteral(" UNION ")
            + QStringLiteral(" ")
            + QStringLiteral("SELECT DISTINCT A.EMPRESA, A.PROGRAMA, ")
            + QStringLiteral("  SUBSTRING(B.nome FROM 1 FOR 100) AS \"NOME\", ")
            + QStringLiteral("  CAST(SUBSTRING(B.objetivo FROM 1 FOR 255) AS VARCHAR(255)) AS \"OBJETIVO\" ")
            + QStringLiteral("FROM DESDIS A ")
            + QStringLiteral("INNER JOIN tabprograma B ON B.programa = A.programa ")
            + QStringLiteral("WHERE ")
            + v.MES
            + QStringLiteral(" = '01' ")
            + QStringLiteral(" AND A.EXTRA = 'N' ");
    };
    layout.fields = {
        {constant(QStringLiteral("0")), FieldCode::N, 6},         // 1 always zero
        {constant(QString()), FieldCode::S, 4},                   // 2 always blank
        {column(QStringLiteral("PROGRAMA")), FieldCode::N, 4},    // 3 programme code
        {column(QStringLiteral("NOME")), FieldCode::S, 100},      // 4 name, first 100
        {column(QStringLiteral("OBJETIVO")), FieldCode::S, 255},  // 5 objective, first 255
    };
    return layout;
}

Layout dotacao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("DOTACAO.REM");
    layout.recordLength = 92;
    // 2014 still read the approved law (zero lines included) and booked it on the old account.
    layout.query = [](const RunValues& v) {
        if (v.Mexer == QLatin1String("2014")) {
            return QStringLiteral("SELECT   A.EMPRESA,   A.CATEGORIA,   A.GRUPO,   A.MODALIDADE,   A.ELEMENTO,   A.PODER||A.ORGAO||A.UNIDADE AS \"UNIDADE\",   A.FONCODIGO,   A.PROJATIV,   A.SUBFUNCAO,   A.FUNCAO,   B.tipo,    A.PROGRAMA,   '232000000' AS CONTABIL,   SUM(A.DOTAC) AS DOTACAO ")
                + QStringLiteral("FROM   DESORC A   INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV ")
                + QStringLiteral("WHERE ")
                + v.MES
                + QStringLiteral(" = '01' ")
                + QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13 ");
        }
        return QStringLiteral("SELECT   A.EMPRESA,   A.CATEGORIA,   A.GRUPO,   A.MODALIDADE,   A.ELEMENTO,   A.PODER||A.ORGAO||A.UNIDADE AS \"UNIDADE\",   A.FONCODIGO,   A.PROJATIV,   A.SUBFUNCAO,   A.FUNCAO,   B.tipo,    A.PROGRAMA,   '522110100' AS CONTABIL,   SUM(A.DOTAC) AS DOTACAO ")
            + QStringLiteral("FROM DESDIS A INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV ")
            + QStringLiteral("WHERE ")
            + v.MES
            + QStringLiteral(" = '01' ")
            + QStringLiteral(" AND A.EXTRA = 'N' ")
            + QStringLiteral(" AND A.DOTAC <> 0 ")
            + QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13 ");
    };
    layout.fields = {
        {column(QStringLiteral("CATEGORIA")), FieldCode::N, 1},   // 1 expense category
        {column(QStringLiteral("GRUPO")), FieldCode::N, 1},       // 2 expense group
        {column(QStringLiteral("MODALIDADE")), FieldCode::N, 2},  // 3 modality
        {column(QStringLiteral("ELEMENTO")), FieldCode::N, 2},    // 4 expense element
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},     // 5 power, body, unit
        {column(QStringLiteral("FONCODIGO")), FieldCode::N, 10},  // 6 funding source
        {column(QStringLiteral("PROJATIV")), FieldCode::N, 7},    // 7 action code
        {constant(QStringLiteral("   ")), FieldCode::S, 3},       // 8 always blank
        {column(QStringLiteral("SUBFUNCAO")), FieldCode::N, 3},   // 9 sub-function
        {column(QStringLiteral("DOTACAO")), FieldCode::V, 16},    // 10 appropriation
        {column(QStringLiteral("FUNCAO")), FieldCode::N, 2},      // 11 function
        {derived(QStringLiteral("TIPO_ACAO")), FieldCode::N, 1},  // 12 action type, "0" sent as "9"
        {column(QStringLiteral("PROGRAMA")), FieldCode::N, 4},    // 13 programme code
        {column(QStringLiteral("CONTABIL")), FieldCode::S, 34},   // 14 accounting account
    };
    layout.steps = {
        // The court has no action type 0: special operations go as 9.
        rowRule([](Row& row) {
            const QString tipo = row.value(QStringLiteral("TIPO"));
            row.setDerived(QStringLiteral("TIPO_ACAO"), tipo == QLatin1String("0") ? QStringLiteral("9") : tipo);
        }),
        check([](const Row& row) { return isBlank(row.value(QStringLiteral("FONCODIGO"))); }, kFonteVazia,
              QStringLiteral("MÓDULO ORÇAMENTO - MANUTENÇÃO DAS FICHAS DE DESPESA/RECEITA")),
    };
    return layout;
}

Layout movDotMensal()
{
    Layout layout;
    layout.arqREM = QStringLiteral("MOVDOTMENSAL.REM");
    layout.recordLength = 141;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   B.CATEGORIA,   B.GRUPO,  B.MODALIDADE,   B.ELEMENTO,   B.PODER||B.ORGAO||B.UNIDADE AS UNIDADE,   B.FONCODIGO,   B.PROJATIV,   A.DECRETO||EXTRACT(YEAR FROM a.dtlan) AS DECRETO,   CAST('9' AS VARCHAR(1)) AS TIPO_FUNDAMENTO,   ")
            + QStringLiteral("CASE WHEN B.DOTAC = 0 AND B.CREDITO = 'EX' AND B.REABERTURA = 'S' THEN '200025'       ")
            + QStringLiteral("WHEN B.DOTAC = 0 AND B.CREDITO = 'EX' AND COALESCE(B.REABERTURA,'N') <> 'S' THEN '200030'       ")
            + QStringLiteral("WHEN A.IE = 2 AND (B.DOTAC <> 0 OR (B.DOTAC = 0 AND B.CREDITO = 'OR')) THEN '200032'       ")
            + QStringLiteral("WHEN A.IE = 3 AND (B.DOTAC <> 0 OR (B.DOTAC = 0 AND B.CREDITO = 'OR')) THEN '200033'       ")
            + QStringLiteral("WHEN A.IE = 1 AND (B.DOTAC <> 0 OR (B.DOTAC = 0 AND B.CREDITO = 'OR')) THEN '200035'       ")
            + QStringLiteral("WHEN A.IE = 4 AND (B.DOTAC <> 0 OR (B.DOTAC = 0 AND B.CREDITO = 'OR')) THEN '200036'       ")
            + QStringLiteral("WHEN A.IE = 3 AND B.DOTAC = 0 AND B.CREDITO = 'ES' AND COALESCE(B.REABERTURA,'N') = 'N' THEN '200037'       ")
            + QStringLiteral("WHEN A.IE = 1 AND B.DOTAC = 0 AND B.CREDITO = 'ES' AND COALESCE(B.REABERTURA,'N') = 'N' THEN '200038'       ")
            + QStringLiteral("WHEN A.IE = 4 AND B.DOTAC = 0 AND B.CREDITO = 'ES' AND COALESCE(B.REABERTURA,'N') = 'N' THEN '200039'       ")
            + QStringLiteral("WHEN A.IE = 2 AND B.DOTAC = 0 AND B.CREDITO = 'ES' AND COALESCE(B.REABERTURA,'N') = 'N' THEN '200040'       ")
            + QStringLiteral("WHEN B.DOTAC = 0 AND B.CREDITO = 'ES' AND B.REABERTURA = 'S' THEN '2000044'       ")
            + QStringLiteral("ELSE '000000'   END AS TipoEventoDotacao,   CASE WHEN B.DOTAC <> 0 THEN '522120100'       ")
            + QStringLiteral("WHEN B.DOTAC = 0 AND B.CREDITO = 'EX' AND COALESCE(B.REABERTURA,'N') = 'N' THEN '522120301'       ")
            + QStringLiteral("WHEN B.DOTAC = 0 AND B.CREDITO = 'EX' AND B.REABERTURA = 'S' THEN '522120302'       ")
            + QStringLiteral("WHEN B.DOTAC = 0 AND B.CREDITO = 'ES' AND COALESCE(B.REABERTURA,'N') = 'N' THEN '522120201'       ")
            + QStringLiteral("WHEN B.DOTAC = 0 AND B.CREDITO = 'ES' AND B.REABERTURA = 'S' THEN '522120202'       ")
            + QStringLiteral("ELSE '522120100'   END AS CONTABIL,   C.DTLAN,B.FUNCAO,B.SUBFUNCAO, PA.TIPO AS TIPO_PROJATIV,   B.programa, B.EMPRESA,   '' AS TIPODOC,   '' AS NUMDOC,   SUM(A.VALOR) AS VALOR ")
            + QStringLiteral("FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA ")
            + QStringLiteral("INNER JOIN CADDECRETO C ON C.DECRETO = A.DECRETO INNER JOIN TABPROJATIV PA ON PA.PROJATIV = B.PROJATIV ")
            + QStringLiteral("WHERE   B.EXTRA = 'N'   AND EXTRACT(MONTH FROM C.DTLAN) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM C.DTLAN) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("GROUP BY ")
            + QStringLiteral("  1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19");
    };
    layout.fields = {
        {column(QStringLiteral("CATEGORIA")), FieldCode::N, 1},          // 1 expense category
        {column(QStringLiteral("GRUPO")), FieldCode::N, 1},              // 2 expense group
        {column(QStringLiteral("MODALIDADE")), FieldCode::N, 2},         // 3 modality
        {column(QStringLiteral("ELEMENTO")), FieldCode::N, 2},           // 4 expense element
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},            // 5 power, body, unit
        {column(QStringLiteral("FONCODIGO")), FieldCode::N, 10},         // 6 funding source
        {column(QStringLiteral("PROJATIV")), FieldCode::N, 7},           // 7 action code
        {column(QStringLiteral("DECRETO")), FieldCode::C, 16},           // 8 decree and its year
        {column(QStringLiteral("TIPO_FUNDAMENTO")), FieldCode::N, 1},    // 9 always 9
        {column(QStringLiteral("VALOR")), FieldCode::V, 16},             // 10 amount of the change
        {column(QStringLiteral("TipoEventoDotacao")), FieldCode::N, 6},  // 11 event code
        {constant(QString()), FieldCode::S, 7},                          // 12 always blank
        {column(QStringLiteral("DTLAN")), FieldCode::D, 8},              // 13 decree date
        {column(QStringLiteral("FUNCAO")), FieldCode::N, 2},             // 14 function
        {column(QStringLiteral("SUBFUNCAO")), FieldCode::N, 3},          // 15 sub-function
        {constant(QString()), FieldCode::S, 1},                          // 16 always blank
        {column(QStringLiteral("TIPO_PROJATIV")), FieldCode::N, 1},      // 17 action type
        {column(QStringLiteral("PROGRAMA")), FieldCode::N, 4},           // 18 programme code
        {column(QStringLiteral("EMPRESA")), FieldCode::N, 6},            // 19 entity
        {column(QStringLiteral("TIPODOC")), FieldCode::S, 2},            // 20 always blank
        {column(QStringLiteral("NUMDOC")), FieldCode::N, 5},             // 21 always zeros
        {column(QStringLiteral("CONTABIL")), FieldCode::S, 34},          // 22 accounting account
    };
    const QString contas = QStringLiteral("MÓDULO CONTAS");
    layout.steps = {
        check([](const Row& row) { return isBlank(row.value(QStringLiteral("FONCODIGO"))); }, kFonteVazia,
              contas),
        check([](const Row& row) { return isBlank(row.value(QStringLiteral("DECRETO"))); },
              QStringLiteral("NÚMERO DO DECRETO NÃO PODE SER VAZIO"), contas),
        check([](const Row& row) { return Empty(row.value(QStringLiteral("TipoEventoDotacao"))); },
              QStringLiteral("TIPO DE EVENTO DE ALTERAÇÃO ORÇAMENTÁRIA NA DOTAÇÃO NÃO PODE SER VAZIO"),
              QStringLiteral("CONFIGURAÇÕES > DOTAÇÕES > PROCURE POR LANÇAMENTO SEM O TIPO DEFINIDO")),
    };
    return layout;
}

}  // namespace

void addBudgetLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(acaoGoverno());
    catalog.add(programaTrabalho());
    catalog.add(dotacao());
    catalog.add(movDotMensal());
}

}  // namespace korva::layouts

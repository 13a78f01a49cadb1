// Contract files: the month's contracts and amendments, the commitments that name a contract,
// and the publications of the month's tenders.

#include "layouts/AllLayouts.h"
#include "layouts/LegalActRules.h"

namespace korva::layouts {

namespace {

using engine::column;
using engine::constant;
using engine::derived;
using engine::Layout;
using engine::RunValues;

Layout contrato()
{
    Layout layout;
    layout.arqREM = QStringLiteral("CONTRATO.REM");
    layout.recordLength = 1020;
    // Contracts signed in the month, then amendments entered in it, each amendment under the
    // contract's columns: its term as CODIGO, the contract as CONTRATO_SUP.
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   '1' AS \"TIPOCONTRATO\",   A.EMPRESA, A.CODIGO, '' AS CONTRATO_SUP,   COALESCE(A.VALCON,0) AS \"VALCON\", '' AS TipoAditivo,   A.DTASSI,   A.OBJETI,   A.NPROLI,   '001' AS \"MOEDA\",   ")
            + QStringLiteral("CASE     WHEN B.CODTIP = '01' THEN '2'     WHEN B.CODTIP = '02' THEN '1'     ")
            + QStringLiteral("ELSE '3'   END AS \"TIPO_FORNEC\",   B.INSMF AS \"DOC\",   B.NOME,   A.VIGENF,   SUBSTRING(A.CODIGO FROM 1 FOR 4) as \"DIARIO\",   A.DTPUBL, 'N' AS \"RECEBE\" ")
            + QStringLiteral("FROM CONTRATOS A INNER JOIN DESFOR B ON B.CODIF = A.CODIF ")
            + QStringLiteral("WHERE   EXTRACT(MONTH FROM A.DTASSI) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DTASSI) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("UNION ALL ")
            + QStringLiteral(" ")
            + QStringLiteral("SELECT ")
            + QStringLiteral("  '2' AS \"TIPOCONTRATO\", A.EMPRESA, AD.TERMO AS \"CODIGO\", AD.CONTRATO AS \"CONTRATO_SUP\", ")
            + QStringLiteral("  CASE WHEN AD.VALOR < 0 THEN COALESCE(AD.VALOR,0) * -1 ELSE COALESCE(AD.VALOR,0) END AS \"VALCON\", ")
            + QStringLiteral("  CASE WHEN AD.VALOR > 0 THEN '1' WHEN AD.VALOR < 0 THEN '2' ELSE '3' END AS \"TipoAditivo\", ")
            + QStringLiteral("  AD.DTLAN AS \"DTASSI\", ")
            + QStringLiteral("  CAST(SUBSTRING(AD.DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS \"OBJETI\", ")
            + QStringLiteral("  A.NPROLI, '001' AS \"MOEDA\", ")
            + QStringLiteral("  CASE ")
            + QStringLiteral("    WHEN B.CODTIP = '01' THEN '2' ")
            + QStringLiteral("    WHEN B.CODTIP = '02' THEN '1' ")
            + QStringLiteral("    ELSE '3' ")
            + QStringLiteral("  END AS \"TIPO_FORNEC\", ")
            + QStringLiteral("  B.INSMF AS \"DOC\", B.NOME, ")
            + QStringLiteral("  AD.DATAENCERRAMENTO, SUBSTRING(A.CODIGO FROM 1 FOR 4) as \"DIARIO\", ")
            + QStringLiteral("  A.DTPUBL, 'N' AS \"RECEBE\" ")
            + QStringLiteral("FROM CONTRATOS A ")
            + QStringLiteral("INNER JOIN CONTRATOSADITAMENTO AD ON AD.CONTRATO = A.CODIGO ")
            + QStringLiteral("INNER JOIN DESFOR B ON B.CODIF = A.CODIF ")
            + QStringLiteral("WHERE ")
            + QStringLiteral("  EXTRACT(MONTH FROM AD.DTLAN) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM AD.DTLAN) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(QStringLiteral("CODIGO")), FieldCode::C, 16},        // 1 contract code or amendment term
        {column(QStringLiteral("VALCON")), FieldCode::V, 16},        // 2 value, without the amendment's sign
        {column(QStringLiteral("DTASSI")), FieldCode::D, 8},         // 3 signing or entry date
        {column(QStringLiteral("OBJETI")), FieldCode::C, 300},       // 4 objective
        {column(QStringLiteral("NPROLI")), FieldCode::C, 18},        // 5 tender process of the contract
        {column(QStringLiteral("MOEDA")), FieldCode::N, 3},          // 6 currency, always 001
        {column(QStringLiteral("TIPO_FORNEC")), FieldCode::N, 1},    // 7 supplier type
        {column(QStringLiteral("DOC")), FieldCode::N, 14},           // 8 supplier's tax number
        {column(QStringLiteral("NOME")), FieldCode::C, 50},          // 9 supplier's name
        {column(QStringLiteral("VIGENF")), FieldCode::D, 8},         // 10 end or closing date
        {column(QStringLiteral("DIARIO")), FieldCode::N, 6},         // 11 first four characters of the contract
        {column(QStringLiteral("DTPUBL")), FieldCode::D, 8},         // 12 publication date of the contract
        {column(QStringLiteral("RECEBE")), FieldCode::C, 1},         // 13 always N
    };
    // 14 to 34: seven groups of text and two dates the suite does not keep, always empty.
    for (int group = 0; group < 7; ++group) {
        layout.fields.push_back({constant(QString()), FieldCode::C, 60});
        layout.fields.push_back({constant(QString()), FieldCode::D, 8});
        layout.fields.push_back({constant(QString()), FieldCode::D, 8});
    }
    layout.fields.insert(layout.fields.end(), {
        {column(QStringLiteral("TIPOCONTRATO")), FieldCode::N, 2},   // 35 01 contract, 02 amendment
        {column(QStringLiteral("CONTRATO_SUP")), FieldCode::C, 16},  // 36 amended contract
        {column(QStringLiteral("TIPOADITIVO")), FieldCode::C, 1},    // 37 amendment's sign: 1 +, 2 -, 3 zero
        {constant(QStringLiteral("0")), FieldCode::N, 14},           // 38 always zeros
        {derived(kReferencePeriod), FieldCode::N, 6},                // 39 year and month of reference
    });
    const QString resolver = QStringLiteral("MÓDULO CONTAS - MENU CADASTROS AUXILIARES > CONTRATOS - (CONTRATO N.º ");
    const QString codigo = QStringLiteral("CODIGO");
    layout.steps = {
        referencePeriod(),
        blankCheck(QStringLiteral("DTASSI"), QStringLiteral("DATA DE ASSINATURA DO CONTRATO NÃO PODE SER VAZIO"),
                   resolver, codigo),
        blankCheck(QStringLiteral("OBJETI"), QStringLiteral("OBJETIVO DO CONTRATO NÃO PODE SER VAZIO"), resolver,
                   codigo),
        blankCheck(QStringLiteral("VIGENF"), QStringLiteral("DATA DO ENCERRAMENTO DO CONTRATO NÃO PODE SER VAZIO"),
                   resolver, codigo),
    };
    return layout;
}

Layout contratoEmpenho()
{
    Layout layout;
    layout.arqREM = QStringLiteral("CONTRATOEMPENHO.REM");
    layout.recordLength = 36;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT   A.CONTRATO,   B.PODER||B.ORGAO||B.UNIDADE AS \"UNIDADE\",   B.EMPRESA,   EXTRACT(YEAR FROM A.datae) AS \"ANO_EMPENHO\",   A.nempg ")
            + QStringLiteral("FROM   DESPES A   INNER JOIN desdis B ON B.FICHA = A.ficha   ")
            + QStringLiteral("INNER JOIN contratos E ON E.codigo = A.contrato WHERE   B.extra = 'N'   AND A.vadem > 0   AND EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("ORDER BY 1,2 ");
    };
    layout.fields = {
        {column(QStringLiteral("CONTRATO")), FieldCode::C, 16},    // 1 contract code
        {column(QStringLiteral("NEMPG")), FieldCode::S, 10},       // 2 commitment number
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},  // 3 commitment year
        {column(QStringLiteral("UNIDADE")), FieldCode::S, 6},      // 4 budget unit, as text here
    };
    return layout;
}

Layout publicacao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("PUBLICACAO.REM");
    layout.recordLength = 76;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT   A.PROCLIC,   A.EMPRESA,   P.dtpub,   SUBSTRING(P.nompubl FROM 1 FOR 50) AS \"NOMPUBL\" FROM   PUBLICLIC P   INNER JOIN CADLIC A ON A.numlic = P.numlic WHERE   EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(QStringLiteral("PROCLIC")), FieldCode::S, 18},  // 1 tender process number
        {column(QStringLiteral("DTPUB")), FieldCode::D, 8},     // 2 publication date
        {column(QStringLiteral("NOMPUBL")), FieldCode::C, 50},  // 3 publication name, first 50
    };
    return layout;
}

}  // namespace

void addContractLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(contrato());
    catalog.add(contratoEmpenho());
    catalog.add(publicacao());
}

}  // namespace korva::layouts

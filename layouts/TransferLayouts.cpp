// Voluntary-transfer files: the agreements granted by the entity (CADCONV of TIPO '2') and
// their amendments, the partners, the partners' certificates and the commitments charged to them.
// None of them is checked: what the suite holds goes out as it is.

#include "core/TextHelpers.h"
#include "layouts/AllLayouts.h"
#include "layouts/LegalActRules.h"

namespace korva::layouts {

namespace {

using engine::column;
using engine::constant;
using engine::derived;
using engine::Layout;
using engine::Row;
using engine::rowRule;
using engine::RunValues;

const QString kEspecificacao = QStringLiteral("ESPECIFICACAO");

Layout transferenciaVoluntaria()
{
    Layout layout;
    layout.arqREM = QStringLiteral("TRANSFERENCIAVOLUNTARIA.REM");
    layout.recordLength = 1241;
    // Agreements dated in the month, then amendments entered in it under the agreement's columns.
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT '3' AS TIPO_TRANSF, A.EMPRESA, A.NUMCONV AS CONVENIO, '' AS CONVENIO_SUPERIOR, A.ANO,        CAST(A.DATA AS DATE) AS DATA, CAST(A.DTVENC AS DATE) AS DTVENC, CAST(A.DTPUB AS DATE) AS DTPUB,        A.ESPECIF, B.BANCO, B.AGENCIA, B.CONTA,        REPLACE(REPLACE(REPLACE(FAV.INSMF,'.',''),'-',''),'/','') AS CNPJ_CONVENENTE,        ENT.NOME_AUTORID AS RESP_CONCEDENTE, ENT.CPF_AUTORID AS CPF_RESP_CONCEDENTE,        A.VALOR, '4' AS TIPO_CONTRAPARTIDA, A.VALORCONTRAPARTIDA ")
            + QStringLiteral("FROM CADCONV A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA ")
            + QStringLiteral("INNER JOIN DESFOR FAV ON FAV.CODIF = A.CODIF INNER JOIN DESFOR CONC ON CONC.CODIF = A.CODIF_CONC ")
            + QStringLiteral("LEFT JOIN DESCON B ON B.CONTA = A.CONTA WHERE  A.TIPO = '2'  AND EXTRACT(MONTH FROM A.DATA) = ")
            + v.MES
            + QStringLiteral(" AND EXTRACT(YEAR FROM A.DATA) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("UNION ALL ")
            + QStringLiteral(" ")
            + QStringLiteral("SELECT DISTINCT ")
            + QStringLiteral("    CASE WHEN (A.DATAENCERRAMENTO IS NULL) AND A.VALOR <> 0 THEN '9' ")
            + QStringLiteral("         WHEN (A.DATAENCERRAMENTO IS NOT NULL) AND A.VALOR = 0 THEN '10' ")
            + QStringLiteral("         ELSE '11' ")
            + QStringLiteral("    END AS TIPO_TRANSF, D.EMPRESA, ")
            + QStringLiteral("    A.TERMO AS CONVENIO, D.NUMCONV AS CONVENIO_SUPERIOR, D.ANO, ")
            + QStringLiteral("    CAST(A.DTLAN AS DATE) AS DATA, CAST(A.DATAENCERRAMENTO AS DATE) AS DTVENC, CAST(A.DTPUBL AS DATE) AS DTPUB, ")
            + QStringLiteral("    CAST(SUBSTRING(A.DESCRICAO FROM 1 FOR 300) AS VARCHAR(300)) AS ESPECIF, ")
            + QStringLiteral("    B.BANCO, B.AGENCIA, B.CONTA, ")
            + QStringLiteral("    REPLACE(REPLACE(REPLACE(C.INSMF,'.',''),'-',''),'/','') AS CNPJ_CONVENENTE, ")
            + QStringLiteral("    ENT.NOME_AUTORID AS RESP_CONCEDENTE, ENT.CPF_AUTORID AS CPF_RESP_CONCEDENTE, ")
            + QStringLiteral("    A.VALOR, '4' AS TIPO_CONTRAPARTIDA, CAST(0 AS NUMERIC(18,2)) AS VALORCONTRAPARTIDA ")
            + QStringLiteral("FROM CADCONVADITAMENTO A ")
            + QStringLiteral("INNER JOIN CADCONV D ON D.CONVENIO = A.CONVENIO ")
            + QStringLiteral("INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = D.EMPRESA ")
            + QStringLiteral("INNER JOIN DESFOR C ON C.CODIF = D.CODIF ")
            + QStringLiteral("INNER JOIN DESFOR CONC ON CONC.CODIF = D.CODIF_CONC ")
            + QStringLiteral("LEFT JOIN DESCON B ON B.CONTA = D.CONTA ")
            + QStringLiteral("WHERE ")
            + QStringLiteral(" D.TIPO = '2' ")
            + QStringLiteral(" AND EXTRACT(MONTH FROM A.DTLAN) = ")
            + v.MES
            + QStringLiteral(" AND EXTRACT(YEAR FROM A.DTLAN) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(QStringLiteral("CNPJ_CONVENENTE")), FieldCode::N, 14},      // 1 partner's tax number
        {column(QStringLiteral("CONVENIO")), FieldCode::S, 20},             // 2 agreement or amendment term
        {column(QStringLiteral("TIPO_TRANSF")), FieldCode::N, 3},           // 3 transfer type
        {column(QStringLiteral("CONVENIO_SUPERIOR")), FieldCode::S, 20},    // 4 amended agreement
        {column(QStringLiteral("ANO")), FieldCode::N, 4},                   // 5 agreement's year
        {column(QStringLiteral("DATA")), FieldCode::D, 8},                  // 6 date
        {column(QStringLiteral("DATA")), FieldCode::D, 8},                  // 7 the same date
        {column(QStringLiteral("DTVENC")), FieldCode::D, 8},                // 8 end or closing date
        {column(QStringLiteral("DTPUB")), FieldCode::D, 8},                 // 9 publication date
        {constant(QStringLiteral("0")), FieldCode::N, 3},                   // 10 always 000
        {derived(kEspecificacao), FieldCode::C, 300},                       // 11 object, trimmed
        {column(QStringLiteral("BANCO")), FieldCode::N, 4},                 // 12 bank
        {column(QStringLiteral("AGENCIA")), FieldCode::N, 6},               // 13 agency
        {column(QStringLiteral("CONTA")), FieldCode::C, 10},                // 14 account
        {column(QStringLiteral("VALOR")), FieldCode::V, 18},                // 15 value
        {column(QStringLiteral("TIPO_CONTRAPARTIDA")), FieldCode::N, 1},    // 16 always 4
        {constant(QString()), FieldCode::C, 300},                              // 17 blank
        {column(QStringLiteral("VALORCONTRAPARTIDA")), FieldCode::C, 18},   // 18 counterpart, as the column reads
        {column(QStringLiteral("VALORCONTRAPARTIDA")), FieldCode::C, 18},   // 19 the same once more
        {constant(QString()), FieldCode::C, 50},                               // 20 blank
        {constant(QString()), FieldCode::C, 60},                               // 21 blank
        {constant(QString()), FieldCode::C, 11},                               // 22 blank
        {constant(QString()), FieldCode::C, 50},                               // 23 blank
        {constant(QString()), FieldCode::C, 50},                               // 24 blank
        {constant(QString()), FieldCode::C, 60},                               // 25 blank
        {constant(QString()), FieldCode::C, 11},                               // 26 blank
        {constant(QString()), FieldCode::C, 50},                               // 27 blank
        {column(QStringLiteral("RESP_CONCEDENTE")), FieldCode::C, 50},      // 28 entity's authority
        {column(QStringLiteral("CPF_RESP_CONCEDENTE")), FieldCode::C, 11},  // 29 authority's CPF
        {constant(QString()), FieldCode::C, 50},                               // 30 blank
        {constant(QString()), FieldCode::C, 11},                               // 31 blank
        {derived(kReferencePeriod), FieldCode::N, 6},                       // 32 year and month of reference
    };
    layout.steps = {
        referencePeriod(),
        rowRule([](Row& row) { row.setDerived(kEspecificacao, trimBlanks(row.value(QStringLiteral("ESPECIF"))).toString()); }),
    };
    return layout;
}

Layout convenenteTv()
{
    Layout layout;
    layout.arqREM = QStringLiteral("CONVENENTETV.REM");
    layout.recordLength = 130;
    // Partners of the agreements dated or amended in the month, one row per economic activity.
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, B.NOME, C.CODATIV AS CNAE, CAST(NULL AS DATE) AS DTINICIO,        ")
            + QStringLiteral("CASE WHEN A.LEGISLACAOTIPO IN ('1','4') THEN '1'             ")
            + QStringLiteral("WHEN A.LEGISLACAOTIPO IN ('2','5') THEN '2'             ")
            + QStringLiteral("WHEN A.LEGISLACAOTIPO IN ('3','6') THEN '3'             ")
            + QStringLiteral("ELSE '5'        END AS ESFERA,        REPLACE(REPLACE(REPLACE(B.INSMF, '.', ''), '-', ''), '/', '') AS CNPJ_CONVENENTE ")
            + QStringLiteral("FROM CADCONV A INNER JOIN DESFOR B ON B.CODIF = A.CODIF ")
            + QStringLiteral("INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA ")
            + QStringLiteral("LEFT JOIN DESFOR_ATIVIDADES C ON C.CODIF = B.CODIF ")
            + QStringLiteral("LEFT JOIN DESFOR_ATIV D ON D.CODATIV = C.CODATIV AND D.TABELA_CNAE = 'S' ")
            + QStringLiteral("WHERE   A.TIPO = '2'   AND ((EXTRACT(MONTH FROM A.DATA) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATA) = ")
            + v.Mexer
            + QStringLiteral(")")
            + QStringLiteral("       OR A.CONVENIO IN (SELECT Z.CONVENIO FROM CADCONVADITAMENTO Z ")
            + QStringLiteral("                          WHERE Z.CONVENIO = A.CONVENIO ")
            + QStringLiteral("                          AND (EXTRACT(MONTH FROM Z.DTLAN) = ")
            + v.MES
            + QStringLiteral(" AND EXTRACT(YEAR FROM Z.DTLAN) = ")
            + v.Mexer
            + QStringLiteral(") )) ");
    };
    layout.fields = {
        {column(QStringLiteral("CNPJ_CONVENENTE")), FieldCode::N, 14},  // 1 partner's tax number
        {column(QStringLiteral("NOME")), FieldCode::S, 50},             // 2 partner's name
        {column(QStringLiteral("NOME")), FieldCode::S, 50},             // 3 the name once more
        {column(QStringLiteral("DTINICIO")), FieldCode::D, 8},          // 4 always empty
        {column(QStringLiteral("CNAE")), FieldCode::N, 7},              // 5 economic activity
        {column(QStringLiteral("ESFERA")), FieldCode::N, 1},            // 6 sphere
    };
    return layout;
}

Layout certidaoTv()
{
    Layout layout;
    layout.arqREM = QStringLiteral("CERTIDAOTV.REM");
    layout.recordLength = 90;
    // Every certificate of the partner, for the agreement and for each amendment of the month.
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT '3' AS TIPO_TRANSF, A.EMPRESA, A.NUMCONV AS CONVENIO, A.ANO,   REPLACE(REPLACE(REPLACE(C.INSMF, '.', ''), '-', ''), '/', '') AS CNPJ_CONVENENTE,   D.TIPOCERT_TCE, D.DOCNUMCRC, D.DATAEMICRC, D.DATAFIM ")
            + QStringLiteral("FROM CADCONV A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA ")
            + QStringLiteral("INNER JOIN DESFOR C ON C.CODIF = A.CODIF LEFT JOIN DESFORCRC D ON D.CODIF = C.CODIF ")
            + QStringLiteral("WHERE   A.TIPO = '2'   AND EXTRACT(MONTH FROM A.DATA) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATA) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("UNION ALL ")
            + QStringLiteral(" ")
            + QStringLiteral("SELECT DISTINCT ")
            + QStringLiteral("  CASE WHEN (A.DATAENCERRAMENTO IS NULL) AND A.VALOR <> 0 THEN '9' ")
            + QStringLiteral("       WHEN (A.DATAENCERRAMENTO IS NOT NULL) AND A.VALOR = 0 THEN '10' ")
            + QStringLiteral("       ELSE '11' ")
            + QStringLiteral("  END AS TIPO_TRANSF, ")
            + QStringLiteral("  B.EMPRESA, A.TERMO AS CONVENIO, B.ANO, ")
            + QStringLiteral("  REPLACE(REPLACE(REPLACE(C.INSMF, '.', ''), '-', ''), '/', '') AS CNPJ_CONVENENTE, ")
            + QStringLiteral("  D.TIPOCERT_TCE, D.DOCNUMCRC, D.DATAEMICRC, D.DATAFIM ")
            + QStringLiteral("FROM CADCONVADITAMENTO A ")
            + QStringLiteral("INNER JOIN CADCONV B ON B.CONVENIO = A.CONVENIO ")
            + QStringLiteral("INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA ")
            + QStringLiteral("INNER JOIN DESFOR C ON C.CODIF = B.CODIF ")
            + QStringLiteral("LEFT JOIN DESFORCRC D ON D.CODIF = C.CODIF ")
            + QStringLiteral("WHERE ")
            + QStringLiteral("  B.TIPO = '2' ")
            + QStringLiteral("  AND EXTRACT(MONTH FROM A.DTLAN) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DTLAN) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(QStringLiteral("CNPJ_CONVENENTE")), FieldCode::N, 14},  // 1 partner's tax number
        {column(QStringLiteral("TIPO_TRANSF")), FieldCode::N, 3},       // 2 transfer type
        {column(QStringLiteral("CONVENIO")), FieldCode::S, 20},         // 3 agreement or amendment term
        {column(QStringLiteral("ANO")), FieldCode::N, 4},               // 4 agreement's year
        {column(QStringLiteral("TIPOCERT_TCE")), FieldCode::N, 3},      // 5 certificate type
        {column(QStringLiteral("DOCNUMCRC")), FieldCode::S, 30},        // 6 certificate number
        {column(QStringLiteral("DATAEMICRC")), FieldCode::D, 8},        // 7 issue date
        {column(QStringLiteral("DATAFIM")), FieldCode::D, 8},           // 8 end date
    };
    return layout;
}

Layout transferenciaVoluntariaEmpenho()
{
    Layout layout;
    layout.arqREM = QStringLiteral("TRANSFERENCIAVOLUNTARIAEMPENHO.REM");
    layout.recordLength = 62;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT C.EMPRESA, B.NUMCONV AS CONVENIO,     EXTRACT(YEAR FROM A.datae) AS ANOEMPENHO, A.NEMPG,     C.PODER||C.ORGAO||C.UNIDADE AS \"UNIDADE\",     ")
            + QStringLiteral("CASE WHEN B.TIPO IN (4,5,6,7) THEN '2' ELSE '1' END AS TIPO,    '3' AS TIPO_TRANSF,     B.ano AS \"ANO_CONV\", '' AS CNPJ_CONCEDENTE ")
            + QStringLiteral("FROM despes A INNER JOIN cadconv B ON B.convenio = A.convenio ")
            + QStringLiteral("INNER JOIN DESDIS C ON C.ficha = A.ficha INNER JOIN tabempresa D ON D.empresa = C.empresa ")
            + QStringLiteral("WHERE   B.TIPO = '2'   AND EXTRACT(MONTH FROM A.datae) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.datae) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(QStringLiteral("CONVENIO")), FieldCode::S, 20},         // 1 agreement number
        {column(QStringLiteral("NEMPG")), FieldCode::S, 10},            // 2 commitment number
        {column(QStringLiteral("ANOEMPENHO")), FieldCode::N, 4},        // 3 commitment year
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},           // 4 budget unit
        {column(QStringLiteral("TIPO")), FieldCode::N, 1},              // 5 always 1 for TIPO '2'
        {column(QStringLiteral("TIPO_TRANSF")), FieldCode::N, 3},       // 6 always 003
        {column(QStringLiteral("ANO_CONV")), FieldCode::N, 4},          // 7 agreement's year
        {column(QStringLiteral("CNPJ_CONCEDENTE")), FieldCode::N, 14},  // 8 always zeros
    };
    return layout;
}

}  // namespace

void addTransferLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(transferenciaVoluntaria());
    catalog.add(convenenteTv());
    catalog.add(certidaoTv());
    catalog.add(transferenciaVoluntariaEmpenho());
}

}  // namespace korva::layouts

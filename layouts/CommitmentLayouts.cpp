// Commitment files: the month's commitments with their classification, supplier and origin
// marks, and the month's annulments of commitments.

#include "layouts/AllLayouts.h"
#include "layouts/LegalActRules.h"

namespace korva::layouts {

namespace {

using engine::column;
using engine::constant;
using engine::Layout;
using engine::RunValues;

Layout empenho()
{
    Layout layout;
    layout.arqREM = QStringLiteral("EMPENHO.REM");
    layout.recordLength = 1095;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   B.EMPRESA, B.FUNCAO, B.SUBFUNCAO, EXTRACT(YEAR FROM A.DATAE) AS \"ANO_EMPENHO\",   COALESCE(E.NUMCONV, 'Sem Convênio') AS numconv, E.DATA AS \"DATACONV\",   B.PODER||B.ORGAO||B.UNIDADE AS \"UNIDADE\", A.NEMPG AS \"EMPENHO\",   A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, B.FONCODIGO, B.PROJATIV,   ")
            + QStringLiteral("CASE WHEN A.folha_ctrl_id IS NOT NULL THEN 'S' ELSE 'N' ")
            + QStringLiteral("END AS \"EMPENHO_FOLHA\",   CAST(SUBSTRING(A.PRODU FROM 1 FOR 254) AS VARCHAR(254)) AS \"HISTO\",   ")
            + QStringLiteral("CASE     WHEN A.TPEM = 'OR' THEN '1'     WHEN A.TPEM = 'AD' THEN '1'     ")
            + QStringLiteral("WHEN A.TPEM = 'ES' THEN '2'     WHEN A.TPEM = 'GL' THEN '3'     ")
            + QStringLiteral("WHEN A.TPEM IN ('AN', 'DA') THEN       (SELECT          CASE            WHEN DES.TPEM = 'OR' THEN '1'            WHEN DES.TPEM = 'AD' THEN '1'            WHEN DES.TPEM = 'ES' THEN '2'            WHEN DES.TPEM = 'GL' THEN '3'            ELSE '1'          END        FROM          DESPES DES          INNER JOIN DESDIS DESD ON DESD.FICHA = DES.FICHA        WHERE          DES.PKEMP = A.PKEMPA          AND DES.VADEM > 0          AND DESD.EXTRA = 'N'       )     ")
            + QStringLiteral("ELSE '1'   END AS \"TIPO_EMPENHO\",   A.DATAE,   COALESCE(F.NUMPRO,'Sem Licitação') AS \"NUMPRO\",   COALESCE(A.CONTRATO,'Sem Contrato') AS \"CONTRATO\",   ")
            + QStringLiteral("CASE     WHEN C.CODTIP = '01' THEN '2'     WHEN C.CODTIP = '02' THEN '1'     ")
            + QStringLiteral("ELSE '3'   END AS \"TIPO_FORNEC\",   C.NOME, C.INSMF AS DOC, PA.tipo AS \"TIPO_PROJATIV\", CA.NOME AS \"NOME_DESDOBRO\",   CAST('S' AS VARCHAR(1)) AS \"PRESTACAO\",    ")
            + QStringLiteral("CASE WHEN E.CONVENIO IS NOT NULL THEN '1'         ")
            + QStringLiteral("WHEN A.TRANSFENTIDADE IS NOT NULL THEN '2'         ")
            + QStringLiteral("ELSE '3'    END AS DECORRENTE_TRANSF_VOLUNT,     CASE ")
            + QStringLiteral("WHEN ((A.LICIT LIKE '%DISPEN%') OR (A.LICIT LIKE '%INEXIGIBILIDADE%')) THEN '3'         ")
            + QStringLiteral("WHEN A.NUMLIC IS NOT NULL THEN '2'         ELSE '1'    ")
            + QStringLiteral("END AS DECORRENTE_LICITACAO,     CASE WHEN A.CONTRATO IS NOT NULL THEN (CASE WHEN B.EMPRESA <> E.EMPRESA THEN '3' ELSE '1' END)         ")
            + QStringLiteral("ELSE '2' END AS DECORRENTE_CONTRATO,    B.PROGRAMA, A.VADEM ")
            + QStringLiteral("FROM   DESPES A   INNER JOIN DESDIS B ON B.FICHA = A.FICHA   ")
            + QStringLiteral("INNER JOIN DESFOR C ON C.CODIF = A.CODIF   LEFT JOIN DESHIS D ON D.HISTO = A.HISTO   ")
            + QStringLiteral("LEFT JOIN CADCONV E ON E.CONVENIO = A.CONVENIO   LEFT JOIN CADLIC F ON F.NUMLIC = A.NUMLIC   ")
            + QStringLiteral("LEFT JOIN tabprojativ PA ON PA.projativ = B.projativ   ")
            + QStringLiteral("LEFT JOIN TABCATEC CA ON CA.CATEC = COALESCE(A.CATEC_ANT, A.CATEC) ")
            + QStringLiteral("WHERE   B.EXTRA = 'N'   AND EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("  AND A.VADEM > 0 ")
            + QStringLiteral("  AND A.TPEM <> 'RD' ");
    };
    layout.fields = {
        {column(QStringLiteral("SUBFUNCAO")), FieldCode::N, 3},                // 1 sub-function
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},              // 2 year of the commitment
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},                  // 3 power, body, unit
        {column(QStringLiteral("EMPENHO")), FieldCode::S, 10},                 // 4 commitment number
        {column(QStringLiteral("CATEGORIA")), FieldCode::N, 1},                // 5 expense category
        {column(QStringLiteral("GRUPO")), FieldCode::N, 1},                    // 6 expense group
        {column(QStringLiteral("MODALIDADE")), FieldCode::N, 2},               // 7 modality
        {column(QStringLiteral("ELEMENTO")), FieldCode::N, 2},                 // 8 expense element
        {column(QStringLiteral("FONCODIGO")), FieldCode::N, 10},               // 9 funding source
        {column(QStringLiteral("PROJATIV")), FieldCode::N, 7},                 // 10 action code
        {constant(QString()), FieldCode::S, 10},                               // 11 always blank
        {constant(QString()), FieldCode::N, 4},                                // 12 always zeros
        {column(QStringLiteral("VADEM")), FieldCode::V, 16},                   // 13 amount
        {column(QStringLiteral("HISTO")), FieldCode::C, 640},                  // 14 description, first 254
        {column(QStringLiteral("TIPO_EMPENHO")), FieldCode::N, 1},             // 15 commitment type
        {column(QStringLiteral("DATAE")), FieldCode::D, 8},                    // 16 date
        {constant(QString()), FieldCode::S, 18},                               // 17 always blank
        {constant(QString()), FieldCode::S, 16},                               // 18 always blank
        {constant(QString()), FieldCode::S, 8},                                // 19 always blank
        {column(QStringLiteral("TIPO_FORNEC")), FieldCode::N, 1},              // 20 supplier kind
        {column(QStringLiteral("NOME")), FieldCode::C, 50},                    // 21 supplier name
        {column(QStringLiteral("DOC")), FieldCode::N, 14},                     // 22 supplier tax number
        {constant(QString()), FieldCode::S, 34},                               // 23 always blank
        {constant(QString()), FieldCode::S, 16},                               // 24 always blank
        {constant(QString()), FieldCode::S, 33},                               // 25 always blank
        {column(QStringLiteral("TIPO_PROJATIV")), FieldCode::N, 1},            // 26 action type
        {column(QStringLiteral("PRESTACAO")), FieldCode::N, 1},                // 27 always "S"
        {constant(QString()), FieldCode::S, 16},                               // 28 always blank
        {column(QStringLiteral("PROGRAMA")), FieldCode::N, 4},                 // 29 programme code
        {column(QStringLiteral("DESDOBRO")), FieldCode::N, 2},                 // 30 sub-element
        {column(QStringLiteral("FUNCAO")), FieldCode::N, 2},                   // 31 function
        {column(QStringLiteral("NOME_DESDOBRO")), FieldCode::C, 150},          // 32 expense item name
        {column(QStringLiteral("EMPENHO_FOLHA")), FieldCode::N, 1},            // 33 payroll S/N
        {column(QStringLiteral("DECORRENTE_TRANSF_VOLUNT")), FieldCode::N, 1}, // 34 transfer origin
        {column(QStringLiteral("DECORRENTE_LICITACAO")), FieldCode::N, 1},     // 35 tender origin
        {column(QStringLiteral("DECORRENTE_CONTRATO")), FieldCode::N, 1},      // 36 contract origin
    };
    layout.steps = {
        blankCheck(QStringLiteral("FONCODIGO"), QStringLiteral("NÚMERO DA FONTE DE RECURSO NÃO PODE SER VAZIO"),
                   QStringLiteral("MÓDULO CONTAS - EMPENHO - (EMPENHO N° "), QStringLiteral("EMPENHO")),
    };
    return layout;
}

Layout estornoEmpenho()
{
    Layout layout;
    layout.arqREM = QStringLiteral("ESTORNOEMPENHO.REM");
    layout.recordLength = 176;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   B.EMPRESA, EXTRACT(YEAR FROM A.DATAE) AS \"ANO_EMPENHO\", B.PODER||B.ORGAO||B.UNIDADE AS \"UNIDADE\",   COALESCE(C.NEMPG,A.NEMPG) AS \"EMPENHO\", A.PKEMP AS \"NUMESTORNO\", A.DATAE AS \"DT_ESTORNO\", A.VADEM * -1 AS \"VALOR\",   CAST(SUBSTRING(A.PRODU FROM 1 FOR 120) AS VARCHAR(120)) AS \"MOTIVO\",   ")
            + QStringLiteral("CASE WHEN (SELECT DISTINCT V.PKEMP FROM VIEWLIQ V WHERE V.PKEMP = C.PKEMP AND V.VADEM > 0) IS NULL THEN 'N' ")
            + QStringLiteral("ELSE 'S' END AS \"LIQUIDADA\" ")
            + QStringLiteral("FROM   DESPES A   INNER JOIN DESDIS B ON B.FICHA = A.FICHA   LEFT JOIN DESPES C ON C.PKEMP = A.PKEMPA ")
            + QStringLiteral("WHERE   B.extra = 'N'   AND A.TPEM IN ('AN', 'DA')   AND A.VADEM < 0   AND EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer;
    };
    layout.fields = {
        {constant(QStringLiteral("00000")), FieldCode::Other, 5},  // 1 always "00000", not encoded
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},  // 2 year of the annulment
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},      // 3 power, body, unit
        {column(QStringLiteral("EMPENHO")), FieldCode::S, 10},     // 4 annulled commitment
        {column(QStringLiteral("NUMESTORNO")), FieldCode::N, 6},   // 5 annulment key
        {column(QStringLiteral("DT_ESTORNO")), FieldCode::D, 8},   // 6 annulment date
        {column(QStringLiteral("VALOR")), FieldCode::V, 16},       // 7 annulled amount, positive
        {column(QStringLiteral("MOTIVO")), FieldCode::S, 120},     // 8 reason, first 120
        {column(QStringLiteral("LIQUIDADA")), FieldCode::S, 1},    // 9 commitment liquidated S/N
    };
    return layout;
}

}  // namespace

void addCommitmentLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(empenho());
    catalog.add(estornoEmpenho());
}

}  // namespace korva::layouts

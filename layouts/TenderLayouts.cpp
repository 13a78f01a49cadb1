// Tender files: the month's tenders (by their date DATAE), their items, quotations,
// participants, certificates and the commitments that name them.

#include "core/TextHelpers.h"
#include "layouts/AllLayouts.h"
#include "layouts/LegalActRules.h"

#include <QStringList>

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

const QString kPublicacaoVazia = QStringLiteral("DATA DE PUBLICAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO");
const QString kPublicacoes = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES - PUBLICAÇÕES (LICITAÇÃO N.º ");
const QString kLicitacoes = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES (LICITAÇÃO N.º ");
const QString kProclic = QStringLiteral("PROCLIC");

// Derived dates of an item: the tender's, or none for the special purchase forms.
const QString kDataHomologacao = QStringLiteral("DATA_HOMOLOGACAO");
const QString kDataPublicacao = QStringLiteral("DATA_PUBLICACAO");

// Purchases of COMP 4, 5 and 6 have neither homologation nor publication of their own.
bool withoutTenderDates(const Row& row)
{
    const QString modalidade = StrZero(row.value(QStringLiteral("Modalidade")), 2);
    return QStringLiteral("04,05,06").split(u',').contains(modalidade);
}

Layout licitacao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("LICITACAO.REM");
    layout.recordLength = 373;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT   A.PROCLIC,   A.EMPRESA,   A.NUMPRO AS \"EDITAL\",   ")
            + QStringLiteral("CASE     WHEN COALESCE((SELECT FIRST 1 COALESCE(Z.lotelic,'') FROM cadprolic Z WHERE Z.numlic = A.numlic),'') <> '' AND UPPER(A.discr7) LIKE '%GLOBAL%' THEN 'L'     ")
            + QStringLiteral("ELSE 'I'   END AS \"TIPOLIC\",   (SELECT FIRST 1 Z.NROPUBL FROM PUBLICLIC Z WHERE Z.NUMLIC = A.NUMLIC) AS \"NROPUBL\",   (SELECT FIRST 1 Z.DTPUB FROM PUBLICLIC Z WHERE Z.NUMLIC = A.NUMLIC) AS \"DTPUB\",   ")
            + QStringLiteral("CASE     WHEN A.COMP = 4 THEN '15'     WHEN A.COMP = 5 THEN '16'     ")
            + QStringLiteral("WHEN A.COMP = 6 THEN '17'     WHEN A.MODLIC = 'CCO2' THEN '01'     ")
            + QStringLiteral("WHEN A.MODLIC = 'CCO5' THEN '02'     WHEN A.MODLIC = 'TOM3' THEN '03'     ")
            + QStringLiteral("WHEN A.MODLIC = 'TOM6' THEN '04'     WHEN A.MODLIC = 'CON4' THEN '05'     ")
            + QStringLiteral("WHEN A.MODLIC = 'CON7' THEN '06'     WHEN A.MODLIC = 'LEIL' THEN '07'     ")
            + QStringLiteral("WHEN A.MODLIC = 'DIS1' OR (A.MODLIC = 'DIS8')  THEN '08'     ")
            + QStringLiteral("WHEN A.MODLIC = 'INE9' THEN '09'     WHEN A.MODLIC = 'CS01' THEN '10'     ")
            + QStringLiteral("WHEN A.MODLIC = 'PE01' THEN '11'     WHEN A.MODLIC = 'PP01' THEN '12'     ")
            + QStringLiteral("ELSE '00'   END AS \"MODALIDADE\",   A.DISCR AS \"OBJETO\",   A.VALOR ")
            + QStringLiteral("FROM   CADLIC A WHERE   EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(kProclic), FieldCode::S, 18},                       // 1 tender process number
        {column(QStringLiteral("NROPUBL")), FieldCode::N, 6},       // 2 number of the first publication
        {column(QStringLiteral("DTPUB")), FieldCode::D, 8},         // 3 date of the first publication
        {column(QStringLiteral("MODALIDADE")), FieldCode::N, 2},    // 4 modality from COMP and MODLIC
        {column(QStringLiteral("OBJETO")), FieldCode::C, 300},      // 5 description
        {column(QStringLiteral("VALOR")), FieldCode::V, 16},        // 6 estimated value
        {column(QStringLiteral("EDITAL")), FieldCode::S, 16},       // 7 notice number NUMPRO
        {column(QStringLiteral("TIPOLIC")), FieldCode::S, 1},       // 8 L by lot, I by item
        {derived(kReferencePeriod), FieldCode::N, 6},               // 9 year and month of reference
    };
    layout.steps = {
        referencePeriod(),
        blankCheck(QStringLiteral("NROPUBL"), QStringLiteral("NÚMERO DE PUBLICAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO"),
                   kPublicacoes, kProclic),
        blankCheck(QStringLiteral("DTPUB"), kPublicacaoVazia, kPublicacoes, kProclic),
    };
    return layout;
}

Layout itemLicitacao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("ITEMLICITACAO.REM");
    layout.recordLength = 397;
    // No DISTINCT: an item comes once for every participant row of the tender's latest session.
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   B.EMPRESA,   B.proclic,   B.numpro,   A.quan1 AS \"QTDE\",   A.LOTELIC,   B.COMP as Modalidade,   B.dthom,   (SELECT FIRST 1 Z.DTPUB FROM PUBLICLIC Z WHERE Z.NUMLIC = A.NUMLIC) AS \"DTPUB\",    ")
            + QStringLiteral("CASE     WHEN (SELECT COALESCE(AGRUPACAO, '1') AS \"AGRUPACAO\" FROM PARAMCOPRAS WHERE ID = 1) = '1' THEN A.item_ag     ")
            + QStringLiteral("ELSE A.item   END AS \"SEQITEM\",      CASE WHEN ((SELECT 'X' FROM CADPRO_STATUS W WHERE W.numlic = A.numlic AND W.sessao = S.sessao AND W.item = A.item) = 'X') THEN             (SELECT CASE WHEN Z.ACEITO = 'D' THEN '2'                       WHEN Z.ACEITO IN ('F','N') THEN '3'                       ELSE '1' END             FROM CADPRO_STATUS Z             WHERE             Z.numlic = A.numlic             AND Z.item = A.item             AND Z.sessao = S.sessao)          ")
            + QStringLiteral("WHEN ((SELECT 'X' FROM CADPRO_STATUS W WHERE W.numlic = A.numlic AND W.sessao = S.sessao AND W.lotelic = A.lotelic) = 'X') THEN             (SELECT CASE WHEN Z.ACEITO = 'D' THEN '2'                       WHEN Z.ACEITO IN ('F','N') THEN '3'                       ELSE '1' END             FROM CADPRO_STATUS Z             WHERE             Z.numlic = A.numlic             AND Z.lotelic = A.lotelic             AND Z.sessao = S.sessao)          ")
            + QStringLiteral("ELSE             CASE WHEN B.comp IN ('4','5','6','7') THEN '5'                  ")
            + QStringLiteral("ELSE '1' END     END AS \"STATUSITEM\",    A.CADPRO,   C.unid1 AS \"UNID\",   C.disc1 AS \"NOME\",   A.vamed1 AS \"VALOR\" ")
            + QStringLiteral("FROM   cadprolic A   INNER JOIN CADLIC B ON B.numlic = A.numlic   ")
            + QStringLiteral("INNER JOIN CADEST C ON C.cadpro = A.cadpro   INNER JOIN PROLICS S ON S.NUMLIC = A.NUMLIC AND S.SESSAO IN (SELECT MAX(SE.SESSAO) FROM CADLIC_SESSAO SE WHERE SE.NUMLIC = B.NUMLIC) ")
            + QStringLiteral("WHERE   EXTRACT(MONTH FROM B.datae) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM B.datae) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(kProclic), FieldCode::S, 18},                       // 1 tender process number
        {column(QStringLiteral("SEQITEM")), FieldCode::N, 5},       // 2 item number
        {column(QStringLiteral("NOME")), FieldCode::C, 300},        // 3 product description
        {column(QStringLiteral("QTDE")), FieldCode::V, 16},         // 4 quantity
        {derived(kDataHomologacao), FieldCode::D, 8},               // 5 homologation date
        {derived(kDataPublicacao), FieldCode::D, 8},                // 6 publication date
        {column(QStringLiteral("UNID")), FieldCode::C, 30},         // 7 unit of measure
        {column(QStringLiteral("STATUSITEM")), FieldCode::N, 2},    // 8 item status
        {column(QStringLiteral("LOTELIC")), FieldCode::S, 10},      // 9 lot
    };
    layout.steps = {
        blankCheck(QStringLiteral("UNID"), QStringLiteral("UNIDADE DE MEDIDA DO PRODUTO NÃO PODE SER VAZIO"),
                   QStringLiteral("MÓDULO COMPRAS - CADASTRO DE PRODUTOS - (PRODUTO N.º "), QStringLiteral("CADPRO")),
        rowRule([](Row& row) {
            const bool semDatas = withoutTenderDates(row);
            row.setDerived(kDataHomologacao, semDatas ? QString() : row.value(QStringLiteral("DTHOM")));
            row.setDerived(kDataPublicacao, semDatas ? QString() : row.value(QStringLiteral("DTPUB")));
        }),
        check([](const Row& row) { return !withoutTenderDates(row) && isBlank(row.value(QStringLiteral("DTPUB"))); },
              kPublicacaoVazia, resolveNaming(kPublicacoes, kProclic)),
        check([](const Row& row) { return !withoutTenderDates(row) && isBlank(row.value(QStringLiteral("DTHOM"))); },
              QStringLiteral("DATA DE HOMOLOGAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO"),
              resolveNaming(kLicitacoes, kProclic)),
    };
    return layout;
}

Layout cotacao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("COTACAO.REM");
    layout.recordLength = 82;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT   'E' AS \"TIPOVALOR\",   B.proclic,   H.insmf AS \"DOC\",   A.lotelic,   B.empresa,   ")
            + QStringLiteral("CASE     WHEN H.CODTIP = '01' THEN '2'     WHEN H.CODTIP = '02' THEN '1'     ")
            + QStringLiteral("ELSE '3'   END AS \"TIPO_FORNEC\",   CASE     WHEN (SELECT COALESCE(AGRUPACAO, '1') AS \"AGRUPACAO\" FROM PARAMCOPRAS WHERE ID = 1) = '1' THEN A.item_ag     ")
            + QStringLiteral("ELSE A.item   END AS \"SEQITEM\",   G.vlruni AS \"VALORCOTADO\",   E.qtd AS \"QTDE\",   ")
            + QStringLiteral("CASE     WHEN F.codif = G.ganhou THEN 'V'     ELSE 'P'   ")
            + QStringLiteral("END AS \"SITUPART\" FROM   cadprolic A   INNER JOIN CADLIC B ON B.numlic = A.numlic   ")
            + QStringLiteral("INNER JOIN CADEST C ON C.cadpro = A.cadpro   INNER JOIN PROLICS S ON S.NUMLIC = A.NUMLIC AND S.SESSAO IN (SELECT MAX(SE.SESSAO) FROM CADLIC_SESSAO SE WHERE SE.NUMLIC = B.NUMLIC)   ")
            + QStringLiteral("INNER JOIN cadorc D ON D.numorc = A.numorc   INNER JOIN icadorc E ON E.numorc = A.numorc AND E.item = A.item   ")
            + QStringLiteral("INNER JOIN fcadorc F ON F.numorc = A.numorc   INNER JOIN vcadorc G ON G.numorc = A.numorc AND G.item = A.item   ")
            + QStringLiteral("INNER JOIN DESFOR H ON H.codif = F.codif WHERE   B.comp NOT IN ('5', '6')   AND EXTRACT(MONTH FROM B.datae) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM B.datae) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(QStringLiteral("TIPOVALOR")), FieldCode::S, 1},     // 1 always E
        {column(kProclic), FieldCode::S, 18},                       // 2 tender process number
        {column(QStringLiteral("TIPO_FORNEC")), FieldCode::N, 1},   // 3 supplier type
        {column(QStringLiteral("DOC")), FieldCode::N, 14},          // 4 supplier's tax number
        {column(QStringLiteral("SEQITEM")), FieldCode::N, 5},       // 5 item number
        {column(QStringLiteral("VALORCOTADO")), FieldCode::V, 16},  // 6 quoted unit price
        {column(QStringLiteral("SITUPART")), FieldCode::S, 1},      // 7 V winner, P other
        {column(QStringLiteral("QTDE")), FieldCode::V, 16},         // 8 quoted quantity
        {column(QStringLiteral("LOTELIC")), FieldCode::S, 10},      // 9 lot
    };
    return layout;
}

Layout participanteLicitacao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("PARTICIPANTELICITACAO.REM");
    layout.recordLength = 99;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT   A.EMPRESA,   A.PROCLIC,   C.nome,   '1' AS \"PARTICIPANTE\",   REPLACE(REPLACE(REPLACE(C.insmf,'.',''),'-',''),'/','') AS \"CNPJCREDOR\",   ")
            + QStringLiteral("CASE     WHEN C.CODTIP = '01' THEN '2'     WHEN C.CODTIP = '02' THEN '1'     ")
            + QStringLiteral("ELSE '3'   END AS \"TIPO_FORNEC\",   CASE     WHEN A.LICIT LIKE '%CONVITE%' THEN 'S'     ")
            + QStringLiteral("ELSE 'N'   END AS \"CONVIDADO\" FROM   cadlic A   INNER JOIN PROLICS E ON E.NUMLIC = A.NUMLIC AND E.SESSAO IN (SELECT MAX(SE.SESSAO) FROM CADLIC_SESSAO SE WHERE SE.NUMLIC = E.NUMLIC)   ")
            + QStringLiteral("INNER JOIN desfor C ON C.codif = E.codif WHERE   A.comp NOT IN ('5', '6')   AND EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(kProclic), FieldCode::S, 18},                       // 1 tender process number
        {column(QStringLiteral("CNPJCREDOR")), FieldCode::N, 14},   // 2 participant's tax number
        {column(QStringLiteral("TIPO_FORNEC")), FieldCode::N, 1},   // 3 supplier type
        {column(QStringLiteral("NOME")), FieldCode::C, 50},         // 4 participant's name
        {column(QStringLiteral("PARTICIPANTE")), FieldCode::N, 1},  // 5 always 1
        {constant(QString()), FieldCode::N, 14},                    // 6 always zeros
        {column(QStringLiteral("CONVIDADO")), FieldCode::C, 1},     // 7 S when invited
    };
    return layout;
}

Layout certidao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("CERTIDAO.REM");
    layout.recordLength = 111;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT   A.EMPRESA,   A.PROCLIC,   E.tipocert_tce,   E.docnumcrc,   E.dataemicrc,   E.datafim,   REPLACE(REPLACE(REPLACE(D.insmf,'.',''),'-',''),'/','') AS \"CNPJCREDOR\",   ")
            + QStringLiteral("CASE     WHEN D.CODTIP = '01' THEN '2'     WHEN D.CODTIP = '02' THEN '1'     ")
            + QStringLiteral("ELSE '3'   END AS \"TIPO_FORNEC\" FROM   desforcrc_lic CRC   ")
            + QStringLiteral("INNER JOIN CADLIC A ON A.numlic = CRC.numlic   INNER JOIN PROLICS SE ON SE.NUMLIC = A.NUMLIC AND SE.SESSAO IN (SELECT MAX(SE.SESSAO) FROM CADLIC_SESSAO SE WHERE SE.NUMLIC = A.NUMLIC)   ")
            + QStringLiteral("INNER JOIN desfor D ON D.codif = CRC.codif   INNER JOIN desforcrc E ON E.codcrc = CRC.codcrc ")
            + QStringLiteral("WHERE   A.comp NOT IN ('5', '6')   AND EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(kProclic), FieldCode::S, 18},                       // 1 tender process number
        {column(QStringLiteral("CNPJCREDOR")), FieldCode::N, 14},   // 2 supplier's tax number
        {column(QStringLiteral("tipocert_tce")), FieldCode::N, 2},  // 3 certificate type
        {column(QStringLiteral("TIPO_FORNEC")), FieldCode::N, 1},   // 4 supplier type
        {column(QStringLiteral("docnumcrc")), FieldCode::C, 60},    // 5 certificate number
        {column(QStringLiteral("dataemicrc")), FieldCode::D, 8},    // 6 issue date
        {column(QStringLiteral("datafim")), FieldCode::D, 8},       // 7 end date
    };
    return layout;
}

Layout licitacaoEmpenho()
{
    Layout layout;
    layout.arqREM = QStringLiteral("LICITACAOEMPENHO.REM");
    layout.recordLength = 38;
    // The commitments' own dates do not matter: the tender's month decides.
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   B.proclic,   D.NEMPG AS EMPENHO,   E.PODER||E.ORGAO||E.UNIDADE AS UNIDADE,   EXTRACT(YEAR FROM D.DATAE) AS ANO_EMPENHO,   B.empresa ")
            + QStringLiteral("FROM   CADLIC B   INNER JOIN DESPES D ON D.NUMLIC = B.NUMLIC   ")
            + QStringLiteral("INNER JOIN DESDIS E ON E.FICHA = D.FICHA WHERE   EXTRACT(MONTH FROM B.datae) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM B.datae) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(kProclic), FieldCode::S, 18},                       // 1 tender process number
        {column(QStringLiteral("EMPENHO")), FieldCode::S, 10},      // 2 commitment number
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},   // 3 commitment year
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},       // 4 budget unit
    };
    return layout;
}

}  // namespace

void addTenderLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(licitacao());
    catalog.add(itemLicitacao());
    catalog.add(cotacao());
    catalog.add(participanteLicitacao());
    catalog.add(certidao());
    catalog.add(licitacaoEmpenho());
}

}  // namespace korva::layouts

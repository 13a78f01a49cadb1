// Price-registration adhesion files: the items, the adhesion record and the commitments of
// the month's tenders (by their date DATAE; the CARONA flag only sets the adhesion type).

#include "layouts/AllLayouts.h"
#include "layouts/LegalActRules.h"

namespace korva::layouts {

namespace {

using engine::column;
using engine::derived;
using engine::Layout;
using engine::RunValues;

const QString kProclic = QStringLiteral("PROCLIC");

Layout itemAdesaoAta()
{
    Layout layout;
    layout.arqREM = QStringLiteral("ITEMADESAOATA.REM");
    layout.recordLength = 413;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   B.proclic,   B.numpro,   A.quan1 AS \"QTDE\",   A.LOTELIC,   ")
            + QStringLiteral("CASE     WHEN (SELECT COALESCE(AGRUPACAO, '1') AS \"AGRUPACAO\" FROM PARAMCOPRAS WHERE ID = 1) = '1' THEN A.item_ag     ")
            + QStringLiteral("ELSE A.item   END AS \"SEQITEM\",   A.CADPRO,   B.empresa,   C.unid1 AS \"UNID\",   C.disc1 AS \"NOME\",   A.vamed1 AS \"VALOR\" ")
            + QStringLiteral("FROM   cadprolic A   INNER JOIN CADLIC B ON B.numlic = A.numlic   ")
            + QStringLiteral("INNER JOIN CADEST C ON C.cadpro = A.cadpro WHERE   EXTRACT(MONTH FROM B.datae) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM B.datae) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(kProclic), FieldCode::S, 18},                  // 1 tender process number
        {column(QStringLiteral("NUMPRO")), FieldCode::S, 18},  // 2 tender's NUMPRO
        {column(QStringLiteral("QTDE")), FieldCode::V, 16},    // 3 quantity
        {column(QStringLiteral("SEQITEM")), FieldCode::N, 5},  // 4 item number
        {column(QStringLiteral("VALOR")), FieldCode::V, 16},   // 5 average price
        {column(QStringLiteral("UNID")), FieldCode::C, 30},    // 6 unit of measure
        {column(QStringLiteral("NOME")), FieldCode::C, 300},   // 7 product description
        {column(QStringLiteral("LOTELIC")), FieldCode::S, 10}, // 8 lot
    };
    layout.steps = {
        blankCheck(QStringLiteral("UNID"), QStringLiteral("UNIDADE DE MEDIDA DO PRODUTO NÃO PODE SER VAZIO"),
                   QStringLiteral("MÓDULO COMPRAS - CADASTRO DE PRODUTOS - (PRODUTO N.º "), QStringLiteral("CADPRO")),
    };
    return layout;
}

Layout adesaoAtaLicitacao()
{
    Layout layout;
    layout.arqREM = QStringLiteral("ADESAOATALICITACAO.REM");
    layout.recordLength = 106;
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT   A.PROCLIC,   A.EMPRESA,   A.NUMPRO,   ")
            + QStringLiteral("CASE     WHEN A.carona = 'S' THEN '2'     ELSE '1'   ")
            + QStringLiteral("END AS \"TIPOADESAO\",   A.dtreal AS \"DTADESAO\",   A.dtenc AS \"DTVALIDADE\",   (SELECT REPLACE(REPLACE(REPLACE(Z.CGC,'.',''),'-',''),'/','') FROM TABEMPRESA Z WHERE Z.EMPRESA = A.EMPRESA) AS CNPJ_GERENCIADOR,   (SELECT FIRST 1 Z.NROPUBL FROM PUBLICLIC Z WHERE Z.NUMLIC = A.NUMLIC) AS \"NROPUBL\",   (SELECT FIRST 1 Z.DTPUB FROM PUBLICLIC Z WHERE Z.NUMLIC = A.NUMLIC) AS \"DTPUB\" ")
            + QStringLiteral("FROM CADLIC A WHERE   EXTRACT(MONTH FROM A.DATAE) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DATAE) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(kProclic), FieldCode::S, 18},                            // 1 tender process number
        {column(QStringLiteral("NUMPRO")), FieldCode::S, 18},            // 2 tender's NUMPRO
        {column(kProclic), FieldCode::S, 18},                            // 3 process number once more
        {column(QStringLiteral("DTPUB")), FieldCode::D, 8},              // 4 date of the first publication
        {column(QStringLiteral("DTVALIDADE")), FieldCode::D, 8},         // 5 closing date DTENC
        {column(QStringLiteral("NROPUBL")), FieldCode::N, 6},            // 6 number of the first publication
        {column(QStringLiteral("DTADESAO")), FieldCode::D, 8},           // 7 realization date DTREAL
        {column(QStringLiteral("TIPOADESAO")), FieldCode::N, 2},         // 8 02 when CARONA is S, else 01
        {column(QStringLiteral("CNPJ_GERENCIADOR")), FieldCode::N, 14},  // 9 entity's tax number
        {derived(kReferencePeriod), FieldCode::N, 6},                    // 10 year and month of reference
    };
    const QString publicacoes =
        QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES - PUBLICAÇÕES (LICITAÇÃO N.º ");
    const QString licitacoes = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES (LICITAÇÃO N.º ");
    layout.steps = {
        referencePeriod(),
        blankCheck(QStringLiteral("DTPUB"), QStringLiteral("DATA DE PUBLICAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO"),
                   publicacoes, kProclic),
        blankCheck(QStringLiteral("DTVALIDADE"),
                   QStringLiteral("DATA DE ENCERRAMENTO DA LICITAÇÃO NÃO PODE SER VAZIO"), licitacoes, kProclic),
        blankCheck(QStringLiteral("NROPUBL"), QStringLiteral("NÚMERO DE PUBLICAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO"),
                   publicacoes, kProclic),
        blankCheck(QStringLiteral("DTADESAO"), QStringLiteral("DATA DE REALIZAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO"),
                   licitacoes, kProclic),
    };
    return layout;
}

Layout adesaoAtaEmpenho()
{
    Layout layout;
    layout.arqREM = QStringLiteral("ADESAOATAEMPENHO.REM");
    layout.recordLength = 56;
    // The commitments' own dates do not matter: the tender's month decides.
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT   B.proclic,   B.numpro,   D.NEMPG AS EMPENHO,   E.PODER||E.ORGAO||E.UNIDADE AS UNIDADE,   EXTRACT(YEAR FROM D.DATAE) AS ANO_EMPENHO,   B.empresa ")
            + QStringLiteral("FROM   CADLIC B   INNER JOIN DESPES D ON D.NUMLIC = B.NUMLIC   ")
            + QStringLiteral("INNER JOIN DESDIS E ON E.FICHA = D.FICHA WHERE   EXTRACT(MONTH FROM B.datae) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM B.datae) = ")
            + v.Mexer;
    };
    layout.fields = {
        {column(kProclic), FieldCode::S, 18},                      // 1 tender process number
        {column(QStringLiteral("NUMPRO")), FieldCode::S, 18},      // 2 tender's NUMPRO
        {column(QStringLiteral("EMPENHO")), FieldCode::S, 10},     // 3 commitment number
        {column(QStringLiteral("ANO_EMPENHO")), FieldCode::N, 4},  // 4 commitment year
        {column(QStringLiteral("UNIDADE")), FieldCode::N, 6},      // 5 budget unit
    };
    return layout;
}

}  // namespace

void addAdhesionLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(itemAdesaoAta());
    catalog.add(adesaoAtaLicitacao());
    catalog.add(adesaoAtaEmpenho());
}

}  // namespace korva::layouts

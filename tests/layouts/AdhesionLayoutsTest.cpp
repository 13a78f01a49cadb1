#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using test::blanks;
using test::firstRecordWith;
using test::GenerationOutcome;
using test::record;
using test::sharedHarness;
using test::sorted;
using test::text;

const QString kLicitacoes = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES (LICITAÇÃO N.º ");
const QString kPublicacoes = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES - PUBLICAÇÕES (LICITAÇÃO N.º ");

// Tenders of entity 1 dated March 2015: 0006 an adhesion (CARONA 'S'), 0005 complete with two items
// (one product without unit), 0007 (CARONA null) and 0008 without publication, closing and
// realization dates. Grouping is on (AGRUPACAO null): items go by ITEM_AG, ten above ITEM.
// Left out: 0004 of February, 0001/2015-CM of entity 2 and the adhesion 0009/2014 of March 2014,
// each with an item and a commitment.
const QString kAdhesionFixture = QStringLiteral(R"(
UPDATE TABEMPRESA SET CGC = '04.712.563/0001-63' WHERE EMPRESA = 1;
UPDATE TABEMPRESA SET CGC = '04.803.122/0001-77' WHERE EMPRESA = 2;
INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, NULL);
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.003.0001', 'Conjunto escolar aluno – tamanho 6', 'CONJUNTO');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('007.002.0001', 'Pavimentação em blocos de concreto', 'M²');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('007.002.0003', 'Sinalização horizontal viária', NULL);

INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, DTREAL, DTENC, CARONA)
  VALUES (1, 1, '0006/2015', 'ARP 014/2014', '2015-03-16', 5, 'PE01', '2015-03-16', '2015-03-17', 'S');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, DTREAL, DTENC, CARONA)
  VALUES (2, 1, '0005/2015', 'TP-001/2015', '2015-03-04', 1, 'TOM3', '2015-03-27', '2015-03-31', 'N');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, DTREAL, DTENC, CARONA)
  VALUES (3, 1, '0007/2015', 'CV-002/2015', '2015-03-20', 1, 'CCO2', NULL, NULL, NULL);
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, DTREAL, DTENC, CARONA)
  VALUES (4, 1, '0008/2015', 'CV-003/2015', '2015-03-23', 1, 'CCO2', NULL, NULL, 'N');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, DTREAL, DTENC, CARONA)
  VALUES (5, 1, '0004/2015', 'CV-001/2015', '2015-02-20', 5, 'CCO2', NULL, NULL, 'S');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, DTREAL, DTENC, CARONA)
  VALUES (6, 2, '0001/2015-CM', 'CV-001/2015', '2015-03-10', 5, 'CCO2', NULL, NULL, 'S');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, DTREAL, DTENC, CARONA)
  VALUES (7, 1, '0009/2014', 'ARP 009/2014', '2014-03-10', 5, 'PE01', '2014-03-10', '2014-03-11', 'S');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (1, 1, 1302, '2015-03-17', 'DOM');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (2, 2, 1288, '2015-03-05', 'DOM');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (3, 7, 1100, '2014-03-11', 'DOM');

INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC) VALUES (1, 1, 11, '002.003.0001', 600.00, 144.00, NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC) VALUES (2, 1, 11, '007.002.0001', 6200.00, 118.40, 'LOTE 01');
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC) VALUES (2, 2, 12, '007.002.0003', 1.00, 18750.00, 'LOTE 01');
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC) VALUES (3, 1, 11, '007.002.0003', 2.00, 100.00, NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC) VALUES (5, 1, 11, '007.002.0003', 1.00, 1.00, NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC) VALUES (6, 1, 11, '007.002.0003', 1.00, 1.00, NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC) VALUES (7, 1, 11, '002.003.0001', 10.00, 144.00, NULL);

INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO)
  VALUES (1, 1, '02', '03', '01', '020301', '12', '361', '0002', '1010', '4', '4', '90', '52');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO)
  VALUES (2, 2, '01', '01', '01', '010101', '01', '031', '0001', '2001', '3', '3', '90', '30');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (1, '00044', 1, '2015-03-18', 'OR', 43200.00, '4', '4', '90', '52', 1, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (2, '00061', 1, '2015-05-04', 'OR', 43200.00, '4', '4', '90', '52', 1, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (3, '00030', 1, '2015-03-02', 'OR', 100.00, '4', '4', '90', '52', 1, 5);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (4, '00031', 1, '2015-03-03', 'OR', 100.00, '4', '4', '90', '52', 1, NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (5, '00012', 2, '2015-03-12', 'OR', 100.00, '3', '3', '90', '30', 1, 6);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (6, '00070', 1, '2014-03-12', 'OR', 1440.00, '4', '4', '90', '52', 1, 7);
)");

GenerationOutcome generateAdhesions(const QString& file)
{
    return sharedHarness(kAdhesionFixture).generate({file}, "1", "03");
}

TEST(AdhesionLayoutsTest, EveryItemOfTheMonthsTendersWithItsGroupedNumber)
{
    const GenerationOutcome out = generateAdhesions("ITEMADESAOATA");

    const auto item = [](const QString& proclic, const QString& numpro, const QString& qtde, const QString& seq,
                         const QString& valor, const QString& unid, const QString& nome, const QString& lote) {
        return record(text(proclic, 18)  // 1 tender process number
                      + text(numpro, 18) // 2 NUMPRO
                      + qtde             // 3 quantity, V 16
                      + seq              // 4 item number
                      + valor            // 5 average price, V 16
                      + text(unid, 30)   // 6 unit of measure
                      + text(nome, 300)  // 7 product
                      + text(lote, 10)); // 8 lot
    };
    const QList<QByteArray> lines = out.records("itemadesaoata.rem");
    EXPECT_EQ(sorted(lines),
              sorted({item("0006/2015", "ARP 014/2014", "0000000000600.00", "00011", "0000000000144.00", "CONJUNTO",
                           "Conjunto escolar aluno – tamanho 6", ""),
                      item("0005/2015", "TP-001/2015", "0000000006200.00", "00011", "0000000000118.40", "M²",
                           "Pavimentacao em blocos de concreto", "LOTE 01"),
                      item("0005/2015", "TP-001/2015", "0000000000001.00", "00012", "0000000018750.00", "",
                           "Sinalizacao horizontal viaria", "LOTE 01"),
                      item("0007/2015", "CV-002/2015", "0000000000002.00", "00011", "0000000000100.00", "",
                           "Sinalizacao horizontal viaria", "")}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 413);

    // Two items of the same product lack a unit: one message at the first of them.
    ASSERT_EQ(out.log.size(), 1u);
    EXPECT_EQ(out.log[0].descricao, QStringLiteral("UNIDADE DE MEDIDA DO PRODUTO NÃO PODE SER VAZIO"));
    EXPECT_EQ(out.log[0].resolver, QStringLiteral("MÓDULO COMPRAS - CADASTRO DE PRODUTOS - (PRODUTO N.º 007.002.0003)"));
    EXPECT_EQ(out.log[0].registro, firstRecordWith(lines, 18 + 18 + 16 + 5 + 16, blanks(30)));
    EXPECT_EQ(out.erroIgnorado, 1);
}

TEST(AdhesionLayoutsTest, EveryTenderOfTheMonthWithItsAdhesionType)
{
    const GenerationOutcome out = generateAdhesions("ADESAOATALICITACAO");

    const auto adhesion = [](const QString& proclic, const QString& numpro, const QString& dtpub,
                             const QString& validade, const QString& nropubl, const QString& adesao,
                             const QString& tipo) {
        return record(text(proclic, 18)     // 1 tender process number
                      + text(numpro, 18)    // 2 NUMPRO
                      + text(proclic, 18)   // 3 process number once more
                      + dtpub               // 4 publication date
                      + validade            // 5 closing date
                      + nropubl             // 6 publication number, N 6
                      + adesao              // 7 realization date
                      + tipo                // 8 adhesion type
                      + "04712563000163"    // 9 the entity's tax number, digits only
                      + "201503");          // 10 year and month of reference
    };
    const QList<QByteArray> lines = out.records("adesaoatalicitacao.rem");
    EXPECT_EQ(sorted(lines),
              sorted({adhesion("0006/2015", "ARP 014/2014", "20150317", "20150317", "001302", "20150316", "02"),
                      adhesion("0005/2015", "TP-001/2015", "20150305", "20150331", "001288", "20150327", "01"),
                      adhesion("0007/2015", "CV-002/2015", "00000000", "00000000", "000000", "00000000", "01"),
                      adhesion("0008/2015", "CV-003/2015", "00000000", "00000000", "000000", "00000000", "01")}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 106);

    // 0007 and 0008 lack all four: the first of them logs them in the order of the checks.
    const int at0007 = firstRecordWith(lines, 0, "0007/2015");
    const int at0008 = firstRecordWith(lines, 0, "0008/2015");
    const QString proclic = at0007 < at0008 ? QStringLiteral("0007/2015") : QStringLiteral("0008/2015");
    const struct {
        const char* descricao;
        const QString& resolver;
    } expected[] = {
        {"DATA DE PUBLICAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO", kPublicacoes},
        {"DATA DE ENCERRAMENTO DA LICITAÇÃO NÃO PODE SER VAZIO", kLicitacoes},
        {"NÚMERO DE PUBLICAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO", kPublicacoes},
        {"DATA DE REALIZAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO", kLicitacoes},
    };
    ASSERT_EQ(out.log.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(out.log[i].descricao, QString::fromUtf8(expected[i].descricao));
        EXPECT_EQ(out.log[i].resolver, expected[i].resolver + proclic + ")");
        EXPECT_EQ(out.log[i].registro, std::min(at0007, at0008));
    }
    EXPECT_EQ(out.erroIgnorado, 4);
}

TEST(AdhesionLayoutsTest, CommitmentsOfTheMonthsTendersWhateverTheirOwnDate)
{
    const GenerationOutcome out = generateAdhesions("ADESAOATAEMPENHO");

    const auto commitment = [](const QString& empenho) {
        return record(text("0006/2015", 18)      // 1 tender process number
                      + text("ARP 014/2014", 18) // 2 NUMPRO
                      + text(empenho, 10)        // 3 commitment number
                      + "2015"                   // 4 commitment year
                      + "020301");               // 5 budget unit
    };
    const QList<QByteArray> lines = out.records("adesaoataempenho.rem");
    EXPECT_EQ(sorted(lines), sorted({commitment("00044"), commitment("00061")}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 56);
    EXPECT_TRUE(out.log.empty());
}

}  // namespace
}  // namespace korva

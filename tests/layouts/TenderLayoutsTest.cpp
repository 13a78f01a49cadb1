/*
 * Runs the tender layouts against SQL fixtures and checks each produced fixed-width record and the
 * generator's log. Most tests use the one tender fixture through sharedHarness for entity "1" and
 * month "03"; the modality, grouping and status tests build a GenerationHarness from a fixture of
 * their own so that a single input can vary. Where whole files are compared, expected and produced
 * records are both sorted, so generation order is not asserted. Where a message must point at a
 * record, the test finds which record came first with firstRecordWith and derives the expected
 * record number and resolver text from it.
 */
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using test::blanks;
using test::firstRecordWith;
using test::GenerationHarness;
using test::GenerationOutcome;
using test::messageFor;
using test::record;
using test::sharedHarness;
using test::sorted;
using test::text;
using test::zeros;

// Prefix of the resolver of publication messages; the tests append the tender's process number and
// ")" to it.
const QString kPublicacoes = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES - PUBLICAÇÕES (LICITAÇÃO N.º ");
// The same wording is expected from LICITACAO and from ITEMLICITACAO, so both tests share this
// constant.
const QString kPublicacaoVazia = QStringLiteral("DATA DE PUBLICAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO");

// Tenders of entity 1 dated March 2015:
//   0010 a tender by lot (two items, LOTE 01), a first session with supplier 4 and a latest one with 1, 2, 3;
//   0011 an adhesion (COMP 5) and 0014 another (COMP 6), both published, without homologation;
//   0012 an invitation neither published nor homologated, whose product's unit is blanks;
//   0013 a waiver (COMP 2) homologated but not published, its item in LOTE 02.
// Left out: 0009 of February, 0001/2015-CM of entity 2 and 0015/2014 of March 2014, each with
// everything the others have.
const QString kTenderFixture = QStringLiteral(R"(
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'CONSTRUTORA IGARAPÉ LTDA', '06.612.093/0001-91', '01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (2, 'ENGEPAV CONSTRUÇÕES LTDA', '09.174.562/0001-26', '01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (3, 'RAIMUNDO NONATO SALES', '528.163.947-19', '02');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (4, 'COOPERATIVA DO RIO NEGRO', '03.019.847/0001-06', '04');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('007.002.0001', 'Pavimentação em blocos de concreto', 'M²');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('007.002.0002', 'Meio-fio de concreto', NULL);
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.003.0001', 'Conjunto escolar', 'CONJUNTO');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('005.001.0001', 'Detergente neutro 500 ml', '   ');
INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '1');

INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, LICIT, DISCR, DISCR7, VALOR, DTHOM)
  VALUES (1, 1, '0010/2015', 'TP-010/2015', '2015-03-04', 1, 'TOM3', 'TOMADA DE PREÇOS', 'Pavimentação das ruas São Francisco e Beira-Rio', 'Menor preço global', 948350.00, '2015-03-27');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, LICIT, DISCR, DISCR7, VALOR, DTHOM)
  VALUES (2, 1, '0011/2015', 'ARP-011/2015', '2015-03-16', 5, 'PE01', 'ADESÃO À ATA', 'Adesão à ata de conjuntos escolares', 'MENOR PREÇO GLOBAL', 86400.00, NULL);
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, LICIT, DISCR, DISCR7, VALOR, DTHOM)
  VALUES (3, 1, '0012/2015', 'CV-012/2015', '2015-03-20', 1, 'CCO2', 'CONVITE', 'Material de limpeza', NULL, 12000.00, NULL);
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, LICIT, DISCR, DISCR7, VALOR, DTHOM)
  VALUES (4, 1, '0013/2015', 'DL-013/2015', '2015-03-25', 2, 'DIS1', 'DISPENSA DE LICITAÇÃO', 'Locação de imóvel', 'MENOR PREÇO POR ITEM', 18000.00, '2015-03-25');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, LICIT, DISCR, DISCR7, VALOR, DTHOM)
  VALUES (5, 1, '0009/2015', 'TP-009/2015', '2015-02-10', 1, 'TOM3', 'TOMADA DE PREÇOS', 'Obra de fevereiro', NULL, 1000.00, NULL);
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, LICIT, DISCR, DISCR7, VALOR, DTHOM)
  VALUES (6, 2, '0001/2015-CM', 'CV-001/2015', '2015-03-10', 1, 'CCO2', 'CONVITE', 'Material da câmara', NULL, 500.00, NULL);
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, LICIT, DISCR, DISCR7, VALOR, DTHOM)
  VALUES (7, 1, '0014/2015', 'ARP-014/2015', '2015-03-26', 6, 'PE01', 'ADESÃO À ATA', 'Adesão de medicamentos', NULL, 3000.00, NULL);
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, LICIT, DISCR, DISCR7, VALOR, DTHOM)
  VALUES (8, 1, '0015/2014', 'TP-015/2014', '2014-03-18', 1, 'TOM3', 'TOMADA DE PREÇOS', 'Obra de março de 2014', NULL, 5000.00, '2014-03-28');

INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (1, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (1, 2);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (2, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (3, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (4, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (5, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (6, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (7, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (8, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (1, 1, 4);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (1, 2, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (1, 2, 2);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (1, 2, 3);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (2, 1, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (3, 1, 3);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (4, 1, 3);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (5, 1, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (6, 1, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (7, 1, 2);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (8, 1, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (8, 1, 2);
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (1, 1, 1288, '2015-03-05', 'DOM');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (2, 2, 1302, '2015-03-17', 'DOM');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (3, 7, 1310, '2015-03-27', 'DOM');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (4, 5, 1200, '2015-02-11', 'DOM');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (5, 8, 1100, '2014-03-19', 'DOM');

INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC) VALUES (1, 1, 1, '007.002.0001', 6200.00, 118.40, 'LOTE 01', 1);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC) VALUES (1, 2, 2, '007.002.0002', 2480.00, 42.15, 'LOTE 01', 1);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC) VALUES (2, 1, 1, '002.003.0001', 600.00, 144.00, NULL, 2);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC) VALUES (3, 1, 1, '005.001.0001', 100.00, 18.50, NULL, 3);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC) VALUES (4, 1, 1, '002.003.0001', 12.00, 1500.00, 'LOTE 02', NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC) VALUES (5, 1, 1, '007.002.0002', 1.00, 1.00, NULL, 5);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC) VALUES (6, 1, 1, '007.002.0002', 1.00, 1.00, NULL, 6);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC) VALUES (7, 1, 1, '002.003.0001', 50.00, 20.00, NULL, 7);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC) VALUES (8, 1, 1, '002.003.0001', 10.00, 500.00, NULL, 8);
INSERT INTO CADPRO_STATUS (ID, NUMLIC, SESSAO, ITEM, LOTELIC, ACEITO) VALUES (1, 1, 2, 1, NULL, 'D');
INSERT INTO CADPRO_STATUS (ID, NUMLIC, SESSAO, ITEM, LOTELIC, ACEITO) VALUES (2, 1, 2, NULL, 'LOTE 01', 'F');

INSERT INTO CADORC (NUMORC, EMPRESA) VALUES (1, 1);
INSERT INTO CADORC (NUMORC, EMPRESA) VALUES (2, 1);
INSERT INTO CADORC (NUMORC, EMPRESA) VALUES (3, 1);
INSERT INTO CADORC (NUMORC, EMPRESA) VALUES (5, 1);
INSERT INTO CADORC (NUMORC, EMPRESA) VALUES (6, 2);
INSERT INTO CADORC (NUMORC, EMPRESA) VALUES (7, 1);
INSERT INTO CADORC (NUMORC, EMPRESA) VALUES (8, 1);
INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (1, 1, 6200.00);
INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (1, 2, 2480.00);
INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (2, 1, 600.00);
INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (3, 1, 100.00);
INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (5, 1, 1.00);
INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (6, 1, 1.00);
INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (7, 1, 50.00);
INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (8, 1, 10.00);
INSERT INTO FCADORC (NUMORC, CODIF) VALUES (1, 1);
INSERT INTO FCADORC (NUMORC, CODIF) VALUES (1, 2);
INSERT INTO FCADORC (NUMORC, CODIF) VALUES (2, 1);
INSERT INTO FCADORC (NUMORC, CODIF) VALUES (3, 3);
INSERT INTO FCADORC (NUMORC, CODIF) VALUES (5, 1);
INSERT INTO FCADORC (NUMORC, CODIF) VALUES (6, 1);
INSERT INTO FCADORC (NUMORC, CODIF) VALUES (7, 2);
INSERT INTO FCADORC (NUMORC, CODIF) VALUES (8, 1);
INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU) VALUES (1, 1, 117.90, 1);
INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU) VALUES (1, 2, 41.80, 1);
INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU) VALUES (2, 1, 144.00, 1);
INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU) VALUES (3, 1, 18.00, NULL);
INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU) VALUES (5, 1, 1.00, 1);
INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU) VALUES (6, 1, 1.00, 1);
INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU) VALUES (7, 1, 20.00, 2);
INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU) VALUES (8, 1, 490.00, 1);

INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (1, 1, 1, 'CND RFB/PGFN Nº 0C8D.5A3E.77B1.F402', '2015-02-20', '2015-08-19');
INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (2, 2, 2, 'CRF FGTS Nº 2015030212345678', '2015-03-02', '2015-03-31');
INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (3, 3, 3, 'CNDT Nº 7123/2015', '2015-03-03', NULL);
INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (1, 1, 1);
INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (1, 2, 2);
INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (3, 3, 3);
INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (2, 1, 1);
INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (7, 2, 2);
INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (5, 1, 1);
INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (6, 1, 1);
INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (8, 1, 1);
INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (8, 2, 2);

INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO)
  VALUES (1, 1, '02', '01', '01', '020101', '15', '451', '0007', '1010', '4', '4', '90', '51');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO)
  VALUES (2, 2, '01', '01', '01', '010101', '01', '031', '0001', '2001', '3', '3', '90', '30');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (1, '00050', 1, '2015-03-10', 'OR', 100.00, '4', '4', '90', '51', 1, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (2, '00051', 1, '2015-01-15', 'GL', 100.00, '4', '4', '90', '51', 1, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (3, '00052', 1, '2015-03-10', 'OR', 100.00, '4', '4', '90', '51', 1, 5);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (4, '00053', 1, '2015-03-11', 'OR', 100.00, '4', '4', '90', '51', 1, 2);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (5, '00054', 1, '2015-03-12', 'OR', 100.00, '4', '4', '90', '51', 1, NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (6, '00055', 2, '2015-03-12', 'OR', 100.00, '3', '3', '90', '30', 1, 6);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, NUMLIC)
  VALUES (7, '00056', 1, '2014-03-20', 'OR', 100.00, '4', '4', '90', '51', 1, 8);
)");

// Generates a single layout from the shared tender fixture for entity "1" and month "03"; tenders
// of another month, another year or another entity are expected to yield nothing.
GenerationOutcome generateTenders(const QString& file)
{
    return sharedHarness(kTenderFixture).generate({file}, "1", "03");
}

TEST(TenderLayoutsTest, TendersOfTheMonthWithFirstPublicationModalityAndLotType)
{
    const GenerationOutcome out = generateTenders("LICITACAO");

    // Builds one expected LICITACAO record; the widths add up to 18+6+8+2+300+16+16+1+6 = 373, the
    // length checked below, and put the two-digit modality at offset 32.
    const auto tender = [](const QString& proclic, const QString& nropubl, const QString& dtpub,
                           const QString& modalidade, const QString& objeto, const QString& valor,
                           const QString& edital, const QString& tipo) {
        return record(text(proclic, 18)     // 1 tender process number
                      + nropubl             // 2 publication number, N 6
                      + dtpub               // 3 publication date
                      + modalidade          // 4 modality
                      + text(objeto, 300)   // 5 description
                      + valor               // 6 value, V 16
                      + text(edital, 16)    // 7 notice
                      + tipo                // 8 L by lot, I by item
                      + "201503");          // 9 year and month of reference
    };
    const QList<QByteArray> lines = out.records("licitacao.rem");
    // Five of the eight tenders appear: the one of an earlier month, the one of entity 2 and the
    // one of the same month in 2014 are left out. Amounts are zero-padded to 16 with two decimals
    // (948350.00 becomes 0000000948350.00), a missing publication becomes 000000 and 00000000, and
    // descriptions are expected without the source's accents. The adhesions COMP 5 and COMP 6 give
    // modalities 16 and 17, while 0010's TOM3 gives 03.
    EXPECT_EQ(sorted(lines),
              sorted({tender("0010/2015", "001288", "20150305", "03", "Pavimentacao das ruas Sao Francisco e Beira-Rio",
                             "0000000948350.00", "TP-010/2015", "L"),
                      // Global, but its item has no lot.
                      tender("0011/2015", "001302", "20150317", "16", "Adesao a ata de conjuntos escolares",
                             "0000000086400.00", "ARP-011/2015", "I"),
                      tender("0012/2015", "000000", "00000000", "01", "Material de limpeza", "0000000012000.00",
                             "CV-012/2015", "I"),
                      // A lot, but not global.
                      tender("0013/2015", "000000", "00000000", "08", "Locacao de imovel", "0000000018000.00",
                             "DL-013/2015", "I"),
                      tender("0014/2015", "001310", "20150327", "17", "Adesao de medicamentos", "0000000003000.00",
                             "ARP-014/2015", "I")}));
    // A field written at the wrong width would change the length of every record it appears in.
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 373);

    // 0012 and 0013 lack their publication: the first of them gives both messages, the other duplicates.
    const int firstUnpublished =
        std::min(firstRecordWith(lines, 0, "0012/2015"), firstRecordWith(lines, 0, "0013/2015"));
    // Record order is not fixed, so whichever of the two comes first is the one whose messages are
    // logged; firstRecordWith is 1-based, hence the -1, and left(9) takes the process number
    // without its padding, e.g. "0012/2015".
    const QString proclic = QString::fromLatin1(lines[firstUnpublished - 1].left(9));
    // The number message comes before the date message.
    ASSERT_EQ(out.log.size(), 2u);
    EXPECT_EQ(out.log[0].descricao, QStringLiteral("NÚMERO DE PUBLICAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO"));
    EXPECT_EQ(out.log[1].descricao, kPublicacaoVazia);
    for (const auto& message : out.log) {
        EXPECT_EQ(message.resolver, kPublicacoes + proclic + ")");
        // registro is the 1-based position of the record in LICITACAO.REM, the same numbering
        // firstRecordWith returns.
        EXPECT_EQ(message.registro, firstUnpublished);
        EXPECT_EQ(message.arquivo, QStringLiteral("LICITACAO.REM"));
    }
    // The count 2 matches the pair the second unpublished tender repeats without logging.
    EXPECT_EQ(out.erroIgnorado, 2);
}

TEST(TenderLayoutsTest, ItemsComeOncePerLatestParticipantWithoutDatesForSpecialPurchases)
{
    // In 0010 only session 2, the latest, counts: its three participants each get a copy of both
    // items, and supplier 4 of session 1 adds none.
    const GenerationOutcome out = generateTenders("ITEMLICITACAO");

    // Expected ITEMLICITACAO record of 18+5+300+16+8+8+30+2+10 = 397 bytes; the unit starts at
    // offset 355 and the status at 385, the offsets the later tests read. seq defaults to the
    // first item.
    const auto item = [](const QString& proclic, const QString& nome, const QString& qtde, const QString& dthom,
                         const QString& dtpub, const QString& unid, const QString& status, const QString& lote,
                         const QString& seq = QStringLiteral("00001")) {
        return record(text(proclic, 18)  // 1 tender process number
                      + seq              // 2 item number
                      + text(nome, 300)  // 3 product
                      + qtde             // 4 quantity, V 16
                      + dthom            // 5 homologation date
                      + dtpub            // 6 publication date
                      + text(unid, 30)   // 7 unit of measure
                      + status           // 8 item status
                      + text(lote, 10)); // 9 lot
    };
    // Item 1 of 0010 takes status 02 from its own row in the latest session, whose ACEITO is 'D'.
    const QByteArray deserted = item("0010/2015", "Pavimentacao em blocos de concreto", "0000000006200.00", "20150327",
                                     "20150305", "M²", "02", "LOTE 01");
    // Item 2 has no row of its own, so it takes 03 from the LOTE 01 row (ACEITO 'F'); its
    // product's NULL unit is written as blanks.
    const QByteArray failedLot = item("0010/2015", "Meio-fio de concreto", "0000000002480.00", "20150327", "20150305",
                                      "", "03", "LOTE 01", "00002");
    const QList<QByteArray> lines = out.records("itemlicitacao.rem");
    // The adhesions 0011 and 0014 get 05 and zero dates although both were published; 0012 and
    // 0013 get 01 with only the dates they have, and 0012's unit of three spaces comes out blank
    // like a NULL one.
    EXPECT_EQ(sorted(lines),
              sorted({deserted, deserted, deserted, failedLot, failedLot, failedLot,
                      item("0011/2015", "Conjunto escolar", "0000000000600.00", "00000000", "00000000", "CONJUNTO",
                           "05", ""),
                      item("0012/2015", "Detergente neutro 500 ml", "0000000000100.00", "00000000", "00000000", "",
                           "01", ""),
                      item("0013/2015", "Conjunto escolar", "0000000000012.00", "20150325", "00000000", "CONJUNTO",
                           "01", "LOTE 02"),
                      item("0014/2015", "Conjunto escolar", "0000000000050.00", "00000000", "00000000", "CONJUNTO",
                           "05", "")}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 397);
}

TEST(TenderLayoutsTest, ItemChecksNameTheProductOrTheTender)
{
    const GenerationOutcome out = generateTenders("ITEMLICITACAO");
    const QList<QByteArray> lines = out.records("itemlicitacao.rem");
    // 355 = 18+5+300+16+8+8, the offset of the 30-character unit, so a record with a blank unit
    // holds 30 spaces there.
    const int unitOffset = 18 + 5 + 300 + 16 + 8 + 8;

    // Four rows lack a unit (three of Meio-fio, one of blanks), two a publication (0012, 0013), one a
    // homologation (0012); the adhesions 0011 and 0014 lack both dates without a word.
    ASSERT_EQ(out.log.size(), 3u);
    // A nullptr result is treated as no message with that description, so each lookup is asserted
    // before use.
    const auto* unit = messageFor(out.log, QStringLiteral("UNIDADE DE MEDIDA DO PRODUTO NÃO PODE SER VAZIO"));
    ASSERT_NE(unit, nullptr);
    // Only the first record without a unit logs, and which one comes first depends on order, so
    // the record number and the product named are derived from it.
    const int firstWithoutUnit = firstRecordWith(lines, unitOffset, blanks(30));
    ASSERT_GT(firstWithoutUnit, 0);
    // Offset 23 is the product name after process number and item number; a Meio-fio record means
    // product 007.002.0002, any other blank-unit record is product 005.001.0001.
    const bool meioFio = lines[firstWithoutUnit - 1].mid(23).startsWith("Meio-fio");
    EXPECT_EQ(unit->registro, firstWithoutUnit);
    EXPECT_EQ(unit->resolver, QStringLiteral("MÓDULO COMPRAS - CADASTRO DE PRODUTOS - (PRODUTO N.º ")
                                  + (meioFio ? "007.002.0002" : "005.001.0001") + ")");

    const int at0012 = firstRecordWith(lines, 0, "0012/2015");
    const int at0013 = firstRecordWith(lines, 0, "0013/2015");
    const auto* publication = messageFor(out.log, kPublicacaoVazia);
    ASSERT_NE(publication, nullptr);
    // Only the first of 0012 and 0013 logs the publication message.
    EXPECT_EQ(publication->registro, std::min(at0012, at0013));
    EXPECT_EQ(publication->resolver, kPublicacoes + (at0012 < at0013 ? "0012/2015" : "0013/2015") + ")");
    const auto* homologation = messageFor(out.log, QStringLiteral("DATA DE HOMOLOGAÇÃO DA LICITAÇÃO NÃO PODE SER VAZIO"));
    ASSERT_NE(homologation, nullptr);
    // 0013 was homologated, so only 0012 logs this message; its resolver lacks the PUBLICAÇÕES
    // part that kPublicacoes has.
    EXPECT_EQ(homologation->registro, at0012);
    EXPECT_EQ(homologation->resolver, QStringLiteral("MÓDULO COMPRAS - CADASTRO DE LICITAÇÕES (LICITAÇÃO N.º 0012/2015)"));
    // Seven gaps are found and three logged: 4 = the three later blank-unit records plus the
    // second unpublished tender.
    EXPECT_EQ(out.erroIgnorado, 4);
}

TEST(TenderLayoutsTest, QuotationsParticipantsAndCertificatesLeaveOutAdhesions)
{
    // Three layouts from one run of the shared fixture; none of the three is expected to log any
    // message, as checked at the end.
    const GenerationOutcome out =
        sharedHarness(kTenderFixture).generate({"COTACAO", "PARTICIPANTELICITACAO", "CERTIDAO"}, "1", "03");

    // Expected COTACAO record of 1+18+1+14+5+16+1+16+10 = 82 bytes; the item number sits at offset
    // 34.
    const auto quotation = [](const QString& proclic, const QString& tipo, const QString& doc, const QString& seq,
                              const QString& valor, const QString& situacao, const QString& qtde,
                              const QString& lote) {
        return record(QStringLiteral("E")  // 1 always E
                      + text(proclic, 18)  // 2 tender process number
                      + tipo               // 3 supplier type
                      + doc                // 4 supplier's tax number, N 14
                      + seq                // 5 item number
                      + valor              // 6 quoted price, V 16
                      + situacao           // 7 V winner, P other
                      + qtde               // 8 quantity, V 16
                      + text(lote, 10));   // 9 lot
    };
    const QList<QByteArray> quotations = out.records("cotacao.rem");
    // Quotation 1 of 0010 lists suppliers 1 and 2 with one price per item, so both quote the same
    // price; GANHOU holds 1 and supplier 1 is the one marked V. 0013 has no quotation, and the
    // adhesions 0011 and 0014 are left out although theirs exist. Tax numbers lose their
    // punctuation and an 11-digit one is left-padded with zeros to 14; supplier type 01 is written
    // 2 and 02 is written 1.
    EXPECT_EQ(sorted(quotations),
              sorted({quotation("0010/2015", "2", "06612093000191", "00001", "0000000000117.90", "V",
                                "0000000006200.00", "LOTE 01"),
                      quotation("0010/2015", "2", "09174562000126", "00001", "0000000000117.90", "P",
                                "0000000006200.00", "LOTE 01"),
                      quotation("0010/2015", "2", "06612093000191", "00002", "0000000000041.80", "V",
                                "0000000002480.00", "LOTE 01"),
                      quotation("0010/2015", "2", "09174562000126", "00002", "0000000000041.80", "P",
                                "0000000002480.00", "LOTE 01"),
                      // No winner recorded.
                      quotation("0012/2015", "1", "00052816394719", "00001", "0000000000018.00", "P",
                                "0000000000100.00", "")}));
    // Each quotation record must be exactly 82 bytes.
    for (const QByteArray& line : quotations)
        EXPECT_EQ(line.size(), 82);

    // Expected PARTICIPANTELICITACAO record of 18+14+1+50+1+14+1 = 99 bytes.
    const auto participant = [](const QString& proclic, const QString& cnpj, const QString& tipo,
                                const QString& nome, const QString& convidado) {
        return record(text(proclic, 18)  // 1 tender process number
                      + cnpj             // 2 tax number, N 14
                      + tipo             // 3 supplier type
                      + text(nome, 50)   // 4 name
                      + "1"              // 5 always 1
                      + zeros(14)        // 6 always zeros
                      + convidado);      // 7 invited
    };
    // Supplier 4 took part in the first session of 0010 only.
    const QList<QByteArray> participants = out.records("participantelicitacao.rem");
    // 0010 lists the three suppliers of its latest session; 0012, the invitation (CONVITE), marks
    // its supplier S while 0013 marks N; the adhesions have no participants. Names are expected
    // without accents.
    EXPECT_EQ(sorted(participants),
              sorted({participant("0010/2015", "06612093000191", "2", "CONSTRUTORA IGARAPE LTDA", "N"),
                      participant("0010/2015", "09174562000126", "2", "ENGEPAV CONSTRUCOES LTDA", "N"),
                      participant("0010/2015", "00052816394719", "1", "RAIMUNDO NONATO SALES", "N"),
                      participant("0012/2015", "00052816394719", "1", "RAIMUNDO NONATO SALES", "S"),
                      participant("0013/2015", "00052816394719", "1", "RAIMUNDO NONATO SALES", "N")}));
    for (const QByteArray& line : participants)
        EXPECT_EQ(line.size(), 99);

    // Expected CERTIDAO record of 18+14+2+1+60+8+8 = 111 bytes; TIPOCERT_TCE 1 is written 01.
    const auto certificate = [](const QString& proclic, const QString& cnpj, const QString& tipoCertidao,
                                const QString& tipo, const QString& numero, const QString& emissao,
                                const QString& fim) {
        return record(text(proclic, 18)   // 1 tender process number
                      + cnpj              // 2 tax number, N 14
                      + tipoCertidao      // 3 certificate type, N 2
                      + tipo              // 4 supplier type
                      + text(numero, 60)  // 5 certificate number
                      + emissao           // 6 issue date
                      + fim);             // 7 end date
    };
    const QList<QByteArray> certificates = out.records("certidao.rem");
    // Only links of 0010 and 0012 give certificates; those of the adhesions 0011 and 0014 and of
    // tenders outside the month or entity give none, and a NULL end date becomes 00000000.
    EXPECT_EQ(sorted(certificates),
              sorted({certificate("0010/2015", "06612093000191", "01", "2", "CND RFB/PGFN Nº 0C8D.5A3E.77B1.F402",
                                  "20150220", "20150819"),
                      certificate("0010/2015", "09174562000126", "02", "2", "CRF FGTS Nº 2015030212345678",
                                  "20150302", "20150331"),
                      certificate("0012/2015", "00052816394719", "03", "1", "CNDT Nº 7123/2015", "20150303",
                                  "00000000")}));
    for (const QByteArray& line : certificates)
        EXPECT_EQ(line.size(), 111);
    EXPECT_TRUE(out.log.empty());
}

TEST(TenderLayoutsTest, CommitmentsOfTheMonthsTendersWhateverTheirOwnDate)
{
    // Commitments are picked by their tender, not by their own date: 00051, dated before the
    // month, still counts for 0010, while 00052, dated in the month but tied to the earlier-month
    // tender, does not; a commitment with no tender is skipped. The adhesion 0011 keeps its
    // commitment here, unlike in the quotation, participant and certificate files.
    const GenerationOutcome out = generateTenders("LICITACAOEMPENHO");

    // 38 = 18+10+4+6 bytes; the unit can be fixed because every expected commitment uses FICHA 1,
    // whose CODLO is 020101.
    const auto commitment = [](const QString& proclic, const QString& empenho, const QString& ano) {
        return record(text(proclic, 18)    // 1 tender process number
                      + text(empenho, 10)  // 2 commitment number
                      + ano                // 3 commitment year
                      + "020101");         // 4 budget unit
    };
    const QList<QByteArray> lines = out.records("licitacaoempenho.rem");
    EXPECT_EQ(sorted(lines), sorted({commitment("0010/2015", "00050", "2015"), commitment("0010/2015", "00051", "2015"),
                                     commitment("0011/2015", "00053", "2015")}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 38);
}

// One row of the modality table: the purchase kind COMP, the modality code MODLIC and the two
// digits expected at offset 32.
struct ModalityCase {
    int comp;
    const char* modlic;  // nullptr: NULL
    const char* modalidade;
};

// COMP 4, 5 and 6 give 15, 16 and 17 by themselves, even with CCO2, PE01 or TOM3; otherwise MODLIC
// decides, DIS1 and DIS8 both give 08, COMP 7 with CCO2 gives 01 as COMP 1 does, and an unknown or
// NULL MODLIC gives 00.
const ModalityCase kModalityCases[] = {
    {4, "CCO2", "15"}, {5, "PE01", "16"}, {6, "TOM3", "17"}, {1, "CCO2", "01"}, {1, "CCO5", "02"},
    {1, "TOM3", "03"}, {1, "TOM6", "04"}, {1, "CON4", "05"}, {1, "CON7", "06"}, {1, "LEIL", "07"},
    {2, "DIS1", "08"}, {2, "DIS8", "08"}, {3, "INE9", "09"}, {1, "CS01", "10"}, {1, "PE01", "11"},
    {1, "PP01", "12"}, {7, "CCO2", "01"}, {1, "XXXX", "00"}, {1, nullptr, "00"},
};

TEST(TenderLayoutsTest, ModalityFollowsThePurchaseKindThenTheModalityCode)
{
    // Each case becomes one CADLIC row with only the columns the modality needs; NUMLIC counts
    // from 1 in table order and PROCLIC is M followed by it, so the second loop can find each
    // case's record.
    QString fixture;
    int numlic = 0;
    for (const ModalityCase& c : kModalityCases) {
        ++numlic;
        // A null modlic is written as the bare SQL NULL, not as a quoted string.
        const QString modlic = c.modlic ? QStringLiteral("'%1'").arg(QLatin1String(c.modlic)) : QStringLiteral("NULL");
        fixture += QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, DATAE, COMP, MODLIC) VALUES "
                                  "(%1, 1, 'M%1', '2015-03-02', %2, %3);\n")
                       .arg(numlic).arg(c.comp).arg(modlic);
    }
    // A harness of its own, since this fixture replaces the shared one.
    const GenerationOutcome out = GenerationHarness(fixture).generate({"LICITACAO"}, "1", "03");

    const QList<QByteArray> lines = out.records("licitacao.rem");
    // Every row is of entity 1 in the tested month, so none is filtered out and each case yields
    // exactly one record; the log is not checked here.
    ASSERT_EQ(lines.size(), int(std::size(kModalityCases)));
    numlic = 0;
    for (const ModalityCase& c : kModalityCases) {
        // PROCLIC is padded to 18 as in the record, so M1 cannot match M10 to M19, which begin
        // with the same two characters.
        const int line = firstRecordWith(lines, 0, text(QStringLiteral("M%1").arg(++numlic), 18));
        SCOPED_TRACE(QStringLiteral("COMP %1 MODLIC %2").arg(c.comp).arg(QLatin1String(c.modlic)).toStdString());
        ASSERT_GT(line, 0);
        // 32 = 18+6+8: the modality follows the process number, the publication number and the
        // publication date.
        EXPECT_EQ(lines[line - 1].mid(32, 2), QByteArray(c.modalidade));
        // The width must hold even though most columns of these rows are NULL.
        EXPECT_EQ(lines[line - 1].size(), 373);
    }
}

// One tender with one item (ITEM 3, ITEM_AG 7) quoted by one supplier, under a given grouping parameter.
QString groupingFixture(const QString& paramcopras)
{
    // Prepended so that an empty parameter leaves PARAMCOPRAS with no row at all. ITEM 3 and
    // ITEM_AG 7 differ, so the written number shows which was used; the quotation rows are keyed
    // by ITEM 3.
    return paramcopras + QStringLiteral(R"(
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'CONSTRUTORA IGARAPÉ LTDA', '06.612.093/0001-91', '01');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.003.0001', 'Conjunto escolar', 'CONJUNTO');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, DATAE, COMP, MODLIC) VALUES (1, 1, '0020/2015', '2015-03-04', 1, 'PP01');
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (1, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (1, 1, 1);
INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, NUMORC) VALUES (1, 3, 7, '002.003.0001', 10.00, 5.00, 1);
INSERT INTO CADORC (NUMORC, EMPRESA) VALUES (1, 1);
INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES (1, 3, 10.00);
INSERT INTO FCADORC (NUMORC, CODIF) VALUES (1, 1);
INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU) VALUES (1, 3, 5.00, 1);
)");
}

// A parameter row to prepend, or an empty string for none, and the item number expected in both
// files.
struct GroupingCase {
    const char* paramcopras;
    const char* seqitem;
};

TEST(TenderLayoutsTest, ItemNumberIsTheGroupedOneUnlessGroupingIsOff)
{
    // With no row, or with AGRUPACAO '2', the item's own ITEM is written; AGRUPACAO '1' or NULL
    // writes ITEM_AG.
    const GroupingCase cases[] = {
        {"", "00003"},  // no parameter row: the item's own number
        {"INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '1');", "00007"},
        {"INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, NULL);", "00007"},
        {"INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '2');", "00003"},
    };
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.paramcopras);
        // A new harness for each case, because each case's fixture differs.
        const GenerationOutcome out = GenerationHarness(groupingFixture(QString::fromLatin1(c.paramcopras)))
                                          .generate({"ITEMLICITACAO", "COTACAO"}, "1", "03");
        const QList<QByteArray> items = out.records("itemlicitacao.rem");
        const QList<QByteArray> quotations = out.records("cotacao.rem");
        ASSERT_EQ(items.size(), 1);
        ASSERT_EQ(quotations.size(), 1);
        // The item number is at offset 18 in ITEMLICITACAO and at 34 = 1+18+1+14 in COTACAO, and
        // both files must agree.
        EXPECT_EQ(items[0].mid(18, 5), QByteArray(c.seqitem));
        EXPECT_EQ(quotations[0].mid(34, 5), QByteArray(c.seqitem));
    }
}

// Tender 0101 (COMP 1): items 1 to 4 with a status row of their own in the latest session, item 5
// by its lot, item 6 with a row of an earlier session only. 0102 (COMP 7) and 0103 (COMP 4) have none.
const QString kStatusFixture = QStringLiteral(R"(
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'CONSTRUTORA IGARAPÉ LTDA', '06.612.093/0001-91', '01');
INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.003.0001', 'Conjunto escolar', 'CONJUNTO');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, DATAE, COMP, MODLIC) VALUES (11, 1, '0101/2015', '2015-03-04', 1, 'PP01');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, DATAE, COMP, MODLIC) VALUES (12, 1, '0102/2015', '2015-03-04', 7, 'PP01');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, DATAE, COMP, MODLIC) VALUES (13, 1, '0103/2015', '2015-03-04', 4, 'PP01');
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (11, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (11, 2);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (12, 1);
INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (13, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (11, 2, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (12, 1, 1);
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (13, 1, 1);
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC) VALUES (11, 1, '002.003.0001', NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC) VALUES (11, 2, '002.003.0001', NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC) VALUES (11, 3, '002.003.0001', NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC) VALUES (11, 4, '002.003.0001', NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC) VALUES (11, 5, '002.003.0001', 'L5');
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC) VALUES (11, 6, '002.003.0001', NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC) VALUES (12, 1, '002.003.0001', NULL);
INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC) VALUES (13, 1, '002.003.0001', NULL);
INSERT INTO CADPRO_STATUS (ID, NUMLIC, SESSAO, ITEM, LOTELIC, ACEITO) VALUES (1, 11, 2, 1, NULL, 'D');
INSERT INTO CADPRO_STATUS (ID, NUMLIC, SESSAO, ITEM, LOTELIC, ACEITO) VALUES (2, 11, 2, 2, NULL, 'F');
INSERT INTO CADPRO_STATUS (ID, NUMLIC, SESSAO, ITEM, LOTELIC, ACEITO) VALUES (3, 11, 2, 3, NULL, 'N');
INSERT INTO CADPRO_STATUS (ID, NUMLIC, SESSAO, ITEM, LOTELIC, ACEITO) VALUES (4, 11, 2, 4, NULL, 'A');
INSERT INTO CADPRO_STATUS (ID, NUMLIC, SESSAO, ITEM, LOTELIC, ACEITO) VALUES (5, 11, 2, NULL, 'L5', 'D');
INSERT INTO CADPRO_STATUS (ID, NUMLIC, SESSAO, ITEM, LOTELIC, ACEITO) VALUES (6, 11, 1, 6, NULL, 'D');
)");

TEST(TenderLayoutsTest, ItemStatusFromTheItemThenTheLotThenTheKindOfPurchase)
{
    // A harness of its own, since the status rows replace the shared fixture.
    const GenerationOutcome out = GenerationHarness(kStatusFixture).generate({"ITEMLICITACAO"}, "1", "03");

    // ACEITO D gives 02, F and N give 03, A gives 01; item 5 takes D from its lot and so gives 02;
    // item 6's row of session 1 is ignored, leaving the default 01; 0102 (COMP 7) and 0103 (COMP
    // 4) have no rows and give 05.
    const struct {
        const char* proclic;
        const char* seqitem;
        const char* status;
    } cases[] = {
        {"0101/2015", "00001", "02"}, {"0101/2015", "00002", "03"}, {"0101/2015", "00003", "03"},
        {"0101/2015", "00004", "01"}, {"0101/2015", "00005", "02"}, {"0101/2015", "00006", "01"},
        {"0102/2015", "00001", "05"}, {"0103/2015", "00001", "05"},
    };
    const QList<QByteArray> lines = out.records("itemlicitacao.rem");
    // Eight records, one per item, since each tender has a single participant in its latest
    // session.
    ASSERT_EQ(lines.size(), int(std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.proclic) + " item " + c.seqitem);
        // Matching process number and item number together picks the single record of that item.
        const int line = firstRecordWith(lines, 0, text(QString::fromLatin1(c.proclic), 18) + c.seqitem);
        ASSERT_GT(line, 0);
        // 385 = 355 + 30: the status follows the 30-character unit.
        EXPECT_EQ(lines[line - 1].mid(18 + 5 + 300 + 16 + 8 + 8 + 30, 2), QByteArray(c.status));
    }
}

}  // namespace
}  // namespace korva

#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using test::blanks;
using test::GenerationOutcome;
using test::record;
using test::sharedHarness;
using test::sorted;
using test::text;

// Commitment 1 (2015, unit of its budget line): liquidation 1 of March, annulled in part by 3;
// a liquidation of zero (2) and one of February (6); payment 4 of liquidation 1 by order 501,
// split among two bank accounts (one of them twice) and an account missing from DESCON;
// reversal 5 of payment 4 by order 502.
// Commitment 2 (2014, unit moved to 030201): liquidation 1; annulment 3 that no liquidation
// points to; payment 5 by order 503 without a SUBORD row and payment 7 by order 507; reversal 4
// of payment 7 without a liquidation number and reversal 6 of the order-less payment 5, both dropped.
// Commitment 3 sits on an extra-budgetary line, commitment 4 belongs to entity 2.
// Commitment 5 and all that follows it (liquidation 1, its annulment 2, payment 3 by order 505
// and its reversal 4 by order 508) are of March 2014, a month of another year: none is written.
const QString kPaymentFixture = QStringLiteral(R"(
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (1, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (2, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (3, 2, '01', '01', '01', '010101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 'N');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODLO_ANT, CODIF) VALUES (1, '00010', 1, '2015-01-15', 'OR', 1000.00, '3', '3', '90', '39', NULL, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODLO_ANT, CODIF) VALUES (2, '00020', 1, '2014-11-05', 'OR', 500.00, '3', '3', '90', '39', '030201', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODLO_ANT, CODIF) VALUES (3, '00030', 2, '2015-01-15', 'OR', 100.00, '3', '3', '90', '39', NULL, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODLO_ANT, CODIF) VALUES (4, '00040', 3, '2015-01-15', 'OR', 100.00, '3', '3', '90', '39', NULL, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODLO_ANT, CODIF) VALUES (5, '00050', 1, '2014-03-03', 'OR', 900.00, '3', '3', '90', '39', NULL, 1);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE) VALUES ('12345-6', 1, '001', '3563', NULL);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE) VALUES ('7890-1', 1, '104', '0012', NULL);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 1, 'LQ', 3, NULL, '2015-03-05', NULL, 1000.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 2, 'LQ', NULL, NULL, '2015-03-05', NULL, 0);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 3, 'AL', NULL, NULL, '2015-03-10', NULL, -200.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 4, 'PG', NULL, 1, '2015-03-12', '2015-03-12', 800.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 5, 'AP', 4, 1, '2015-03-20', '2015-03-20', -80.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 6, 'LQ', NULL, NULL, '2015-02-10', NULL, 70.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (2, 1, 'LQ', NULL, NULL, '2015-03-07', NULL, 250.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (2, 3, 'AL', NULL, NULL, '2015-03-25', NULL, -30.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (2, 4, 'AP', 7, NULL, '2015-03-26', '2015-03-26', -40.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (2, 5, 'PG', NULL, 1, '2015-03-08', '2015-03-08', 250.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (2, 6, 'AP', 5, 1, '2015-03-27', '2015-03-27', -60.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (2, 7, 'PG', NULL, 1, '2015-03-09', '2015-03-09', 10.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (3, 1, 'LQ', NULL, NULL, '2015-03-05', NULL, 100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (3, 2, 'PG', NULL, 1, '2015-03-06', '2015-03-06', 100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (4, 1, 'LQ', NULL, NULL, '2015-03-05', NULL, 100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (4, 2, 'PG', NULL, 1, '2015-03-06', '2015-03-06', 100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (5, 1, 'LQ', 2, NULL, '2014-03-05', NULL, 900.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (5, 2, 'AL', NULL, NULL, '2014-03-10', NULL, -100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (5, 3, 'PG', NULL, 1, '2014-03-12', '2014-03-12', 800.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (5, 4, 'AP', 3, 1, '2014-03-20', '2014-03-20', -50.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 4, 501);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 5, 502);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (2, 4, 504);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (2, 6, 506);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (2, 7, 507);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (1, 1, 1, 4, 501, '2015-03-12', '12345-6', 500.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (2, 1, 1, 4, 501, '2015-03-12', '7890-1', 300.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (3, 1, 1, 4, 501, '2015-03-12', '99999', 10.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (4, 1, 1, 4, 501, '2015-03-12', '12345-6', 25.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (5, 1, 1, 5, 502, '2015-03-20', '12345-6', -80.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (6, 1, 2, 5, 503, '2015-03-08', '7890-1', 250.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (7, 1, 2, 4, 504, '2015-03-26', '12345-6', -40.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (8, 1, 2, 6, 506, '2015-03-27', '12345-6', -60.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (9, 1, 3, 2, 509, '2015-03-06', '12345-6', 100.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (10, 2, 4, 2, 510, '2015-03-06', '7890-1', 100.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (11, 1, 2, 7, 507, '2015-03-09', '7890-1', 10.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (5, 3, 505);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (5, 4, 508);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (12, 1, 5, 3, 505, '2014-03-12', '12345-6', 800.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (13, 1, 5, 4, 508, '2014-03-20', '12345-6', -50.00);
)");

// Generates `base` (such as "LIQUIDACAO") for entity 1 in March 2015 and compares its records,
// each of the nominal length; none of these files logs anything.
void expectRecords(const QString& base, const QList<QByteArray>& expected, int length)
{
    const GenerationOutcome out = sharedHarness(kPaymentFixture).generate({base}, "1", "03");
    const QList<QByteArray> lines = out.records(base.toLower() + QStringLiteral(".rem"));
    EXPECT_EQ(sorted(lines), sorted(expected));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), length);
    EXPECT_TRUE(out.log.empty());
}

TEST(PaymentLayoutsTest, LiquidationsOfTheMonthWithAPositiveAmount)
{
    const auto liquidacao = [](const QString& ano, const QString& unidade, const QString& empenho,
                               const QString& data, const QString& valor, const QString& numero) {
        return record(QStringLiteral("00000")  // 1 always 00000
                      + ano                    // 2 year of the commitment
                      + unidade                // 3 unit code
                      + text(empenho, 10)      // 4 commitment number
                      + data                   // 5 liquidation date
                      + valor                  // 6 amount, V 16
                      + blanks(9)              // 7 blank
                      + numero);               // 8 liquidation number, N 5
    };
    expectRecords("LIQUIDACAO",
                  {liquidacao("2015", "020101", "00010", "20150305", "0000000001000.00", "00001"),
                   liquidacao("2014", "030201", "00020", "20150307", "0000000000250.00", "00001")},
                  63);
}

TEST(PaymentLayoutsTest, LiquidationAnnulmentsArePositiveAndNameTheirLiquidation)
{
    const auto anulacao = [](const QString& ano, const QString& unidade, const QString& empenho,
                             const QString& liqOrig, const QString& data, const QString& valor,
                             const QString& numero) {
        return record(ano                 // 1 year of the commitment
                      + unidade           // 2 unit code
                      + text(empenho, 10) // 3 commitment number
                      + liqOrig           // 4 annulled liquidation, N 5
                      + data              // 5 annulment date
                      + valor             // 6 amount made positive
                      + numero);          // 7 annulment number, N 5
    };
    expectRecords("ANULACAOLIQUIDACAO",
                  {anulacao("2015", "020101", "00010", "00001", "20150310", "0000000000200.00", "00003"),
                   // No liquidation points to this annulment.
                   anulacao("2014", "030201", "00020", "00000", "20150325", "0000000000030.00", "00003")},
                  54);
}

TEST(PaymentLayoutsTest, PaymentsHaveARecordPerPayingAccount)
{
    const auto pagamento = [](const QString& ano, const QString& unidade, const QString& empenho,
                              const QString& valor, const QString& data, const QString& banco,
                              const QString& agencia, const QString& conta, const QString& ordem) {
        const QString emptyAccount = QStringLiteral("0000") + "000000" + blanks(10);
        return record(QStringLiteral("00000")  // 1 always 00000
                      + ano                    // 2 year of the commitment
                      + unidade                // 3 unit code
                      + text(empenho, 10)      // 4 commitment number
                      + valor                  // 5 amount, V 16
                      + data                   // 6 payment date
                      + banco                  // 7 bank, N 4
                      + agencia                // 8 branch, N 6
                      + text(conta, 10)        // 9 paying account
                      + emptyAccount           // 10-12 empty bank, branch, account
                      + emptyAccount           // 13-15 empty bank, branch, account
                      + emptyAccount           // 16-18 empty bank, branch, account
                      + data                   // 19 payment date again
                      + data                   // 20 payment date a third time
                      + ordem                  // 21 payment order, N 5
                      + "00001");              // 22 liquidation paid
    };
    // The split to an account missing from DESCON has no record; the two splits to 12345-6 are summed.
    expectRecords("PAGAMENTOMENSAL",
                  {pagamento("2015", "020101", "00010", "0000000000525.00", "20150312", "0001", "003563", "12345-6",
                             "00501"),
                   pagamento("2015", "020101", "00010", "0000000000300.00", "20150312", "0104", "000012", "7890-1",
                             "00501"),
                   pagamento("2014", "030201", "00020", "0000000000250.00", "20150308", "0104", "000012", "7890-1",
                             "00503"),
                   pagamento("2014", "030201", "00020", "0000000000010.00", "20150309", "0104", "000012", "7890-1",
                             "00507")},
                  155);
}

TEST(PaymentLayoutsTest, PaymentReversalsNeedTheirLiquidationAndReversedOrder)
{
    // Only reversal 5 of commitment 1 has both; its -80.00 is written as 80.00.
    expectRecords("ANULACAOPAGAMENTOMENSAL",
                  {record(QStringLiteral("2015")     // 1 year of the commitment
                          + "020101"                 // 2 unit code
                          + text("00010", 10)        // 3 commitment number
                          + "00001"                  // 4 liquidation whose payment is reversed
                          + "00501"                  // 5 reversed payment order
                          + "00502"                  // 6 the reversal's own order
                          + "0000000000080.00"       // 7 amount made positive
                          + "20150320"               // 8 reversal date
                          + "NS")},                  // 9 always NS
                  61);
}

}  // namespace
}  // namespace korva

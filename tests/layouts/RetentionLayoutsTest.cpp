#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using test::GenerationOutcome;
using test::record;
using test::sharedHarness;
using test::sorted;
using test::text;

const int kRetencaoLength = 97;

// Revenue lines shared by both years: 10 receives extra-budgetary retentions on its own court
// account; 11 and 12 are budget revenue, whose account comes from the revenue entry (12 has none).
const QString kRevenueLines = QStringLiteral(R"(
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (1, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (2, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (3, 2, '01', '01', '01', '010101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO_TCE) VALUES (10, 1, '9001', 'S', '218810101');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO_TCE) VALUES (11, 1, '1113', 'N', '411120101');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO_TCE) VALUES (12, 1, '1114', 'N', '411120102');
)");

// Commitment 1 is paid by sub-entry 2 (order 601, 5 March) with three retentions; sub-entry 3
// annuls part of one of them the same day, sub-entry 4 another on the 25th; sub-entry 5 was
// paid in February. Commitment 3, of 2014, is paid on the 6th. Commitment 2 sits on an
// extra-budgetary line and commitment 4 belongs to entity 2. Commitment 5 is paid, with a
// retention annulled in part, in March 2014, a month of another year.
const QString kFixture2015 = kRevenueLines + QStringLiteral(R"(
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (1, '00010', 1, '2015-02-10', 'OR', 1000.00, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (2, '00020', 2, '2015-02-10', 'OR', 100.00, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (3, '00030', 1, '2014-12-01', 'OR', 300.00, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (4, '00040', 3, '2015-02-10', 'OR', 100.00, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (5, '00050', 1, '2014-03-02', 'OR', 200.00, '3', '3', '90', '39', 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 1, 'LQ', NULL, NULL, '2015-03-01', NULL, 1000.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 2, 'PG', NULL, 1, '2015-03-05', '2015-03-05', 900.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 3, 'AP', 2, 1, '2015-03-05', '2015-03-05', -100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 4, 'AP', 2, 1, '2015-03-25', '2015-03-25', -50.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 5, 'PG', NULL, 1, '2015-02-20', '2015-02-20', 50.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (2, 1, 'LQ', NULL, NULL, '2015-03-01', NULL, 100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (2, 2, 'PG', NULL, 1, '2015-03-06', '2015-03-06', 100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (3, 1, 'LQ', NULL, NULL, '2015-03-02', NULL, 300.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (3, 2, 'PG', NULL, 1, '2015-03-06', '2015-03-06', 300.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (4, 1, 'LQ', NULL, NULL, '2015-03-01', NULL, 100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (4, 2, 'PG', NULL, 1, '2015-03-06', '2015-03-06', 100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (5, 1, 'LQ', NULL, NULL, '2014-03-03', NULL, 200.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (5, 2, 'PG', NULL, 1, '2014-03-10', '2014-03-10', 200.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (5, 3, 'AP', 2, 1, '2014-03-20', '2014-03-20', -20.00);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG) VALUES (601, 1, '2015-03-05');
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG) VALUES (602, 1, '2015-03-06');
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG) VALUES (603, 1, '2015-03-06');
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG) VALUES (604, 2, '2015-03-06');
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG) VALUES (605, 1, '2015-02-20');
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG) VALUES (606, 1, '2014-03-10');
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 2, 601);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, 5, 605);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (2, 2, 602);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (3, 2, 603);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (4, 2, 604);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (5, 2, 606);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, PKEMP, NUMSUB, BALCO_PATRIM) VALUES (1, 11, '2015-03-05', 30.00, 1, 2, '411130000');
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 2, 10, 50.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 2, 11, 30.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 2, 12, 5.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 3, 10, -20.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 4, 10, -15.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 5, 10, 7.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (2, 2, 10, 9.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (3, 2, 10, 12.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (4, 2, 10, 4.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (5, 2, 10, 8.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (5, 3, 10, -3.00);
)");

// 2014 reads the payment splits: sub-entry 2 is paid by cheque, sub-entry 3 by a discount
// (cheque text with DESCON); line 13's court account is missing from the chart.
const QString kFixture2014 = kRevenueLines + QStringLiteral(R"(
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO_TCE) VALUES (13, 1, '9002', 'S', '999999999');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO) VALUES ('218810101', 'ISS RETIDO', 'A', 'S');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO) VALUES ('411120101', 'IMPOSTO DE RENDA RETIDO', 'A', 'S');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (1, '00010', 1, '2014-02-10', 'OR', 1000.00, '3', '3', '90', '39', 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 1, 'LQ', NULL, NULL, '2014-03-01', NULL, 1000.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 2, 'PG', NULL, 1, '2014-03-05', '2014-03-05', 900.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR) VALUES (1, 3, 'PG', NULL, 1, '2014-03-06', '2014-03-06', 100.00);
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR, CHEQN) VALUES (1, 1, 1, 2, 601, '2014-03-05', '12345-6', 900.00, '000123');
INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR, CHEQN) VALUES (2, 1, 1, 3, 602, '2014-03-06', '12345-6', 100.00, 'DESCONTO EM FOLHA');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, PKEMP, NUMSUB, BALCO_PATRIM) VALUES (1, 11, '2014-03-05', 30.00, 1, 2, '411130000');
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 2, 10, 50.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 2, 11, 30.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 2, 13, 3.00);
INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 3, 10, 7.00);
)");

QByteArray retencao(const QString& anoEmpenho, const QString& empenho, const QString& exercicio,
                    const QString& conta, const QString& valor, const QString& data, const QString& ordem)
{
    return record(QStringLiteral("00000")  // 1 always 00000
                  + anoEmpenho             // 2 year of the commitment
                  + "020101"               // 3 power, body, unit
                  + text(empenho, 10)      // 4 commitment number
                  + exercicio              // 5 fiscal year of the generation
                  + text(conta, 34)        // 6 court account of the retention
                  + valor                  // 7 retained amount, V 16
                  + data                   // 8 payment date
                  + ordem                  // 9 payment order, N 5
                  + "00001");              // 10 liquidation paid
}

void expectRetentions(const GenerationOutcome& out, const QList<QByteArray>& expected)
{
    const QList<QByteArray> lines = out.records("retencaoempenho.rem");
    EXPECT_EQ(sorted(lines), sorted(expected));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), kRetencaoLength);
    EXPECT_TRUE(out.log.empty());
}

TEST(RetentionLayoutsTest, AnnulledRetentionsNetAgainstTheRetentionsOfTheirDay)
{
    const GenerationOutcome out = sharedHarness(kFixture2015).generate({"RETENCAOEMPENHO"}, "1", "03");

    expectRetentions(out, {
        // 50.00 retained, 20.00 of it annulled the same day.
        retencao("2015", "00010", "2015", "218810101", "0000000000030.00", "20150305", "00601"),
        retencao("2015", "00010", "2015", "411130000", "0000000000030.00", "20150305", "00601"),
        // Budget revenue without a revenue entry: no account.
        retencao("2015", "00010", "2015", "", "0000000000005.00", "20150305", "00601"),
        // Only an annulment on the 25th: written with its sign.
        retencao("2015", "00010", "2015", "218810101", "-000000000015.00", "20150325", "00601"),
        // A commitment of 2014 paid in 2015 carries both years.
        retencao("2014", "00030", "2015", "218810101", "0000000000012.00", "20150306", "00603"),
    });
}

TEST(RetentionLayoutsTest, In2014PaymentsByDiscountAreLeftOutAndNoRetentionPaymentFileAppears)
{
    const GenerationOutcome out = sharedHarness(kFixture2014, QStringLiteral("2014"))
                                      .generate({"RETENCAOEMPENHO", "PAGAMENTORETENCAOEMPENHO"}, "1", "03");

    EXPECT_EQ(out.result.outcome, engine::RunOutcome::Success);
    expectRetentions(out, {
        retencao("2014", "00010", "2014", "218810101", "0000000000050.00", "20140305", "00601"),
        retencao("2014", "00010", "2014", "411130000", "0000000000030.00", "20140305", "00601"),
    });

    // The vetoed file is never ticked: no file and no row in the file list.
    EXPECT_FALSE(out.files.contains("pagamentoretencaoempenho.rem"));
    for (const engine::FileRow& row : out.rows)
        EXPECT_NE(row.arquivo, QStringLiteral("pagamentoretencaoempenho.rem"));
    EXPECT_EQ(out.rows.size(), 1u);
}

}  // namespace
}  // namespace korva

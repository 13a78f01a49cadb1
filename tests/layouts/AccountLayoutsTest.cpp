#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using test::GenerationOutcome;
using test::record;
using test::sharedHarness;
using test::sorted;
using test::text;

const int kContasLength = 175;
const int kMovimentoLength = 77;

const QString kTituloComQuebra = QStringLiteral("CORRENTES E DE CAPITAL DO EXERCÍCIO CORRENTE DA ENTIDADE");

// The chart: 11111 and the 1111102.. / 1111106.. accounts sit in the cash-and-banks branch, whose
// levels 1111 and 1111102 are missing from the chart. 111110201 has two bank accounts (one of
// entity 2: the chart is not filtered), 111110301 none (left out), 111110601 the cash account.
// Postings of March 2015 of entity 1, one per entry kind boundary, plus a pair that cancels out;
// left out by date or entity: February, March of 2014, entity 2.
const QString kAccountFixture = QStringLiteral(R"(
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C, N1) VALUES ('1', 'ATIVO', 'S', 'N', NULL, '1');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C, N1, N2, N3, N4, N5)
  VALUES ('11111', 'CAIXA E EQUIVALENTES', 'S', 'N', NULL, '1', '11', '111', '1111', '11111');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C, N1, N2, N3, N4, N5, N6, N7)
  VALUES ('111110201', 'BANCOS CONTA MOVIMENTO', 'A', 'S', 'D', '1', '11', '111', '1111', '11111', '1111102', '111110201');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C, N1, N2, N3, N4, N5, N6, N7)
  VALUES ('111110301', 'CONTA SEM BANCO', 'A', 'S', 'D', '1', '11', '111', '1111', '11111', '1111103', '111110301');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C, N1, N2, N3, N4, N5, N6, N7)
  VALUES ('111110601', 'CAIXA DA TESOURARIA', 'A', 'S', 'D', '1', '11', '111', '1111', '11111', '1111106', '111110601');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C, N1, N2, N3, N4)
  VALUES ('3111', 'VARIAÇÃO MISTA', 'A', 'S', 'X', '3', '31', '311', '3111');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C, N1)
  VALUES ('4', 'RECEITAS' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'CORRENTES E DE CAPITAL DO EXERCÍCIO CORRENTE DA ENTIDADE', 'S', 'N', NULL, '4');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C) VALUES ('4111', 'SEM NÍVEIS', 'A', 'S', 'C');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE) VALUES ('12345-6', 1, '001', '3563', '111110201');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE) VALUES ('7890-1', 2, '104', '0012', '111110201');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE) VALUES ('CAIXA', 1, '000', '0000', '111110601');
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, 1, '2015-03-02', '111110201', 0, 100.00, NULL);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (2, 1, '2015-03-02', '111110201', 1, 50.00, 20.00);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (3, 1, '2015-03-10', '3111', 2, 12.34, NULL);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (4, 1, '2015-03-31', '111110201', 31, NULL, 75.50);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (5, 1, '2015-03-11', '4111', 2, 30.00, 0);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (6, 1, '2015-03-12', '4111', 5, -30.00, 0);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (7, 1, '2015-03-31', '111110201', 32, 5.00, NULL);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (8, 1, '2015-03-31', '3111', 40, NULL, 1.00);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (9, 1, '2015-02-27', '3111', 2, 99.00, NULL);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (10, 1, '2014-03-10', '3111', 2, 98.00, NULL);
INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (11, 2, '2015-03-10', '3111', 2, 97.00, NULL);
)");

struct Conta {
    QString balco;
    QString titulo;
    QString nivel;
    QString escrituracao;
    QString dc;
    QString superior;
    QString banco;    // field 11 as written
    QString agencia;  // field 12 as written
    QString conta;
    QString tipoConta;
};

QByteArray expectedConta(const Conta& c)
{
    return record(QStringLiteral("0000")        // 1 always zero
                  + "2015"                      // 2 fiscal year, raw
                  + text(c.balco, 34)           // 3 account
                  + text(c.titulo, 50)          // 4 title
                  + c.nivel                     // 5 level
                  + c.escrituracao              // 6 posting mark
                  + c.dc                        // 7 nature
                  + text(c.superior, 34)        // 8 parent
                  + "00000000"                  // 9 always zero
                  + "000000000"                 // 10 always zero
                  + c.banco                     // 11 bank, N 4
                  + c.agencia                   // 12 branch, N 6
                  + text(c.conta, 10)           // 13 bank account
                  + c.tipoConta                 // 14 account kind
                  + "000"                       // 15 always zero
                  + "2015");                    // 16 fiscal year, encoded
}

TEST(AccountLayoutsTest, ChartHasARecordPerBankAccountAndLeavesOutAnalyticCashAccountsWithoutOne)
{
    const GenerationOutcome out = sharedHarness(kAccountFixture).generate({"CONTAS"}, "1", "03");

    const QString noBank = QStringLiteral("0000"), noBranch = QStringLiteral("000000");
    const Conta expected[] = {
        {"1", "ATIVO", "01", "N", "D", "", noBank, noBranch, "", "9"},
        // Begins with 11111 but is synthetic: written without a bank account.
        {"11111", "CAIXA E EQUIVALENTES", "05", "N", "D", "1", noBank, noBranch, "", "9"},
        // Its level 1111102 is not in the chart: the parent is the next level that is.
        {"111110201", "BANCOS CONTA MOVIMENTO", "07", "S", "D", "11111", "0001", "003563", "12345-6", "1"},
        {"111110201", "BANCOS CONTA MOVIMENTO", "07", "S", "D", "11111", "0104", "000012", "7890-1", "1"},
        // Bank 000 is the cash account: bank and branch as zeros.
        {"111110601", "CAIXA DA TESOURARIA", "07", "S", "D", "11111", noBank, noBranch, "CAIXA", "1"},
        {"3111", "VARIAÇÃO MISTA", "04", "S", "M", "", noBank, noBranch, "", "9"},
        // The first 50 characters of the title, its CR LF removed, filled with blanks.
        {"4", "RECEITAS" + kTituloComQuebra.left(40), "01", "N", "C", "", noBank, noBranch, "", "9"},
        {"4111", "SEM NÍVEIS", "09", "S", "C", "", noBank, noBranch, "", "9"},
    };
    QList<QByteArray> expectedLines;
    for (const Conta& c : expected)
        expectedLines << expectedConta(c);

    const QList<QByteArray> lines = out.records("contas.rem");
    EXPECT_EQ(sorted(lines), sorted(expectedLines));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), kContasLength);
        if (i > 0) {
            EXPECT_LE(lines[i - 1].mid(8, 34), lines[i].mid(8, 34)) << "account order at line " << i + 1;
        }
    }
    EXPECT_TRUE(out.log.empty());
}

TEST(AccountLayoutsTest, ChartIsTheSameForEveryEntityAndMonth)
{
    const QByteArray forEntity1 = sharedHarness(kAccountFixture).generate({"CONTAS"}, "1", "03").files.value("contas.rem");
    const QByteArray forEntity3 = sharedHarness(kAccountFixture).generate({"CONTAS"}, "3", "07").files.value("contas.rem");
    EXPECT_FALSE(forEntity1.isEmpty());
    EXPECT_EQ(forEntity1, forEntity3);
}

struct Movimento {
    QString balco;
    QString debito;
    QString credito;
};

struct MovementCase {
    const char* file;
    const char* tipo;
    std::vector<Movimento> rows;
};

QByteArray expectedMovimento(const QString& tipo, const Movimento& m)
{
    return record(QStringLiteral("000000")  // 1 always zeros
                  + "2015"                  // 2 fiscal year of the client record
                  + text(m.balco, 34)       // 3 account
                  + tipo                    // 4 movement kind
                  + m.debito                // 5 debits, V 16
                  + m.credito);             // 6 credits, V 16
}

TEST(AccountLayoutsTest, MovementsSplitTheMonthsEntriesByEntryKind)
{
    const GenerationOutcome out = sharedHarness(kAccountFixture).generate({"MOVCONINICIAL", "MOVCONMENSAL", "MOVCONFINAL"}, "1", "03");

    // Entry kinds 0 and 1 open, 2 to 31 are the month's, 32 and above close. 4111's entries of
    // the month cancel out, so it has no monthly record.
    const MovementCase cases[] = {
        {"movconinicial.rem", "1", {{"111110201", "0000000000150.00", "0000000000020.00"}}},
        {"movconmensal.rem", "2",
         {{"111110201", "0000000000000.00", "0000000000075.50"}, {"3111", "0000000000012.34", "0000000000000.00"}}},
        {"movconfinal.rem", "3",
         {{"111110201", "0000000000005.00", "0000000000000.00"}, {"3111", "0000000000000.00", "0000000000001.00"}}},
    };
    for (const MovementCase& c : cases) {
        SCOPED_TRACE(c.file);
        QList<QByteArray> expected;
        for (const Movimento& m : c.rows)
            expected << expectedMovimento(QString::fromLatin1(c.tipo), m);
        const QList<QByteArray> lines = out.records(QString::fromLatin1(c.file));
        EXPECT_EQ(sorted(lines), sorted(expected));
        for (const QByteArray& line : lines)
            EXPECT_EQ(line.size(), kMovimentoLength);
    }
    EXPECT_TRUE(out.log.empty());
}

}  // namespace
}  // namespace korva

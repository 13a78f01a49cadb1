// PREVISAORECEITA.REM and RECEITALANCADA.REM: court codes, deductions, directions, and the
// validation that blocks a file over a revenue code without a valid court code.

#include "GenerationHarness.h"

#include "core/Windows1252.h"
#include "engine/DataPacket.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

static void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << '"' << bytes.toStdString() << '"'; }

namespace korva {
namespace {

using test::GenerationHarness;
using test::GenerationOutcome;

const QString kResolver = QStringLiteral("MÓDULO TCE AM - CONFIGURAÇÕES - RELACIONAR RECEITAS");

QList<QByteArray> sorted(QList<QByteArray> records)
{
    std::sort(records.begin(), records.end());
    return records;
}

QByteArray record(const QString& fields) { return encodeWindows1252(fields); }

// The generators look the mapped codes up in the court table of the program's installation.
void installCourtTable(const GenerationHarness& harness, const QStringList& codes)
{
    const QString programDir = QDir(harness.outputFolder() + QStringLiteral("..")).absolutePath() + QLatin1Char('/');
    qputenv("KORVA_DIR", programDir.toLocal8Bit());
    engine::DataPacket table;
    table.fields = {{"RECEITA", "string", 20}, {"NOME", "string", 200}, {"NIVEL", "string", 1},
                    {"REC_SUPERIOR", "string", 20}};
    for (const QString& code : codes)
        table.rows.push_back({code, QStringLiteral("Receita ") + code, QStringLiteral("6"), std::nullopt});
    engine::writeDataPacket(programDir + QStringLiteral("TABDEF/AM_RECEITAS_2015.xml"), table);
}

// Entity 1: IPTU (court code 1112020000) and FPM (court code stored with dots), FPM with a
// deduction of its estimate; a "95" deduction line whose own estimate is left out but whose
// deduction is not. Entity 2 collects a revenue that must stay out of entity 1's files.
// March entries: IPTU +100 and -30, FPM +2000, deduction entries from FPM of -400 and +50;
// out of the file: February, March of another year, an extra-budgetary line, a "95" line.
const QString kMappedFixture = QStringLiteral(R"(
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.1.1.2.02.00', 'IPTU', '1112020000');
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.7.2.1.01.02', 'FPM', '1721.0102.00');
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.3.2.5.01.00', 'Remuneração', '1325010000');
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('9517.21.01.02', 'Dedução FPM', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('2.1.8.8.1.01', 'INSS', NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (101, 1, '1.1.1.2.02.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (102, 1, '1.7.2.1.01.02', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (113, 1, '9517.21.01.02', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (120, 1, '2.1.8.8.1.01', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (201, 2, '1.3.2.5.01.00', 'N');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (101, 1, '1.1.1.2.02.00', 1000.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (102, 1, '1.7.2.1.01.02', 5000.50);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (113, 1, '9517.21.01.02', 300.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (201, 2, '1.3.2.5.01.00', 700.00);
INSERT INTO RECORC_DEDUCOES (ID, FICHA, CODRE_REF, VALOR) VALUES (1, 102, '1.7.2.1.01.02', 1000.10);
INSERT INTO RECORC_DEDUCOES (ID, FICHA, CODRE_REF, VALOR) VALUES (2, 113, '1.7.2.1.01.02', 60.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 101, '2015-03-05', 100.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 101, '2015-03-10', -30.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 102, '2015-03-10', 2000.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, FICHADEDUZ) VALUES (4, 113, '2015-03-10', -400.00, 102);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, FICHADEDUZ) VALUES (5, 113, '2015-03-20', 50.00, 102);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (6, 113, '2015-03-20', -10.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (7, 101, '2015-02-27', 999.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (8, 101, '2014-03-05', 888.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (9, 120, '2015-03-05', 77.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (10, 201, '2015-03-05', 66.00);
)");

class RevenueLayouts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        harness_ = new GenerationHarness(kMappedFixture);
        installCourtTable(*harness_, {"1112020000", "1721010200", "1325010000"});
    }
    static void TearDownTestSuite()
    {
        delete harness_;
        harness_ = nullptr;
    }
    static GenerationHarness* harness_;
};

GenerationHarness* RevenueLayouts::harness_ = nullptr;

TEST_F(RevenueLayouts, EstimatesInJanuaryWithDeductionsLeftAligned)
{
    const GenerationOutcome out = harness_->generate({"PREVISAORECEITA"}, "1", "01");
    EXPECT_TRUE(out.log.empty());
    const QList<QByteArray> expected = {
        record(QStringLiteral("1112020000     ")    // 1 court code
               + QStringLiteral("0000000001000.00")),  // 2 estimate
        record(QStringLiteral("1721.0102.00   ")    // 1 court code as stored, dots included
               + QStringLiteral("0000000005000.50")),
        record(QStringLiteral("917210102      ")    // 1 "9" + deducted line's code, eight characters
               + QStringLiteral("0000000001000.10")),
        record(QStringLiteral("995172101      ")    // 1 the "95" line's deduction is written
               + QStringLiteral("0000000000060.00")),
    };
    EXPECT_EQ(sorted(out.records(QStringLiteral("previsaoreceita.rem"))), sorted(expected));
    for (const QByteArray& line : out.records(QStringLiteral("previsaoreceita.rem")))
        EXPECT_EQ(line.size(), 31);
}

TEST_F(RevenueLayouts, EstimatesAreEmptyInAnyOtherMonth)
{
    const GenerationOutcome out = harness_->generate({"PREVISAORECEITA"}, "1", "03");
    EXPECT_TRUE(out.log.empty());
    EXPECT_EQ(out.files.value(QStringLiteral("previsaoreceita.rem")), QByteArray());
    EXPECT_TRUE(out.files.contains(QStringLiteral("previsaoreceita.rem")));
}

TEST_F(RevenueLayouts, CollectedRevenueSplitsByDirectionWithoutSign)
{
    const GenerationOutcome out = harness_->generate({"RECEITALANCADA"}, "1", "03");
    EXPECT_TRUE(out.log.empty());
    const QList<QByteArray> expected = {
        record(QStringLiteral("00001")                   // 1 direction: in
               + QStringLiteral("000001112020000")      // 2 court code
               + QStringLiteral("0000000000100.00")),   // 3 amount
        record(QStringLiteral("00002") + QStringLiteral("000001112020000") + QStringLiteral("0000000000030.00")),
        record(QStringLiteral("00001")
               + QStringLiteral("000001721010200")      // 2 court code without its dots
               + QStringLiteral("0000000002000.00")),
        record(QStringLiteral("00001")                   // 1 a negative deduction entry: direction reversed
               + QStringLiteral("000000917210102")      // 2 "9" + deducted line's code, zero-filled
               + QStringLiteral("0000000000400.00")),   // 3 without the sign
        record(QStringLiteral("00002") + QStringLiteral("000000917210102") + QStringLiteral("0000000000050.00")),
    };
    EXPECT_EQ(sorted(out.records(QStringLiteral("receitalancada.rem"))), sorted(expected));
    for (const QByteArray& line : out.records(QStringLiteral("receitalancada.rem")))
        EXPECT_EQ(line.size(), 36);
}

// Any entity's revenue code without a valid court code blocks the file for every entity: one
// message per code, the file closed without records, the main query never run.
const QString kBlockedFixture = QStringLiteral(R"(
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.1.1.2.02.00', 'IPTU', '1112020000');
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.1.2.1.25.00', 'Taxa de Licença', '   ');
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.3.2.5.01.00', 'Remuneração', '9999999999');
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.9.1.1.38.00', 'Multas', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('9517.21.01.02', 'Dedução FPM', NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (101, 1, '1.1.1.2.02.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (102, 1, '1.1.2.1.25.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (103, 1, '1.3.2.5.01.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (113, 1, '9517.21.01.02', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (301, 3, '1.9.1.1.38.00', 'N');
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (101, 1, '1.1.1.2.02.00', 1000.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (102, 1, '1.1.2.1.25.00', 10.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (103, 1, '1.3.2.5.01.00', 10.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (113, 1, '9517.21.01.02', 10.00);
INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR) VALUES (301, 3, '1.9.1.1.38.00', 10.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 101, '2015-01-05', 100.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 102, '2015-01-05', 100.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 103, '2015-01-05', 100.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (4, 113, '2015-01-05', -10.00);
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (5, 301, '2015-01-05', 100.00);
)");

TEST(RevenueValidation, UnmappedOrUnknownCodesBlockBothFiles)
{
    GenerationHarness harness(kBlockedFixture);
    installCourtTable(harness, {"1112020000", "1325010000"});
    const GenerationOutcome out = harness.generate({"PREVISAORECEITA", "RECEITALANCADA"}, "1", "01");

    struct Expected {
        const char* arquivo;
        QString descricao;
        int registro;
    };
    const QString vazio = QStringLiteral("CÓDIGO DE RECEITA TCE NÃO PODE SER VAZIO. (RECEITA NUVEO N° ");
    const QString invalido = QStringLiteral("CÓDIGO DE RECEITA INVÁLIDO PARA O TCE. (RECEITA NUVEO N° ");
    const Expected expected[] = {
        {"PREVISAORECEITA.REM", vazio + "1.1.2.1.25.00)", 1},
        {"PREVISAORECEITA.REM", vazio + "1.9.1.1.38.00)", 2},
        {"PREVISAORECEITA.REM", invalido + "1.3.2.5.01.00)", 2},
        {"RECEITALANCADA.REM", vazio + "1.1.2.1.25.00)", 1},
        {"RECEITALANCADA.REM", vazio + "1.9.1.1.38.00)", 2},
        {"RECEITALANCADA.REM", invalido + "1.3.2.5.01.00)", 2},
    };
    ASSERT_EQ(out.log.size(), std::size(expected));
    for (std::size_t i = 0; i < out.log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out.log[i].status, QStringLiteral("ERRO"));
        EXPECT_EQ(out.log[i].arquivo, QString::fromLatin1(expected[i].arquivo));
        EXPECT_EQ(out.log[i].descricao, expected[i].descricao);
        EXPECT_EQ(out.log[i].resolver, kResolver);
        EXPECT_EQ(out.log[i].registro, expected[i].registro);
    }
    for (const char* file : {"previsaoreceita.rem", "receitalancada.rem"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(out.files.contains(QString::fromLatin1(file)));
        EXPECT_EQ(out.files.value(QString::fromLatin1(file)), QByteArray());
    }
    for (const QString& block : out.transcript)
        EXPECT_FALSE(block.contains(QStringLiteral("FROM RECORC A")) || block.contains(QStringLiteral("FROM RECEIT A")));
    EXPECT_EQ(out.result.text, QStringLiteral("Existem Arquivos Gerados com Erro!"));
}

}  // namespace
}  // namespace korva

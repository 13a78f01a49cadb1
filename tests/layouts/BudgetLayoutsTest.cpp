#include "GenerationHarness.h"

#include "core/Windows1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

static void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << '"' << bytes.toStdString() << '"'; }

namespace korva {
namespace {

using test::GenerationHarness;
using test::GenerationOutcome;

const QString kFonteVazia = QStringLiteral("NÚMERO DA FONTE DE RECURSO NÃO PODE SER VAZIO");

// Text field as the court reads it: the value, then blanks up to the width.
QString text(const QString& value, int width) { return value.leftJustified(width, u' ', true); }

QByteArray record(const QString& fields) { return encodeWindows1252(fields); }

QList<QByteArray> sorted(QList<QByteArray> records)
{
    std::sort(records.begin(), records.end());
    return records;
}

// Entity 1 has the action 2001 and the programme 0001 in both the execution lines (DESDIS) and the
// approved law (DESORC); 1001 and 0005 only in the law, 0001 (type 0) only in execution.
// Left out: an extra-budgetary line, a line without appropriation (from DOTACAO only), power 90
// (from ACAOGOVERNO only) and everything of entity 2.
const QString kBudgetFixture = QStringLiteral(R"(
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0001', 'ADMINISTRAÇÃO GERAL', 'Manter os serviços');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0002', 'SAÚDE PARA TODOS', RPAD('Reduzir a mortalidade', 300, '.'));
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0003', 'FUNDO EXTRAORÇAMENTÁRIO', NULL);
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0004', 'PROCESSO LEGISLATIVO', NULL);
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0005', 'RESERVA DE CONTINGÊNCIA', NULL);
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'MANUTENÇÃO DA SECRETARIA', '2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1001', 'CONSTRUÇÃO DE ESCOLA', '1');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('0001', 'AMORTIZAÇÃO DA DÍVIDA', '0');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2002', 'CONSIGNAÇÕES', '2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2003', 'MANUTENÇÃO DA CÂMARA', '2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('9001', 'RESERVA DE CONTINGÊNCIA', '2');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC, EXTRA)
  VALUES (1, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 9999999999999.99, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC, EXTRA)
  VALUES (2, 1, '02', '01', '01', '020102', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 0.02, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC, EXTRA)
  VALUES (3, 1, '02', '01', '01', '020101', '28', '843', '0002', '0001', '4', '6', '90', '71', NULL, 5000.00, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC, EXTRA)
  VALUES (4, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '3', '3', '90', '30', '  ', 10.00, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC, EXTRA)
  VALUES (5, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '3', '3', '90', '36', '100', 0, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC, EXTRA)
  VALUES (6, 1, '02', '01', '01', '020101', '04', '122', '0003', '2002', '3', '3', '90', '39', '100', 700.00, 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC, EXTRA)
  VALUES (7, 2, '01', '01', '01', '010101', '01', '031', '0004', '2003', '3', '3', '90', '39', '200', 300.00, 'N');
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC)
  VALUES (1, 1, '02', '01', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 1234.56);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC)
  VALUES (2, 1, '02', '01', '01', '12', '361', '0002', '1001', '4', '4', '90', '51', '101', 0);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC)
  VALUES (3, 1, '90', '01', '01', '99', '999', '0005', '9001', '9', '9', '99', '99', '100', 500.00);
INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC)
  VALUES (4, 2, '01', '01', '01', '01', '031', '0004', '2003', '3', '3', '90', '39', '200', 300.00);
)");

const int kAcaoGovernoLength = 353;
const int kProgramaTrabalhoLength = 369;
const int kDotacaoLength = 92;
const int kMovDotMensalLength = 141;

TEST(BudgetLayoutsTest, JanuaryOnlyFilesAreCreatedEmptyInOtherMonths)
{
    GenerationHarness harness(kBudgetFixture);
    const GenerationOutcome out = harness.generate({"ACAOGOVERNO", "PROGRAMATRABALHO", "DOTACAO"}, "1", "03");

    for (const char* name : {"acaogoverno.rem", "programatrabalho.rem", "dotacao.rem"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(out.files.contains(name));
        EXPECT_TRUE(out.files.value(name).isEmpty());
    }
    EXPECT_TRUE(out.log.empty());
}

TEST(BudgetLayoutsTest, ActionsAndProgrammesComeOnceFromBothTablesForTheEntityOnly)
{
    GenerationHarness harness(kBudgetFixture);
    const GenerationOutcome out = harness.generate({"ACAOGOVERNO", "PROGRAMATRABALHO"}, "1", "01");

    const auto action = [](const QString& code, const QString& name, const QString& tipo) {
        return record(QStringLiteral("00000")  // 1 always zero
                      + code                   // 2 action, N 7
                      + text(name, 100)        // 3 name
                      + text(name, 240)        // 4 name, detailed
                      + tipo);                 // 5 type
    };
    const QList<QByteArray> actions = out.records("acaogoverno.rem");
    EXPECT_EQ(sorted(actions), sorted({action("0002001", "MANUTENÇÃO DA SECRETARIA", "2"),
                                       action("0001001", "CONSTRUÇÃO DE ESCOLA", "1"),
                                       action("0000001", "AMORTIZAÇÃO DA DÍVIDA", "0")}));
    for (const QByteArray& line : actions)
        EXPECT_EQ(line.size(), kAcaoGovernoLength);

    const auto programme = [](const QString& code, const QString& name, const QString& objetivo) {
        return record(QStringLiteral("000000")  // 1 always zero
                      + QStringLiteral("    ")  // 2 always blank
                      + code                    // 3 programme, N 4
                      + text(name, 100)         // 4 name
                      + text(objetivo, 255));   // 5 objective, cut at 255
    };
    const QList<QByteArray> programmes = out.records("programatrabalho.rem");
    EXPECT_EQ(sorted(programmes),
              sorted({programme("0001", "ADMINISTRAÇÃO GERAL", "Manter os serviços"),
                      programme("0002", "SAÚDE PARA TODOS",
                                QStringLiteral("Reduzir a mortalidade").leftJustified(300, u'.')),
                      programme("0005", "RESERVA DE CONTINGÊNCIA", QString())}));
    for (const QByteArray& line : programmes)
        EXPECT_EQ(line.size(), kProgramaTrabalhoLength);
    EXPECT_TRUE(out.log.empty());
}

TEST(BudgetLayoutsTest, AppropriationsSumTheExecutionLinesAndSendActionTypeZeroAsNine)
{
    GenerationHarness harness(kBudgetFixture);
    const GenerationOutcome out = harness.generate({"DOTACAO"}, "1", "01");

    const QByteArray outgrown = record(QStringLiteral("3")           // 1 category
                                       + "3"                         // 2 group
                                       + "90"                        // 3 modality
                                       + "39"                        // 4 element
                                       + "020101"                    // 5 budget unit
                                       + "0000000100"                // 6 funding source
                                       + "0002001"                   // 7 action
                                       + "   "                       // 8 blank
                                       + "122"                       // 9 sub-function
                                       + "10000000000000.01"         // 10 two lines summed, one digit over the width
                                       + "04"                        // 11 function
                                       + "2"                         // 12 action type
                                       + "0001"                      // 13 programme
                                       + text("522110100", 34));     // 14 account
    const QByteArray typeZero = record(QStringLiteral("4")           // 1 category
                                       + "6"                         // 2 group
                                       + "90"                        // 3 modality
                                       + "71"                        // 4 element
                                       + "020101"                    // 5 budget unit
                                       + "0000000000"                // 6 funding source missing
                                       + "0000001"                   // 7 action
                                       + "   "                       // 8 blank
                                       + "843"                       // 9 sub-function
                                       + "0000000005000.00"          // 10 appropriation
                                       + "28"                        // 11 function
                                       + "9"                         // 12 action type 0 sent as 9
                                       + "0002"                      // 13 programme
                                       + text("522110100", 34));     // 14 account
    const QByteArray blankSource = record(QStringLiteral("3")        // 1 category
                                          + "3"                      // 2 group
                                          + "90"                     // 3 modality
                                          + "30"                     // 4 element
                                          + "020101"                 // 5 budget unit
                                          + "0000000000"             // 6 funding source of spaces
                                          + "0002001"                // 7 action
                                          + "   "                    // 8 blank
                                          + "122"                    // 9 sub-function
                                          + "0000000000010.00"       // 10 appropriation
                                          + "04"                     // 11 function
                                          + "2"                      // 12 action type
                                          + "0001"                   // 13 programme
                                          + text("522110100", 34));  // 14 account
    const QList<QByteArray> lines = out.records("dotacao.rem");
    EXPECT_EQ(sorted(lines), sorted({outgrown, typeZero, blankSource}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), line == outgrown ? kDotacaoLength + 1 : kDotacaoLength);

    // Two rows lack their funding source: one message, at the first of them; the other is a duplicate.
    const int firstBlank = int(std::find_if(lines.begin(), lines.end(),
                                            [](const QByteArray& line) { return line.mid(12, 10) == "0000000000"; })
                               - lines.begin());
    ASSERT_EQ(out.log.size(), 1u);
    EXPECT_EQ(out.log[0].status, QStringLiteral("ERRO"));
    EXPECT_EQ(out.log[0].arquivo, QStringLiteral("DOTACAO.REM"));
    EXPECT_EQ(out.log[0].descricao, kFonteVazia);
    EXPECT_EQ(out.log[0].resolver, QStringLiteral("MÓDULO ORÇAMENTO - MANUTENÇÃO DAS FICHAS DE DESPESA/RECEITA"));
    EXPECT_EQ(out.log[0].registro, firstBlank + 1);
    EXPECT_EQ(out.erroIgnorado, 1);
}

TEST(BudgetLayoutsTest, AppropriationsOf2014ComeFromTheApprovedLawOnTheOldAccount)
{
    GenerationHarness harness(kBudgetFixture, QStringLiteral("2014"));
    const GenerationOutcome out = harness.generate({"DOTACAO"}, "1", "01");

    const QByteArray inExecutionToo = record(QStringLiteral("3")           // 1 category
                                             + "3"                         // 2 group
                                             + "90"                        // 3 modality
                                             + "39"                        // 4 element
                                             + "020101"                    // 5 budget unit
                                             + "0000000100"                // 6 funding source
                                             + "0002001"                   // 7 action
                                             + "   "                       // 8 blank
                                             + "122"                       // 9 sub-function
                                             + "0000000001234.56"          // 10 appropriation
                                             + "04"                        // 11 function
                                             + "2"                         // 12 action type
                                             + "0001"                      // 13 programme
                                             + text("232000000", 34));     // 14 account
    const QByteArray zeroAppropriation = record(QStringLiteral("4")        // 1 category
                                                + "4"                      // 2 group
                                                + "90"                     // 3 modality
                                                + "51"                     // 4 element
                                                + "020101"                 // 5 budget unit
                                                + "0000000101"             // 6 funding source
                                                + "0001001"                // 7 action
                                                + "   "                    // 8 blank
                                                + "361"                    // 9 sub-function
                                                + "0000000000000.00"       // 10 appropriation, zero included
                                                + "12"                     // 11 function
                                                + "1"                      // 12 action type 1 as it is
                                                + "0002"                   // 13 programme
                                                + text("232000000", 34));  // 14 account
    const QByteArray powerNinety = record(QStringLiteral("9")              // 1 category
                                          + "9"                            // 2 group
                                          + "99"                           // 3 modality
                                          + "99"                           // 4 element
                                          + "900101"                       // 5 budget unit
                                          + "0000000100"                   // 6 funding source
                                          + "0009001"                      // 7 action
                                          + "   "                          // 8 blank
                                          + "999"                          // 9 sub-function
                                          + "0000000000500.00"             // 10 appropriation
                                          + "99"                           // 11 function
                                          + "2"                            // 12 action type
                                          + "0005"                         // 13 programme
                                          + text("232000000", 34));        // 14 account
    const QList<QByteArray> lines = out.records("dotacao.rem");
    EXPECT_EQ(sorted(lines), sorted({inExecutionToo, zeroAppropriation, powerNinety}));
    for (const QByteArray& written : lines)
        EXPECT_EQ(written.size(), kDotacaoLength);
    EXPECT_TRUE(out.log.empty());
}

// One budget line and one decree of March 2015 per case, with two entries of 100,00 and 23,45.
struct ChangeCase {
    const char* decreto;
    const char* fonte;  // empty: no funding source
    const char* dotac;
    const char* credito;
    const char* reabertura;  // empty: NULL
    int ie;
    const char* evento;    // field 11
    const char* contabil;  // field 22
};

const ChangeCase kChangeCases[] = {
    {"101", "100", "1000", "OR", "", 1, "200035", "522120100"},
    {"102", "100", "1000", "OR", "", 2, "200032", "522120100"},
    {"103", "100", "0", "OR", "", 3, "200033", "522120100"},
    {"104", "100", "0", "EX", "S", 1, "200025", "522120302"},
    {"105", "100", "0", "EX", "", 4, "200030", "522120301"},
    {"106", "100", "0", "ES", "N", 4, "200039", "522120201"},
    // The seven-character "2000044" keeps its first six.
    {"107", "100", "0", "ES", "S", 1, "200004", "522120202"},
    // No WHEN holds: the fallback is not blank, so no message.
    {"108", "", "0", "ES", "N", 5, "000000", "522120201"},
};

QString changeFixture()
{
    QString sql = QStringLiteral(
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'MANUTENÇÃO DA SECRETARIA', '2');\n");
    const auto addChange = [&sql](int ficha, int empresa, const QString& decreto, const QString& fonte,
                                  const QString& dotac, const QString& credito, const QString& reabertura,
                                  const QString& extra, int ie, const QString& data) {
        const auto literal = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : "'" + v + "'"; };
        sql += QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, "
                              "PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC, CREDITO, "
                              "REABERTURA, EXTRA) VALUES (%1, %2, '02', '01', '01', '020101', '04', '122', '0001', "
                              "'2001', '3', '3', '90', '39', %3, %4, '%5', %6, '%7');\n")
                   .arg(ficha).arg(empresa).arg(literal(fonte), dotac, credito, literal(reabertura), extra);
        sql += QStringLiteral("INSERT INTO CADDECRETO (DECRETO, EMPRESA, DTLAN) VALUES ('%1', %2, '%3');\n")
                   .arg(decreto).arg(empresa).arg(data);
        sql += QStringLiteral("INSERT INTO DESALD (ID, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (%1, %2, '%3', '%4', "
                              "%5, 100.00);\n")
                   .arg(2 * ficha).arg(ficha).arg(decreto, data).arg(ie);
        sql += QStringLiteral("INSERT INTO DESALD (ID, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (%1, %2, '%3', '%4', "
                              "%5, 23.45);\n")
                   .arg(2 * ficha + 1).arg(ficha).arg(decreto, data).arg(ie);
    };
    int ficha = 1;
    for (const ChangeCase& c : kChangeCases)
        addChange(ficha++, 1, c.decreto, c.fonte, c.dotac, c.credito, c.reabertura, "N", c.ie, "2015-03-10");
    // Left out: an extra-budgetary line, a decree of February, a decree of March of the year before.
    addChange(ficha++, 1, "901", "100", "1000", "OR", "", "S", 1, "2015-03-10");
    addChange(ficha++, 1, "902", "100", "1000", "OR", "", "N", 1, "2015-02-10");
    addChange(ficha++, 1, "903", "100", "1000", "OR", "", "N", 1, "2014-03-10");
    return sql;
}

QByteArray expectedChange(const ChangeCase& c)
{
    return record(QStringLiteral("3")                                      // 1 category
                  + "3"                                                    // 2 group
                  + "90"                                                   // 3 modality
                  + "39"                                                   // 4 element
                  + "020101"                                               // 5 budget unit
                  + QString::fromLatin1(c.fonte).rightJustified(10, u'0')  // 6 funding source
                  + "0002001"                                              // 7 action
                  + text(QString::fromLatin1(c.decreto) + "2015", 16)      // 8 decree and its year
                  + "9"                                                    // 9 always 9
                  + "0000000000123.45"                                     // 10 both entries summed
                  + c.evento                                               // 11 event code
                  + "       "                                              // 12 blank
                  + "20150310"                                             // 13 decree date
                  + "04"                                                   // 14 function
                  + "122"                                                  // 15 sub-function
                  + " "                                                    // 16 blank
                  + "2"                                                    // 17 action type
                  + "0001"                                                 // 18 programme
                  + "000001"                                               // 19 entity
                  + "  "                                                   // 20 blank
                  + "00000"                                                // 21 zeros
                  + text(QString::fromLatin1(c.contabil), 34));            // 22 account
}

TEST(BudgetLayoutsTest, MonthlyChangesCarryTheEventCodeAndAccountOfTheirKind)
{
    GenerationHarness harness(changeFixture());
    const GenerationOutcome out = harness.generate({"MOVDOTMENSAL"}, "1", "03");

    const QList<QByteArray> lines = out.records("movdotmensal.rem");
    ASSERT_EQ(lines.size(), int(std::size(kChangeCases)));
    int lineWithoutSource = 0;
    for (const ChangeCase& c : kChangeCases) {
        SCOPED_TRACE(c.decreto);
        const QByteArray decreeField = record(text(QString::fromLatin1(c.decreto) + "2015", 16));
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](const QByteArray& line) { return line.mid(29, 16) == decreeField; });
        ASSERT_NE(found, lines.end());
        EXPECT_EQ(*found, expectedChange(c));
        EXPECT_EQ(found->size(), kMovDotMensalLength);
        if (*c.fonte == '\0')
            lineWithoutSource = int(found - lines.begin()) + 1;
    }

    ASSERT_EQ(out.log.size(), 1u);
    EXPECT_EQ(out.log[0].descricao, kFonteVazia);
    EXPECT_EQ(out.log[0].resolver, QStringLiteral("MÓDULO CONTAS"));
    EXPECT_EQ(out.log[0].registro, lineWithoutSource);
}

}  // namespace
}  // namespace korva

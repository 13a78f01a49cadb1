/*
 * These tests fill a shared harness with one fixture of budget lines, suppliers, agreements, a
 * tender, commitments, annulments and liquidations, then generate the EMPENHO and ESTORNOEMPENHO
 * layouts and check the records written. Each test builds its expected fixed-width records field
 * by field through the record, text and blanks helpers. It then compares them with the generated
 * lines as sorted lists, so record order is not checked. Each test also checks every line's length
 * and what the generation logged.
 */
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

// Sum of the 36 field widths built in expectedEmpenho:
// 3+4+6+10+1+1+2+2+10+7+10+4+16+640+1+8+18+16+8+1+50+14+34+16+33+1+1+16+4+2+2+150+1+1+1+1 = 1095.
const int kEmpenhoLength = 1095;
// Sum of the nine annulment field widths: 5+4+6+10+6+8+16+120+1 = 176.
const int kEstornoLength = 176;

// Budget line 1 has a funding source, line 2 none; line 3 is extra-budgetary, line 4 of entity 2.
// Commitments 1 to 6 are written (6 through an agreement of the same entity); 7 to 11 are left
// out of EMPENHO.REM: kind RD, zero amount, extra-budgetary line, February, entity 2.
// Annulments 12 to 14 are written to ESTORNOEMPENHO.REM; 15 (February), 16 (kind OR), 17
// (extra-budgetary) and 18 (entity 2) are not. Commitment 19 and its annulment 20 are of March
// 2014, a month of another year, and are in neither file.
const QString kCommitmentFixture = QStringLiteral(R"(
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'MANUTENÇÃO DA SECRETARIA', '2');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('33903901', 'OUTROS SERVIÇOS DE TERCEIROS');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('33903001', 'MATERIAL DE CONSUMO');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (1, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (2, 1, '02', '01', '02', '020102', '04', '122', '0001', '2001', '3', '3', '90', '39', NULL, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (3, 1, '02', '01', '01', '020101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, EXTRA)
  VALUES (4, 2, '01', '01', '01', '010101', '04', '122', '0001', '2001', '3', '3', '90', '39', '100', 'N');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'ALFA SERVIÇOS LTDA', '11.222.333/0001-44', '01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (2, 'JOÃO DA SILVA', '123.456.789-01', '02');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (3, 'ASSOCIAÇÃO & CIA', NULL, '03');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, CODIF, CODIF_CONC) VALUES (1, 1, '001/2015', 2015, '1', '2015-01-10', 1, 1);
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, CODIF, CODIF_CONC) VALUES (2, 2, '002/2015', 2015, '1', '2015-01-10', 1, 1);
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP) VALUES (5, 1, '0005/2015', '005/2015', '2015-02-01', 2015);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CATEC_ANT, CODIF, PRODU, CONVENIO, TRANSFENTIDADE, NUMLIC, LICIT, CONTRATO, FOLHA_CTRL_ID) VALUES
  (1, '00010', 1, '2015-03-10', 'OR', 1500.00, NULL, '3', '3', '90', '39', '01', '33903901', NULL, 1, RPAD('Serviços de limpeza', 300, '.'), NULL, NULL, 5, 'DISPENSA DE LICITAÇÃO', NULL, NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CATEC_ANT, CODIF, PRODU, CONVENIO, TRANSFENTIDADE, NUMLIC, LICIT, CONTRATO, FOLHA_CTRL_ID) VALUES
  (2, '00020', 2, '2015-03-10', 'ES', 2000.00, NULL, '3', '3', '90', '39', '01', '33903901', '33903001', 2, 'Folha de março', 2, NULL, 5, NULL, 'CT-01', 7);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CATEC_ANT, CODIF, PRODU, CONVENIO, TRANSFENTIDADE, NUMLIC, LICIT, CONTRATO, FOLHA_CTRL_ID) VALUES
  (3, '00030', 2, '2015-03-10', 'GL', 300.00, NULL, '3', '3', '90', '39', '01', '33903901', NULL, 3, 'Repasse', NULL, 4, NULL, 'INEXIGIBILIDADE 01/2015', 'CT-02', NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CATEC_ANT, CODIF, PRODU, CONVENIO, TRANSFENTIDADE, NUMLIC, LICIT, CONTRATO, FOLHA_CTRL_ID) VALUES
  (4, '00040', 1, '2015-03-10', 'AN', 10.00, 2, '3', '3', '90', '39', '01', '33903901', NULL, 1, 'Reforço', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CATEC_ANT, CODIF, PRODU, CONVENIO, TRANSFENTIDADE, NUMLIC, LICIT, CONTRATO, FOLHA_CTRL_ID) VALUES
  (5, '00050', 1, '2015-03-10', 'DA', 5.00, 99, '3', '3', '90', '39', '01', '33903901', NULL, 1, 'Reforço', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CATEC_ANT, CODIF, PRODU, CONVENIO, TRANSFENTIDADE, NUMLIC, LICIT, CONTRATO, FOLHA_CTRL_ID) VALUES
  (6, '00060', 1, '2015-03-10', 'AD', 1.00, NULL, '3', '3', '90', '39', '01', '33903901', NULL, 1, 'Adiantamento', 1, NULL, NULL, NULL, 'CT-03', NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (7, '00070', 1, '2015-03-10', 'RD', 70.00, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (8, '00080', 1, '2015-03-10', 'OR', 0, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (9, '00090', 3, '2015-03-10', 'OR', 90.00, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (10, '00100', 1, '2015-02-27', 'OR', 100.00, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (11, '00110', 4, '2015-03-10', 'OR', 110.00, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, PRODU) VALUES (12, '00120', 1, '2015-03-20', 'AN', -150.00, 1, '3', '3', '90', '39', 1, 'Anulação parcial');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, PRODU) VALUES (13, '00130', 2, '2015-03-21', 'DA', -20.00, 2, '3', '3', '90', '39', 2, RPAD('Cancelamento', 200, '-'));
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, PRODU) VALUES (14, '00140', 1, '2015-03-22', 'AN', -5.00, 99, '3', '3', '90', '39', 1, NULL);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (15, '00150', 1, '2015-02-20', 'AN', -1.00, 1, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (16, '00160', 1, '2015-03-20', 'OR', -1.00, 1, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (17, '00170', 3, '2015-03-20', 'AN', -2.00, 9, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF) VALUES (18, '00180', 4, '2015-03-20', 'AN', -3.00, 11, '3', '3', '90', '39', 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CODIF, PRODU) VALUES (19, '00190', 1, '2014-03-10', 'OR', 190.00, '3', '3', '90', '39', '01', '33903901', 1, 'Empenho de 2014');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, PRODU) VALUES (20, '00200', 1, '2014-03-20', 'AN', -20.00, 19, '3', '3', '90', '39', 1, 'Anulação de 2014');
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VALOR) VALUES (1, 1, 'LQ', '2015-03-25', 1500.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VALOR) VALUES (2, 1, 'LQ', '2015-03-25', 0);
)");

// The fields that differ between the fixture's commitments, as written.
struct Empenho {
    // Also the value the annulment file falls back to when the annulled commitment is missing, as
    // with annulment 14.
    const char* empenho;        // 4
    const char* unidade;        // 3
    const char* fonte;          // 9
    const char* valor;          // 13
    // A QString, unlike its neighbours, because the first commitment's text is built at run time
    // with leftJustified.
    QString historico;          // 14, folded
    const char* tipo;           // 15
    const char* tipoFornec;     // 20
    const char* nome;           // 21, folded
    const char* doc;            // 22
    const char* nomeDesdobro;   // 32, folded
    // S when the commitment has a FOLHA_CTRL_ID (commitment 2 has 7) and N otherwise, by the
    // expected table.
    const char* folha;          // 33
    const char* transfVolunt;   // 34
    const char* licitacao;      // 35
    const char* contrato;       // 36
};

// Concatenates the constant fields shared by every fixture commitment with the varying ones from
// e. The numbered comments give each field's position, and their widths add up to kEmpenhoLength.
// For example, the unit starts at offset 7, the number at 13 and the funding source at 29.
QByteArray expectedEmpenho(const Empenho& e)
{
    // Every fixture commitment has sub-function 122, action 2001, programme 0001 and function 04
    // through its budget line. This is why those fields are literals here rather than members of
    // Empenho.
    return record(QStringLiteral("122")             // 1 sub-function
                  + "2015"                          // 2 year of the commitment
                  + e.unidade                       // 3 power, body, unit
                  + text(e.empenho, 10)             // 4 commitment number
                  + "3"                             // 5 category
                  + "3"                             // 6 group
                  + "90"                            // 7 modality
                  + "39"                            // 8 element
                  + e.fonte                         // 9 funding source, N 10
                  + "0002001"                       // 10 action
                  + blanks(10)                      // 11 blank
                  + "0000"                          // 12 zeros
                  + e.valor                         // 13 amount, V 16
                  + text(e.historico, 640)          // 14 description
                  + e.tipo                          // 15 commitment type
                  + "20150310"                      // 16 date
                  + blanks(18)                      // 17 blank
                  + blanks(16)                      // 18 blank
                  + blanks(8)                       // 19 blank
                  + e.tipoFornec                    // 20 supplier kind
                  + text(e.nome, 50)                // 21 supplier name
                  + e.doc                           // 22 tax number, N 14
                  + blanks(34)                      // 23 blank
                  + blanks(16)                      // 24 blank
                  + blanks(33)                      // 25 blank
                  + "2"                             // 26 action type
                  + "S"                             // 27 always S
                  + blanks(16)                      // 28 blank
                  + "0001"                          // 29 programme
                  + "01"                            // 30 sub-element
                  + "04"                            // 31 function
                  + text(e.nomeDesdobro, 150)       // 32 expense item name
                  + e.folha                         // 33 payroll
                  + e.transfVolunt                  // 34 transfer origin
                  + e.licitacao                     // 35 tender origin
                  + e.contrato);                    // 36 contract origin
}

// Only commitments 1 to 6 are expected. The fixture's commitments 7 to 20 check by their absence
// that kind RD, zero amounts, extra-budgetary lines, other months, other years, entity 2 and
// annulment kinds are kept out of this file.
TEST(CommitmentLayoutsTest, CommitmentsCarryTheirTypeSupplierAndOriginMarks)
{
    // Passes "1" and "03", which the fixture's exclusions of entity 2, February and March 2014
    // imply select entity 1 and March. The harness is shared, so both tests read the same fixture.
    const GenerationOutcome out = sharedHarness(kCommitmentFixture).generate({"EMPENHO"}, "1", "03");

    // Supplier 1's INSMF with its dots, slash and dash removed, as the expected field 22 holds
    // only digits.
    const char* cnpj = "11222333000144";
    const char* servicos = "OUTROS SERVICOS DE TERCEIROS";
    // The fixture's description is RPAD to 300 characters. The expected text keeps only its first
    // 254, with the accent folded, before field 14 pads it to 640.
    const QString limpeza = QStringLiteral("Servicos de limpeza").leftJustified(254, u'.');
    // Supplier kinds here map CODTIP 01 to 2, 02 to 1 and 03 to 3. A CPF is zero-filled on the
    // left to 14 digits, and a missing INSMF gives fourteen zeros.
    const Empenho expected[] = {
        // A tender text with DISPEN wins over the tender number; no contract.
        {"00010", "020101", "0000000100", "0000000001500.00", limpeza, "1", "2", "ALFA SERVICOS LTDA", cnpj, servicos,
         "N", "3", "3", "2"},
        // Agreement of entity 2 with a contract; the old expense item names the sub-element.
        {"00020", "020102", "0000000000", "0000000002000.00", "Folha de marco", "2", "1", "JOAO DA SILVA",
         "00012345678901", "MATERIAL DE CONSUMO", "S", "1", "2", "3"},
        // Transfer without agreement; a contract without agreement counts as the same entity.
        {"00030", "020102", "0000000000", "0000000000300.00", "Repasse", "3", "3", "ASSOCIACAO   CIA",
         "00000000000000", servicos, "N", "2", "3", "1"},
        // A positive annulment kind takes the type of the commitment it refers to ...
        {"00040", "020101", "0000000100", "0000000000010.00", "Reforco", "2", "2", "ALFA SERVICOS LTDA", cnpj, servicos,
         "N", "3", "1", "2"},
        // ... and none when that one is missing.
        {"00050", "020101", "0000000100", "0000000000005.00", "Reforco", "0", "2", "ALFA SERVICOS LTDA", cnpj, servicos,
         "N", "3", "1", "2"},
        {"00060", "020101", "0000000100", "0000000000001.00", "Adiantamento", "1", "2", "ALFA SERVICOS LTDA", cnpj,
         servicos, "N", "1", "1", "1"},
    };
    // Built as a list so it can be sorted the same way as the generated lines.
    QList<QByteArray> expectedLines;
    for (const Empenho& e : expected)
        expectedLines << expectedEmpenho(e);

    // The file is looked up in lower case, while the log below names it in upper case.
    const QList<QByteArray> lines = out.records("empenho.rem");
    // Sorting both sides makes the check independent of the order the generator writes records in.
    // The position check further down still depends on that order.
    EXPECT_EQ(sorted(lines), sorted(expectedLines));
    // Guards that no variable field overflows or falls short of its width, which the content
    // comparison alone would report less directly.
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), kEmpenhoLength);

    // Two commitments lack a funding source: one message, at the first of them, naming it.
    const auto firstWithoutSource = std::find_if(lines.begin(), lines.end(),
                                                 [](const QByteArray& line) { return line.mid(29, 10) == "0000000000"; });
    // Stops the test before the dereferences below if no line has an all-zero funding source;
    // commitments 2 and 3 should both match.
    ASSERT_NE(firstWithoutSource, lines.end());
    // Offset 13 is where the 10-character commitment number starts, after sub-function (3), year
    // (4) and unit (6). It is trimmed so that only the number goes into the expected message,
    // whatever padding text added.
    const QString number = QString::fromLatin1(firstWithoutSource->mid(13, 10)).trimmed();
    // Exactly one entry, although two commitments lack a source, so the generator reports the
    // condition once. ASSERT rather than EXPECT keeps log[0] from being read on an empty log.
    ASSERT_EQ(out.log.size(), 1u);
    EXPECT_EQ(out.log[0].status, QStringLiteral("ERRO"));
    EXPECT_EQ(out.log[0].arquivo, QStringLiteral("EMPENHO.REM"));
    EXPECT_EQ(out.log[0].descricao, QStringLiteral("NÚMERO DA FONTE DE RECURSO NÃO PODE SER VAZIO"));
    EXPECT_EQ(out.log[0].resolver, QStringLiteral("MÓDULO CONTAS - EMPENHO - (EMPENHO N° ") + number + ")");
    // registro is the 1-based position of that record in the generated file. For example, if the
    // first line without a source is the second line written, registro must be 2.
    EXPECT_EQ(out.log[0].registro, int(firstWithoutSource - lines.begin()) + 1);
    // The missing source is logged as ERRO yet counted as ignored, and the file is still written
    // with zeros in field 9.
    EXPECT_EQ(out.erroIgnorado, 1);
}

// Only annulments 12 to 14 are expected. Annulments 15 to 18 and 20 check that February, kind OR,
// extra-budgetary lines, entity 2 and 2014 are left out.
TEST(CommitmentLayoutsTest, AnnulmentsArePositiveAndNameTheAnnulledCommitment)
{
    // Same harness, fixture, entity and month as the commitment test, with the ESTORNOEMPENHO
    // layout instead.
    const GenerationOutcome out = sharedHarness(kCommitmentFixture).generate({"ESTORNOEMPENHO"}, "1", "03");

    // Takes every field as a QString, so one case can pass a leftJustified reason and another an
    // empty one.
    const auto estorno = [](const QString& unidade, const QString& empenho, const QString& numero,
                            const QString& data, const QString& valor, const QString& motivo,
                            const QString& liquidada) {
        // The widths are 5+4+6+10+6+8+16+120+1, matching kEstornoLength.
        return record(QStringLiteral("00000")  // 1 always 00000
                      + "2015"                 // 2 year of the annulment
                      + unidade                // 3 power, body, unit
                      + text(empenho, 10)      // 4 annulled commitment
                      + numero                 // 5 annulment key, N 6
                      + data                   // 6 annulment date
                      + valor                  // 7 amount made positive
                      + text(motivo, 120)      // 8 reason
                      + liquidada);            // 9 liquidated
    };
    // The annulment key is the annulment's PKEMP zero-filled to six digits, so 12 gives 000012.
    // The amounts are the fixture's negative VADEM values written without sign: -150.00 gives
    // 0000000000150.00.
    const QList<QByteArray> expected = {
        estorno("020101", "00010", "000012", "20150320", "0000000000150.00", "Anulação parcial", "S"),
        // A liquidation of zero does not count.
        estorno("020102", "00020", "000013", "20150321", "0000000000020.00",
                QStringLiteral("Cancelamento").leftJustified(120, u'-'), "N"),
        // The annulled commitment is missing: the annulment's own number.
        estorno("020101", "00140", "000014", "20150322", "0000000000005.00", "", "N"),
    };
    // Read and checked like the commitment lines: sorted content first, then each line's length.
    const QList<QByteArray> lines = out.records("estornoempenho.rem");
    EXPECT_EQ(sorted(lines), sorted(expected));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), kEstornoLength);
    EXPECT_TRUE(out.log.empty());
}

}  // namespace
}  // namespace korva

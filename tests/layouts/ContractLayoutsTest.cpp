#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using test::blanks;
using test::firstRecordWith;
using test::GenerationOutcome;
using test::messageFor;
using test::record;
using test::sharedHarness;
using test::sorted;
using test::text;
using test::zeros;

const QString kResolver = QStringLiteral("MÓDULO CONTAS - MENU CADASTROS AUXILIARES > CONTRATOS - (CONTRATO N.º ");
const QString kAmendmentText =
    QStringLiteral("Reducao do quantitativo de borrachas, nos termos do art. 65, paragrafo 1, da Lei 8666");

// March 2015 of entity 1: contracts 0012 (two amendments in the month, one in April), 0013 (no
// value, objective nor publication) and 0014 (objective of a tab and blanks); 0015 was signed in
// February and amended in March. Left out: everything of entity 2, and of March 2014 the
// contract 0016 with its amendment, commitment 00050 of contract 0012 and tender 0006/2014 with
// its publication.
const QString kContractFixture = QStringLiteral(R"(
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'PAPELARIA SÃO JOSÉ LTDA', '07.921.436/0001-62', '01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (2, 'MARIA DAS GRAÇAS MONTEIRO', '412.735.860-26', '02');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (3, 'SERVIDORES MUNICIPAIS', NULL, '03');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (4, 'ASSOCIAÇÃO DE MORADORES', '05.182.639/0001-59', NULL);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, DTASSI, VIGENF, DTPUBL, OBJETI, NPROLI)
  VALUES ('0012/2015', 1, 1, 40700.00, '2015-03-10', '2015-12-31', '2015-03-12', 'Fornecimento de material escolar', '0001/2015');
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, DTASSI, VIGENF, DTPUBL, OBJETI, NPROLI)
  VALUES ('0013/2015', 1, 2, NULL, '2015-03-11', '2015-06-30', NULL, NULL, NULL);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, DTASSI, VIGENF, DTPUBL, OBJETI, NPROLI)
  VALUES ('0014/2015', 1, 3, 1200.50, '2015-03-31', '2015-04-30', '2015-03-31', ASCII_CHAR(9) || '  ', 'DL-2/2015');
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, DTASSI, VIGENF, DTPUBL, OBJETI, NPROLI)
  VALUES ('0015/2015', 1, 4, 9000.00, '2015-02-10', '2015-12-31', '2015-02-11', 'Apoio a eventos comunitarios', NULL);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, DTASSI, VIGENF, DTPUBL, OBJETI, NPROLI)
  VALUES ('0016/2014', 1, 1, 500.00, '2014-03-10', '2014-12-31', '2014-03-11', 'Contrato do ano anterior', NULL);
INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, DTASSI, VIGENF, DTPUBL, OBJETI, NPROLI)
  VALUES ('0101/2015', 2, 1, 100.00, '2015-03-10', NULL, NULL, NULL, NULL);
INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, VALOR, DTLAN, DATAENCERRAMENTO, DESCRICAO)
  VALUES (1, '0012/2015', 'TA 01/0012-2015', -1500.00, '2015-03-20', '2015-12-31', 'Reducao do quantitativo de borrachas, nos termos do art. 65, paragrafo 1, da Lei 8666');
INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, VALOR, DTLAN, DATAENCERRAMENTO, DESCRICAO)
  VALUES (2, '0012/2015', 'TA 02/0012-2015', NULL, '2015-03-25', NULL, 'Prorrogacao de prazo');
INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, VALOR, DTLAN, DATAENCERRAMENTO, DESCRICAO)
  VALUES (3, '0015/2015', 'TA 01/0015-2015', 500.00, '2015-03-02', '2016-02-10', 'Acrescimo de quantitativo');
INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, VALOR, DTLAN, DATAENCERRAMENTO, DESCRICAO)
  VALUES (4, '0012/2015', 'TA 03/0012-2015', 0.00, '2015-04-01', '2015-12-31', 'Aditivo de abril');
INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, VALOR, DTLAN, DATAENCERRAMENTO, DESCRICAO)
  VALUES (5, '0101/2015', 'TA 01/0101-2015', 10.00, '2015-03-05', NULL, NULL);
INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, VALOR, DTLAN, DATAENCERRAMENTO, DESCRICAO)
  VALUES (6, '0016/2014', 'TA 01/0016-2014', 100.00, '2014-03-20', '2014-12-31', 'Aditivo de 2014');

INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA)
  VALUES (1, 1, '02', '01', '01', '020101', '12', '361', '0002', '2010', '3', '3', '90', '30', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA)
  VALUES (2, 1, '02', '02', '01', '020201', '12', '361', '0002', '2010', '3', '3', '90', '30', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA)
  VALUES (3, 1, '02', '01', '01', '020101', '12', '361', '0002', '2010', '3', '3', '90', '30', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA)
  VALUES (4, 2, '01', '01', '01', '010101', '01', '031', '0001', '2001', '3', '3', '90', '30', 'N');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (1, '00042', 1, '2015-03-05', 'OR', 100.00, '3', '3', '90', '30', 2, '0013/2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (2, '00042', 1, '2015-03-20', 'OR', 50.00, '3', '3', '90', '30', 2, '0013/2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (3, '00043', 2, '2015-03-06', 'OR', 200.00, '3', '3', '90', '30', 1, '0012/2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (4, '00044', 1, '2015-03-07', 'OR', 0.00, '3', '3', '90', '30', 1, '0012/2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (5, '00045', 3, '2015-03-08', 'OR', 10.00, '3', '3', '90', '30', 1, '0012/2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (6, '00046', 1, '2015-03-09', 'OR', 10.00, '3', '3', '90', '30', 1, '9999/2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (7, '00047', 1, '2015-02-09', 'OR', 10.00, '3', '3', '90', '30', 1, '0012/2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (8, '00048', 4, '2015-03-09', 'OR', 10.00, '3', '3', '90', '30', 1, '0101/2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (9, '00049', 1, '2015-03-10', 'OR', 10.00, '3', '3', '90', '30', 1, '0012/2015');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONTRATO)
  VALUES (10, '00050', 1, '2014-03-10', 'OR', 10.00, '3', '3', '90', '30', 1, '0012/2015');

INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC) VALUES (1, 1, '0005/2015', 'TP-001/2015', '2015-03-04', 1, 'TOM3');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC) VALUES (2, 1, '0004/2015', 'CV-004/2015', '2015-02-20', 1, 'CCO2');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC) VALUES (3, 2, '0001/2015-CM', 'CV-001/2015', '2015-03-10', 1, 'CCO2');
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC) VALUES (4, 1, '0006/2014', 'TP-006/2014', '2014-03-04', 1, 'TOM3');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (1, 1, 1288, '2015-03-05', 'DIÁRIO OFICIAL DOS MUNICÍPIOS DO ESTADO DO AMAZONAS – EDIÇÃO EXTRA');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (2, 1, 2231, '2015-03-05', 'JORNAL DO RIO NEGRO');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (3, 1, 2232, '2015-03-05', 'JORNAL DO RIO NEGRO');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (4, 2, 1250, '2015-02-21', 'JORNAL DO RIO NEGRO');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (5, 3, 1290, '2015-03-11', 'JORNAL DO RIO NEGRO');
INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL) VALUES (6, 4, 1100, '2014-03-05', 'JORNAL DO RIO NEGRO');
)");

struct Contract {
    QString codigo;      // contract code or amendment term
    QString valor;       // V 16
    QString assinatura;  // D
    QString objetivo;
    QString nproli;
    QString tipoFornec;
    QString doc;         // N 14
    QString nome;
    QString vigencia;    // D
    QString diario;      // N 6
    QString publicacao;  // D
    QString tipo;        // 01 contract, 02 amendment
    QString superior;
    QString aditivo;     // one character
};

QByteArray contractRecord(const Contract& c)
{
    QString unusedGroups;
    for (int group = 0; group < 7; ++group)
        unusedGroups += blanks(60) + zeros(8) + zeros(8);
    return record(text(c.codigo, 16)          // 1 code
                  + c.valor                   // 2 value
                  + c.assinatura              // 3 signing or entry date
                  + text(c.objetivo, 300)     // 4 objective
                  + text(c.nproli, 18)        // 5 tender process
                  + "001"                     // 6 currency
                  + c.tipoFornec              // 7 supplier type
                  + c.doc                     // 8 supplier's tax number
                  + text(c.nome, 50)          // 9 supplier's name
                  + c.vigencia                // 10 end date
                  + c.diario                  // 11 first four characters of the contract
                  + c.publicacao              // 12 publication date
                  + "N"                       // 13 always N
                  + unusedGroups              // 14 to 34
                  + c.tipo                    // 35 contract or amendment
                  + text(c.superior, 16)      // 36 amended contract
                  + c.aditivo                 // 37 amendment's sign
                  + zeros(14)                 // 38 always zeros
                  + "201503");                // 39 year and month of reference
}

TEST(ContractLayoutsTest, ContractsAndAmendmentsOfTheMonth)
{
    const GenerationOutcome out = sharedHarness(kContractFixture).generate({"CONTRATO"}, "1", "03");

    const Contract escolar{"0012/2015", "0000000040700.00", "20150310", "Fornecimento de material escolar",
                           "0001/2015", "2", "07921436000162", "PAPELARIA SAO JOSE LTDA", "20151231",
                           "000012", "20150312", "01", "", " "};
    Contract reducao = escolar;
    reducao.codigo = "TA 01/0012-2015";
    reducao.valor = "0000000001500.00";  // the magnitude of -1500.00
    reducao.assinatura = "20150320";
    reducao.objetivo = kAmendmentText.left(60);
    reducao.tipo = "02";
    reducao.superior = "0012/2015";
    reducao.aditivo = "2";
    Contract prorrogacao = reducao;
    prorrogacao.codigo = "TA 02/0012-2015";
    prorrogacao.valor = "0000000000000.00";  // no value
    prorrogacao.assinatura = "20150325";
    prorrogacao.objetivo = "Prorrogacao de prazo";
    prorrogacao.vigencia = "00000000";
    prorrogacao.aditivo = "3";
    const Contract semObjetivo{"0013/2015", "0000000000000.00", "20150311", "", "", "1", "00041273586026",
                               "MARIA DAS GRACAS MONTEIRO", "20150630", "000013", "00000000", "01", "", " "};
    // A control character counts as empty for the check but is written as it is.
    const Contract objetivoEmBranco{"0014/2015", "0000000001200.50", "20150331", "\t  ", "DL-2/2015", "3",
                                    "00000000000000", "SERVIDORES MUNICIPAIS", "20150430", "000014",
                                    "20150331", "01", "", " "};
    const Contract acrescimo{"TA 01/0015-2015", "0000000000500.00", "20150302", "Acrescimo de quantitativo", "",
                             "3", "05182639000159", "ASSOCIACAO DE MORADORES", "20160210", "000015", "20150211",
                             "02", "0015/2015", "1"};

    const QList<QByteArray> lines = out.records("contrato.rem");
    EXPECT_EQ(sorted(lines), sorted({contractRecord(escolar), contractRecord(reducao), contractRecord(prorrogacao),
                                     contractRecord(semObjetivo), contractRecord(objetivoEmBranco),
                                     contractRecord(acrescimo)}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 1020);
}

TEST(ContractLayoutsTest, MissingObjectiveAndClosingDateAreLoggedOncePerDescription)
{
    const GenerationOutcome out = sharedHarness(kContractFixture).generate({"CONTRATO"}, "1", "03");
    const QList<QByteArray> lines = out.records("contrato.rem");

    // 0013 and 0014 both lack their objective: whichever comes first is logged, the other is a duplicate.
    const int at0013 = firstRecordWith(lines, 0, "0013/2015");
    const int at0014 = firstRecordWith(lines, 0, "0014/2015");
    ASSERT_GT(at0013, 0);
    ASSERT_GT(at0014, 0);
    const bool first0013 = at0013 < at0014;

    ASSERT_EQ(out.log.size(), 2u);
    const auto* objective = messageFor(out.log, QStringLiteral("OBJETIVO DO CONTRATO NÃO PODE SER VAZIO"));
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->resolver, kResolver + (first0013 ? "0013/2015" : "0014/2015") + ")");
    EXPECT_EQ(objective->registro, std::min(at0013, at0014));
    const auto* closing = messageFor(out.log, QStringLiteral("DATA DO ENCERRAMENTO DO CONTRATO NÃO PODE SER VAZIO"));
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->resolver, kResolver + "TA 02/0012-2015)");
    EXPECT_EQ(closing->registro, firstRecordWith(lines, 0, "TA 02/0012-2015"));
    for (const auto& message : out.log) {
        EXPECT_EQ(message.status, QStringLiteral("ERRO"));
        EXPECT_EQ(message.tipoArquivo, QStringLiteral("ATOS JURÍDICOS"));
        EXPECT_EQ(message.arquivo, QStringLiteral("CONTRATO.REM"));
    }
    EXPECT_EQ(out.erroIgnorado, 1);
}

TEST(ContractLayoutsTest, CommitmentsNameTheirContractOncePerUnitAndNumber)
{
    const GenerationOutcome out = sharedHarness(kContractFixture).generate({"CONTRATOEMPENHO"}, "1", "03");

    const auto link = [](const QString& contrato, const QString& empenho, const QString& unidade) {
        return record(text(contrato, 16)  // 1 contract code
                      + text(empenho, 10) // 2 commitment number
                      + "2015"            // 3 commitment year
                      + text(unidade, 6)); // 4 budget unit, as text
    };
    // Ordered by contract, then unit. Left out: VADEM zero, an extra-budgetary line, an unknown
    // contract, February, March 2014 and entity 2; the two entries of 00042 give one record.
    const QList<QByteArray> expected{link("0012/2015", "00049", "020101"), link("0012/2015", "00043", "020201"),
                                     link("0013/2015", "00042", "020101")};
    const QList<QByteArray> lines = out.records("contratoempenho.rem");
    EXPECT_EQ(lines, expected);
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 36);
    EXPECT_TRUE(out.log.empty());
}

TEST(ContractLayoutsTest, PublicationsOfTheMonthsTendersOnceEachWithTheirNameCut)
{
    const GenerationOutcome out = sharedHarness(kContractFixture).generate({"PUBLICACAO"}, "1", "03");

    const auto publication = [](const QString& nome) {
        return record(text("0005/2015", 18)  // 1 tender process number
                      + "20150305"           // 2 publication date
                      + text(nome, 50));     // 3 publication name
    };
    const QList<QByteArray> lines = out.records("publicacao.rem");
    EXPECT_EQ(sorted(lines), sorted({publication("DIARIO OFICIAL DOS MUNICIPIOS DO ESTADO DO AMAZONA"),
                                     publication("JORNAL DO RIO NEGRO")}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 76);
    EXPECT_TRUE(out.log.empty());
}

}  // namespace
}  // namespace korva

#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using test::blanks;
using test::GenerationHarness;
using test::GenerationOutcome;
using test::record;
using test::sharedHarness;
using test::sorted;
using test::text;
using test::zeros;

// Voluntary transfers (TIPO '2') of entity 1: 001/2015 dated March 2015 with one amendment in March,
// bank account and three partner certificates; 002/2015 dated January with four amendments in March
// (one of each transfer type) and one in February, a partner with two activities and no certificate;
// 003/2015 dated March without account, activity or counterpart. Left out: a transfer received
// (TIPO '1') dated and amended in March, 004/2015 of February, 001/2015-CM of entity 2, and
// 007/2014 of March 2014 with its amendment, commitment and a partner of its own.
const QString kTransferFixture = QStringLiteral(R"(
UPDATE TABEMPRESA SET NOME_AUTORID = 'JOSÉ RIBAMAR DA SILVA PINHEIRO', CPF_AUTORID = '63028451905' WHERE EMPRESA = 1;
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (1, 'PREFEITURA MUNICIPAL', '04.712.563/0001-63', '01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (9, 'APAE - ASSOCIAÇÃO DE PAIS E AMIGOS DOS EXCEPCIONAIS', '03.019.847/0001-06', '01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (10, 'ASSOCIAÇÃO DOS PRODUTORES RURAIS SÃO JOÃO', '05.182.639/0001-59', '01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (11, 'INSTITUTO RIO NEGRO', '11.298.475/0001-22', '01');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (12, 'CASA DO MENOR', '08.417.256/0001-30', '01');
INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO, TABELA_CNAE) VALUES ('8800-6/00', 'Assistência social sem alojamento', 'S');
INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO, TABELA_CNAE) VALUES ('1063-5/00', 'Fabricação de farinha de mandioca', 'S');
INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO, TABELA_CNAE) VALUES ('9430-8/00', 'Associações de defesa de direitos sociais', 'N');
INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV) VALUES (9, '8800-6/00');
INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV) VALUES (10, '1063-5/00');
INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV) VALUES (10, '9430-8/00');
INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV) VALUES (12, '8800-6/00');
INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (1, 9, 1, 'CND RFB/PGFN Nº 5D3B.0A19.E4C2.7F66', '2014-12-29', '2015-06-27');
INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (2, 9, 4, 'CND Estadual 2015000123', '2015-01-08', '2015-04-08');
INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (3, 9, 2, 'CRF FGTS 2015010812345678', '2015-01-05', NULL);
INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (4, 11, 5, 'CND Municipal 77/2015', '2015-03-01', '2015-05-30');
INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (5, 12, 1, 'CND RFB/PGFN Nº 1A2B.3C4D.5E6F.7A8B', '2014-03-01', '2014-08-28');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, NOME) VALUES ('9120-1', 1, '001', '3563', 'CONVÊNIO APAE');

INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, DTPUB, ESPECIF, CODIF, CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA, LEGISLACAOTIPO)
  VALUES (1, 1, '001/2015', 2015, '2', '2015-03-05', '2015-12-31', '2015-03-06', '   Apoio financeiro à APAE', 9, 1, '9120-1', 120000.00, 12000.50, '1');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, DTPUB, ESPECIF, CODIF, CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA, LEGISLACAOTIPO)
  VALUES (2, 1, '002/2015', 2015, '2', '2015-01-15', '2015-09-30', '2015-01-16', 'Apoio à mecanização agrícola', 10, 1, NULL, 25000.00, 2500.00, '5');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, DTPUB, ESPECIF, CODIF, CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA, LEGISLACAOTIPO)
  VALUES (3, 1, '003/2015', 2015, '2', '2015-03-20', NULL, NULL, 'Oficinas de leitura', 11, 1, NULL, 8000.00, NULL, NULL);
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, DTPUB, ESPECIF, CODIF, CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA, LEGISLACAOTIPO)
  VALUES (4, 1, '0345/2014', 2014, '1', '2015-03-10', '2015-12-09', '2015-03-12', 'Transporte escolar', 11, 1, NULL, 210000.00, 0, '2');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, DTPUB, ESPECIF, CODIF, CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA, LEGISLACAOTIPO)
  VALUES (5, 2, '001/2015-CM', 2015, '2', '2015-03-10', NULL, NULL, 'Apoio da câmara', 11, 1, NULL, 1000.00, 0, '6');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, DTPUB, ESPECIF, CODIF, CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA, LEGISLACAOTIPO)
  VALUES (6, 1, '004/2015', 2015, '2', '2015-02-10', NULL, NULL, 'Convênio de fevereiro', 11, 1, NULL, 1000.00, 0, '3');
INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, DTPUB, ESPECIF, CODIF, CODIF_CONC, CONTA, VALOR, VALORCONTRAPARTIDA, LEGISLACAOTIPO)
  VALUES (7, 1, '007/2014', 2014, '2', '2014-03-10', '2014-12-31', '2014-03-11', 'Convênio de 2014', 12, 1, NULL, 5000.00, 0, '1');
INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
  VALUES (1, 1, '1º TA 001/2015', '2015-03-12', NULL, '2015-03-13', 500.00, 'Acréscimo para ampliação do atendimento');
INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
  VALUES (2, 2, '1º TA 002/2015', '2015-03-15', '2015-10-31', '2015-03-16', 0.00, 'Prorrogação de prazo');
INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
  VALUES (3, 2, '2º TA 002/2015', '2015-03-16', '2015-11-30', NULL, 500.00, 'Acréscimo com prorrogação');
INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
  VALUES (4, 2, '3º TA 002/2015', '2015-03-17', NULL, NULL, 0.00, NULL);
INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
  VALUES (5, 2, '4º TA 002/2015', '2015-03-18', NULL, NULL, NULL, NULL);
INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
  VALUES (6, 2, 'TA FEV 002/2015', '2015-02-15', NULL, NULL, 100.00, 'Aditivo de fevereiro');
INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
  VALUES (7, 4, '1º TA 0345/2014', '2015-03-20', NULL, NULL, 100.00, 'Aditivo recebido');
INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
  VALUES (8, 5, '1º TA 001/2015-CM', '2015-03-21', NULL, NULL, 100.00, 'Aditivo da câmara');
INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
  VALUES (9, 7, '1º TA 007/2014', '2014-03-25', NULL, '2014-03-26', 100.00, 'Aditivo de 2014');

INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO)
  VALUES (1, 1, '02', '06', '01', '020601', '08', '244', '0010', '2040', '3', '3', '50', '43');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO)
  VALUES (2, 2, '01', '01', '01', '010101', '01', '031', '0001', '2001', '3', '3', '50', '43');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONVENIO)
  VALUES (1, '00045', 1, '2015-03-10', 'OR', 30000.00, '3', '3', '50', '43', 9, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONVENIO)
  VALUES (2, '00046', 1, '2015-03-11', 'OR', 5000.00, '3', '3', '50', '43', 10, 2);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONVENIO)
  VALUES (3, '00047', 1, '2015-02-10', 'OR', 30000.00, '3', '3', '50', '43', 9, 1);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONVENIO)
  VALUES (4, '00048', 1, '2015-03-12', 'OR', 100.00, '3', '3', '50', '43', 11, 4);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONVENIO)
  VALUES (5, '00049', 2, '2015-03-12', 'OR', 100.00, '3', '3', '50', '43', 11, 5);
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CODIF, CONVENIO)
  VALUES (6, '00050', 1, '2014-03-12', 'OR', 100.00, '3', '3', '50', '43', 12, 7);
)");

GenerationOutcome generateTransfers(const QString& file)
{
    return sharedHarness(kTransferFixture).generate({file}, "1", "03");
}

struct Transfer {
    QString cnpj;       // N 14
    QString convenio;
    QString tipo;       // N 3
    QString superior;
    QString data;       // D
    QString vencimento; // D
    QString publicacao; // D
    QString especif;
    QString banco;      // N 4
    QString agencia;    // N 6
    QString conta;
    QString valor;      // V 18
    QString contrapartida;
};

QByteArray transferRecord(const Transfer& t)
{
    return record(t.cnpj                                         // 1 partner's tax number
                  + text(t.convenio, 20)                         // 2 agreement or amendment
                  + t.tipo                                       // 3 transfer type
                  + text(t.superior, 20)                         // 4 amended agreement
                  + "2015"                                       // 5 agreement's year
                  + t.data                                       // 6 date
                  + t.data                                       // 7 the same date
                  + t.vencimento                                 // 8 end or closing date
                  + t.publicacao                                 // 9 publication date
                  + "000"                                        // 10 always zeros
                  + text(t.especif, 300)                         // 11 object, trimmed
                  + t.banco                                      // 12 bank
                  + t.agencia                                    // 13 agency
                  + text(t.conta, 10)                            // 14 account
                  + t.valor                                      // 15 value
                  + "4"                                          // 16 always 4
                  + blanks(300)                                  // 17 blank
                  + text(t.contrapartida, 18)                    // 18 counterpart as the column reads
                  + text(t.contrapartida, 18)                    // 19 the same once more
                  + blanks(50 + 60 + 11 + 50 + 50 + 60 + 11 + 50) // 20 to 27 blank
                  + text("JOSE RIBAMAR DA SILVA PINHEIRO", 50)   // 28 entity's authority
                  + "63028451905"                                // 29 authority's CPF
                  + blanks(50)                                   // 30 blank
                  + blanks(11)                                   // 31 blank
                  + "201503");                                   // 32 year and month of reference
}

TEST(TransferLayoutsTest, AgreementsAndAmendmentsOfTheMonth)
{
    const GenerationOutcome out = generateTransfers("TRANSFERENCIAVOLUNTARIA");

    const Transfer apae{"03019847000106", "001/2015", "003", "", "20150305", "20151231", "20150306",
                        "Apoio financeiro a APAE", "0001", "003563", "9120-1", "000000000120000.00", "12000,5"};
    const Transfer apaeAmendment{"03019847000106", "1º TA 001/2015", "009", "001/2015", "20150312", "00000000",
                                 "20150313", "Acrescimo para ampliacao do atendimento", "0001", "003563", "9120-1",
                                 "000000000000500.00", "0"};
    const Transfer leitura{"11298475000122", "003/2015", "003", "", "20150320", "00000000", "00000000",
                           "Oficinas de leitura", "0000", "000000", "", "000000000008000.00", ""};
    const auto produtores = [](const QString& termo, const QString& tipo, const QString& data,
                               const QString& encerramento, const QString& publicacao, const QString& descricao,
                               const QString& valor) {
        return Transfer{"05182639000159", termo, tipo, "002/2015", data, encerramento, publicacao, descricao,
                        "0000", "000000", "", valor, "0"};
    };
    const QList<QByteArray> lines = out.records("transferenciavoluntaria.rem");
    EXPECT_EQ(sorted(lines),
              sorted({transferRecord(apae), transferRecord(apaeAmendment), transferRecord(leitura),
                      // Closing date with value zero.
                      transferRecord(produtores("1º TA 002/2015", "010", "20150315", "20151031", "20150316",
                                                "Prorrogacao de prazo", "000000000000000.00")),
                      // Closing date with a value.
                      transferRecord(produtores("2º TA 002/2015", "011", "20150316", "20151130", "00000000",
                                                "Acrescimo com prorrogacao", "000000000000500.00")),
                      // Neither closing date nor value.
                      transferRecord(produtores("3º TA 002/2015", "011", "20150317", "00000000", "00000000", "",
                                                "000000000000000.00")),
                      // No closing date, value absent.
                      transferRecord(produtores("4º TA 002/2015", "011", "20150318", "00000000", "00000000", "",
                                                "000000000000000.00"))}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 1241);
    EXPECT_TRUE(out.log.empty());
}

TEST(TransferLayoutsTest, PartnersOfAgreementsDatedOrAmendedInTheMonthOncePerActivity)
{
    const GenerationOutcome out = generateTransfers("CONVENENTETV");

    const auto partner = [](const QString& cnpj, const QString& nome, const QString& cnae, const QString& esfera) {
        return record(cnpj             // 1 partner's tax number
                      + text(nome, 50) // 2 name
                      + text(nome, 50) // 3 the name once more
                      + "00000000"     // 4 always empty
                      + cnae           // 5 economic activity
                      + esfera);       // 6 sphere
    };
    const QList<QByteArray> lines = out.records("convenentetv.rem");
    EXPECT_EQ(sorted(lines),
              sorted({partner("03019847000106", "APAE - ASSOCIAÇÃO DE PAIS E AMIGOS DOS EXCEPCIONAIS", "8800600", "1"),
                      partner("05182639000159", "ASSOCIAÇÃO DOS PRODUTORES RURAIS SÃO JOÃO", "1063500", "2"),
                      partner("05182639000159", "ASSOCIAÇÃO DOS PRODUTORES RURAIS SÃO JOÃO", "9430800", "2"),
                      partner("11298475000122", "INSTITUTO RIO NEGRO", "0000000", "5")}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 130);
}

TEST(TransferLayoutsTest, CertificatesOfThePartnerForEachAgreementAndAmendment)
{
    const GenerationOutcome out = generateTransfers("CERTIDAOTV");

    const auto certificate = [](const QString& cnpj, const QString& tipo, const QString& convenio,
                                const QString& tipoCertidao, const QString& numero, const QString& emissao,
                                const QString& fim) {
        return record(cnpj                  // 1 partner's tax number
                      + tipo                // 2 transfer type
                      + text(convenio, 20)  // 3 agreement or amendment
                      + "2015"              // 4 agreement's year
                      + tipoCertidao        // 5 certificate type, N 3
                      + text(numero, 30)    // 6 certificate number
                      + emissao             // 7 issue date
                      + fim);               // 8 end date
    };
    QList<QByteArray> expected;
    for (const auto& [convenio, tipo] : {std::pair{"001/2015", "003"}, std::pair{"1º TA 001/2015", "009"}}) {
        const QString termo = QString::fromUtf8(convenio);
        expected << certificate("03019847000106", tipo, termo, "001", "CND RFB/PGFN Nº 5D3B.0A19.E4C2.7F66",
                                "20141229", "20150627")
                 << certificate("03019847000106", tipo, termo, "004", "CND Estadual 2015000123", "20150108",
                                "20150408")
                 << certificate("03019847000106", tipo, termo, "002", "CRF FGTS 2015010812345678", "20150105",
                                "00000000");
    }
    expected << certificate("11298475000122", "003", "003/2015", "005", "CND Municipal 77/2015", "20150301",
                            "20150530");
    // A partner without certificate: one record per amendment with the certificate fields empty.
    for (const auto& [termo, tipo] : {std::pair{"1º TA 002/2015", "010"}, std::pair{"2º TA 002/2015", "011"},
                                      std::pair{"3º TA 002/2015", "011"}, std::pair{"4º TA 002/2015", "011"}})
        expected << certificate("05182639000159", tipo, QString::fromUtf8(termo), "000", "", "00000000", "00000000");

    const QList<QByteArray> lines = out.records("certidaotv.rem");
    EXPECT_EQ(sorted(lines), sorted(expected));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 90);
}

TEST(TransferLayoutsTest, CommitmentsOfTheMonthChargedToTheEntitysTransfers)
{
    const GenerationOutcome out = generateTransfers("TRANSFERENCIAVOLUNTARIAEMPENHO");

    const auto commitment = [](const QString& convenio, const QString& empenho) {
        return record(text(convenio, 20)  // 1 agreement
                      + text(empenho, 10) // 2 commitment number
                      + "2015"            // 3 commitment year
                      + "020601"          // 4 budget unit
                      + "1"               // 5 always 1
                      + "003"             // 6 always 003
                      + "2015"            // 7 agreement's year
                      + zeros(14));       // 8 always zeros
    };
    // 002/2015 was dated in January: the commitment's month decides.
    const QList<QByteArray> lines = out.records("transferenciavoluntariaempenho.rem");
    EXPECT_EQ(sorted(lines), sorted({commitment("001/2015", "00045"), commitment("002/2015", "00046")}));
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), 62);
}

TEST(TransferLayoutsTest, SphereFollowsTheLegislationType)
{
    const struct {
        const char* legislacao;  // nullptr: NULL
        const char* esfera;
    } cases[] = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "1"}, {"5", "2"}, {"6", "3"}, {"7", "5"}, {nullptr, "5"}};

    // Agreement N has the partner N + 10, whose tax number is its code.
    QString fixture = QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'PREFEITURA');\n");
    int convenio = 0;
    for (const auto& c : cases) {
        ++convenio;
        const QString legislacao =
            c.legislacao ? QStringLiteral("'%1'").arg(QLatin1String(c.legislacao)) : QStringLiteral("NULL");
        fixture += QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (%2, 'PARCEIRO %2', '%2');\n"
                                  "INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, CODIF, CODIF_CONC, "
                                  "LEGISLACAOTIPO) VALUES (%1, 1, 'C%1', 2015, '2', '2015-03-02', %2, 1, %3);\n")
                       .arg(convenio)
                       .arg(convenio + 10)
                       .arg(legislacao);
    }
    const GenerationOutcome out = GenerationHarness(fixture).generate({"CONVENENTETV"}, "1", "03");

    const QList<QByteArray> lines = out.records("convenentetv.rem");
    ASSERT_EQ(lines.size(), int(std::size(cases)));
    convenio = 0;
    for (const auto& c : cases) {
        const QString cnpj = QString::number(++convenio + 10).rightJustified(14, u'0');
        SCOPED_TRACE(cnpj.toStdString());
        const int line = test::firstRecordWith(lines, 0, cnpj);
        ASSERT_GT(line, 0);
        EXPECT_EQ(lines[line - 1].right(1), QByteArray(c.esfera));
    }
}

}  // namespace
}  // namespace korva

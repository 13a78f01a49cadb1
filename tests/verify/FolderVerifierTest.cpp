// The check of a folder of REM files against hand-made good and broken folders, one per finding
// (tests/data/verify), with the real layout catalog.

#include "verify/FolderVerifier.h"
#include "layouts/AllLayouts.h"
#include "FindingsText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva;
using verify::FindingSeverity;

namespace {

constexpr FindingSeverity E = FindingSeverity::Erro;
constexpr FindingSeverity W = FindingSeverity::Advertencia;

struct Expected {
    FindingSeverity severity;
    const char* arquivo;
    int linha;
    int campo;
    const char* phrase;  // part of the message
};

struct Case {
    const char* folder;
    int month;            // 0: not given
    const char* earlier;  // folder of an earlier month, or nullptr
    std::vector<Expected> findings;
};

QString dataFolder(const QString& name) { return QDir(qEnvironmentVariable("KORVA_TEST_DATA")).filePath("verify/" + name); }

using test::describe;

verify::VerificationReport verify(const QString& folder, int month = 0, const QStringList& earlier = {})
{
    verify::VerificationOptions options;
    options.period.month = month;
    options.earlierFolders = earlier;
    return verify::verifyFolder(folder, layouts::allLayouts(), options);
}

const char* const kEst = "estornoempenho.rem";

const std::vector<Case> kCases = {
    {"limpa", 3, nullptr, {}},
    {"limpa", 0, nullptr, {}},
    {"nome-desconhecido", 0, nullptr, {{E, "empenho (1).rem", 0, 0, "nome de arquivo desconhecido"}}},
    {"quebra-de-linha-solta", 0, nullptr,
     {{E, kEst, 2, 8, "caractere LF (quebra de linha) na posição 64 (campo 8, S)"},
      {E, kEst, 3, 5, "caractere CR (quebra de linha) na posição 30 (campo 5, N)"}}},
    {"sem-crlf-final", 0, nullptr, {{E, kEst, 2, 0, "a última linha não termina com CR LF"}}},
    {"fim-de-linha-lf", 0, nullptr, {{E, kEst, 0, 0, "as linhas terminam com LF em vez de CR LF"}}},
    {"linha-vazia", 0, nullptr, {{E, kEst, 3, 0, "linha vazia"}}},
    {"caractere-de-controle", 0, nullptr,
     {{E, kEst, 1, 8, "2 caractere(s) fora do conjunto imprimível do Windows-1252; o primeiro, o caractere de controle 0x00, na posição 64 (campo 8, S)"},
      {E, kEst, 2, 8, "1 caractere(s) fora do conjunto imprimível do Windows-1252; o primeiro, o caractere de controle 0x81, na posição 69 (campo 8, S)"}}},
    {"utf8", 0, nullptr,
     {{E, kEst, 0, 0, "o arquivo está gravado em UTF-8"}, {E, kEst, 1, 0, "marca BOM do UTF-8"}}},
    {"valor-transbordado", 0, nullptr,
     {{E, kEst, 1, 7, "registro com 180 caracteres em vez de 176: o valor do campo 7 (posição 40) ocupa 4 caractere(s) a mais"},
      {E, kEst, 2, 7, "registro com 177 caracteres em vez de 176: o valor do campo 7 (posição 40) ocupa 1 caractere(s) a mais"}}},
    {"quebra-em-texto", 0, nullptr,
     {{E, kEst, 1, 8, "quebra de linha (CR LF) na posição 64 (campo 8, S): o valor leva o registro para a linha 2"}}},
    {"comprimento", 0, nullptr,
     {{E, kEst, 1, 0, "registro com 170 caracteres em vez de 176 (6 a menos)"},
      {E, kEst, 2, 0, "registro com 179 caracteres em vez de 176 (3 a mais)"}}},
    {"tipo-numerico", 0, nullptr,
     {{E, kEst, 1, 2, "campo 2 (posição 6): campo numérico (N) com \"2O15\": o caractere \"O\" não é algarismo"},
      {E, kEst, 2, 5, "campo 5 (posição 26): campo numérico (N) com \"012,5\": o caractere \",\" não é algarismo"}}},
    {"data-impossivel", 0, nullptr,
     {{E, kEst, 1, 6, "campo 6 (posição 32): data impossível \"20150230\""},
      {E, kEst, 2, 6, "data (D) \"2015031A\" fora do formato AAAAMMDD"}}},
    {"valor-mal-formado", 0, nullptr,
     {{E, kEst, 1, 7, "valor (V) mal formado \"0000000000150,00\""}, {E, kEst, 2, 7, "valor (V) mal formado \"150.00\""}}},
    {"texto-nao-dobrado", 0, nullptr,
     {{E, "contrato.rem", 1, 4, "texto (C) com \"ç\", caractere que esta codificação troca por \"c\""}}},
    {"constante", 0, nullptr,
     {{E, "empenho.rem", 1, 11, "campo 11 (posição 47): deveria estar em branco e contém \"XYZ\""},
      {E, kEst, 1, 1, "deveria conter \"00000\" e contém \"00001\""}}},
    {"referencia-do-mes", 3, nullptr,
     {{E, "contrato.rem", 1, 39, "referência 201502 não corresponde ao mês 03"},
      {E, "contrato.rem", 2, 39, "referência \"201513\" não é um ano e mês (AAAAMM)"}}},
    {"referencias-divergentes", 0, nullptr,
     {{W, "licitacao.rem", 1, 9, "referência 201502 difere da referência 201503 dos demais registros da pasta"}}},
    {"referencias-divergentes", 3, nullptr, {{E, "licitacao.rem", 1, 9, "referência 201502 não corresponde ao mês 03"}}},
    {"empenho-ausente/marco", 0, nullptr,
     {{W, "liquidacao.rem", 2, 4, "empenho 555 de 2015, unidade 020101: não consta de EMPENHO.REM desta pasta; pode ser de um mês anterior"},
      {W, "liquidacao.rem", 4, 4, "empenho 300 de 2015, unidade 020101: não consta de EMPENHO.REM desta pasta"}}},
    {"empenho-ausente/marco", 3, "empenho-ausente/fevereiro",
     {{W, "liquidacao.rem", 2, 4, "empenho 555 de 2015, unidade 020101: não consta de EMPENHO.REM desta pasta nem das pastas de meses anteriores"}}},
    {"licitacao-ausente", 0, nullptr,
     {{W, "publicacao.rem", 2, 1, "licitação 2015/0009: não consta de LICITACAO.REM desta pasta"}}},
    {"contrato-ausente", 0, nullptr,
     {{W, "contratoempenho.rem", 3, 1, "contrato 0099/2015: não consta de CONTRATO.REM desta pasta"}}},
    {"sem-empenho-rem", 0, nullptr, {{W, "liquidacao.rem", 0, 0, "EMPENHO.REM não está na pasta"}}},
};

class FolderCases : public ::testing::TestWithParam<Case> {};

TEST_P(FolderCases, ReportsEachFindingWhereItIs)
{
    const Case& c = GetParam();
    const QStringList earlier = c.earlier ? QStringList{dataFolder(c.earlier)} : QStringList{};
    const verify::VerificationReport report = verify(dataFolder(c.folder), c.month, earlier);
    ASSERT_EQ(report.findings.size(), c.findings.size()) << describe(report);
    for (size_t i = 0; i < c.findings.size(); ++i) {
        const verify::VerificationFinding& found = report.findings[i];
        const Expected& expected = c.findings[i];
        EXPECT_EQ(found.severity, expected.severity) << describe(report);
        EXPECT_EQ(found.arquivo, QString::fromUtf8(expected.arquivo)) << describe(report);
        EXPECT_EQ(found.linha, expected.linha) << describe(report);
        EXPECT_EQ(found.campo, expected.campo) << describe(report);
        EXPECT_TRUE(found.mensagem.contains(QString::fromUtf8(expected.phrase))) << describe(report);
    }
    const int status = c.findings.empty() ? 0 : report.count(E) > 0 ? 2 : 1;
    EXPECT_EQ(report.exitStatus(), status);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = std::to_string(info.index) + "_" + info.param.folder;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(HandMadeFolders, FolderCases, ::testing::ValuesIn(kCases), caseName);

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

TEST(FolderVerifier, MissingOrEmptyFolder)
{
    for (const QString& folder : {QStringLiteral("/nonexistent/korva-verify"), QString()}) {
        const verify::VerificationReport missing = verify(folder);
        ASSERT_EQ(missing.findings.size(), 1u);
        EXPECT_EQ(missing.findings[0].severity, E);
        EXPECT_EQ(missing.findings[0].mensagem, QStringLiteral("pasta não encontrada: \"%1\"").arg(folder));
    }

    QTemporaryDir empty;
    const verify::VerificationReport none = verify(empty.path());
    ASSERT_EQ(none.findings.size(), 1u);
    EXPECT_EQ(none.findings[0].severity, W);
    EXPECT_TRUE(none.findings[0].mensagem.startsWith("nenhum arquivo REM")) << describe(none);
}

TEST(FolderVerifier, SameFileUnderTwoLetterCases)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("ESTORNOEMPENHO.REM"), {});
    writeFile(dir.filePath("estornoempenho.rem"), {});
    if (QDir(dir.path()).entryList(QDir::Files).size() < 2)
        GTEST_SKIP() << "this file system does not tell names apart by letter case, so one file holds both names";
    const verify::VerificationReport report = verify(dir.path());
    ASSERT_EQ(report.findings.size(), 1u) << describe(report);
    EXPECT_EQ(report.findings[0].arquivo, "estornoempenho.rem");
    EXPECT_TRUE(report.findings[0].mensagem.startsWith("arquivo repetido")) << describe(report);
}

TEST(FolderVerifier, ListsAtMostTheLimitPerFileAndCountsTheRest)
{
    QTemporaryDir dir;
    const int lines = verify::kMostFindingsPerFile + 50;
    writeFile(dir.filePath("estornoempenho.rem"), QByteArray("curta\r\n").repeated(lines));
    const verify::VerificationReport report = verify(dir.path());
    ASSERT_EQ(report.findings.size(), size_t(verify::kMostFindingsPerFile) + 1);
    const verify::VerificationFinding& last = report.findings.back();
    EXPECT_EQ(last.severity, E);
    EXPECT_EQ(last.mensagem, "mais 50 ocorrência(s) neste arquivo não listadas");
    EXPECT_EQ(report.exitStatus(), 2);
}

}  // namespace

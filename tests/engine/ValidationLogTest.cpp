#include "engine/ValidationLog.h"

#include "engine/DataPacket.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace korva::engine {
namespace {

const QString Execucao = QStringLiteral("EXECUÇÃO ORÇAMENTÁRIA");
const QString Empenho = QStringLiteral("EMPENHO.REM");
const QString Liquidacao = QStringLiteral("LIQUIDACAO.REM");
const QString SemData = QStringLiteral("Empenho sem data de emissão.");
const QString SemCnpj = QStringLiteral("Fornecedor sem CNPJ/CPF.");
const QString Resolver = QStringLiteral("Informe a data no cadastro do empenho.");

const QDateTime FixedNow(QDate(2015, 3, 31), QTime(14, 3, 7, 7));

ValidationLog fixedClockLog()
{
    return ValidationLog([] { return FixedNow; });
}

TEST(ValidationLogTest, RepeatedDescriptionInOneFileIsLoggedOnceWithItsFirstLine)
{
    ValidationLog log = fixedClockLog();
    EXPECT_TRUE(log.Log(Execucao, Empenho, SemData, Resolver, 5, false));
    EXPECT_FALSE(log.Log(Execucao, Empenho, SemData, QStringLiteral("outro texto"), 9, false));

    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].registro, 5);
    EXPECT_EQ(log.messages()[0].resolver, Resolver);
    EXPECT_EQ(log.errosGeral(), 1);
    EXPECT_EQ(log.qtdErros(), 1);
    EXPECT_EQ(log.erroIgnorado(), 1);
    EXPECT_EQ(log.erroIgnoradoText(), QStringLiteral("1 Erro Ignorados Duplicados."));
    EXPECT_EQ(log.contaErrosText(), QStringLiteral("1 Erro Encontrado."));
}

TEST(ValidationLogTest, RepetitionIsJudgedOnStatusGroupFileAndExactDescription)
{
    struct Case {
        const char* what;
        QString tipo, arquivo, descricao;
        bool advertencia;
        bool isNew;
    };
    const std::vector<Case> cases = {
        {"same description, other file", Execucao, Liquidacao, SemData, false, true},
        {"other description, same line", Execucao, Empenho, SemCnpj, false, true},
        {"description differing in case", Execucao, Empenho, SemData.toUpper(), false, true},
        {"description with trailing space", Execucao, Empenho, SemData + u' ', false, true},
        {"same description as a warning", Execucao, Empenho, SemData, true, true},
        {"same file name in another group", QStringLiteral("ORÇAMENTO"), Empenho, SemData, false, true},
        {"same everything", Execucao, Empenho, SemData, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ValidationLog log = fixedClockLog();
        log.Log(Execucao, Empenho, SemData, Resolver, 5, false);
        EXPECT_EQ(log.Log(c.tipo, c.arquivo, c.descricao, Resolver, 5, c.advertencia), c.isNew);
        EXPECT_EQ(log.messages().size(), c.isNew ? 2u : 1u);
        EXPECT_EQ(log.erroIgnorado(), c.isNew ? 0 : 1);
    }
}

TEST(ValidationLogTest, WarningsAreLoggedButNotCountedAsErrors)
{
    ValidationLog log = fixedClockLog();
    EXPECT_TRUE(log.Log(Execucao, Empenho, SemData, Resolver, 1, true));
    EXPECT_EQ(log.tipoErro(), QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(log.messages().at(0).status, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(log.errosGeral(), 0);
    EXPECT_EQ(log.qtdErros(), 0);
    EXPECT_EQ(log.contaErrosText(), QStringLiteral("..."));

    log.Log(Execucao, Empenho, SemCnpj, Resolver, 2, false);
    EXPECT_EQ(log.tipoErro(), QStringLiteral("ERRO"));
    EXPECT_EQ(log.errosGeral(), 1);
}

TEST(ValidationLogTest, CounterLabelsFollowTheCounts)
{
    ValidationLog log = fixedClockLog();
    EXPECT_EQ(log.contaErrosText(), QStringLiteral("..."));
    EXPECT_EQ(log.erroIgnoradoText(), QStringLiteral("..."));
    log.Log(Execucao, Empenho, SemData, Resolver, 1, false);
    EXPECT_EQ(log.contaErrosText(), QStringLiteral("1 Erro Encontrado."));
    log.Log(Execucao, Empenho, SemCnpj, Resolver, 1, false);
    EXPECT_EQ(log.contaErrosText(), QStringLiteral("2 Erros Encontrados."));
    log.Log(Execucao, Empenho, SemData, Resolver, 2, false);
    log.Log(Execucao, Empenho, SemCnpj, Resolver, 2, false);
    EXPECT_EQ(log.erroIgnoradoText(), QStringLiteral("2 Erros Ignorados Duplicados."));
}

TEST(ValidationLogTest, FileCounterRestartsPerFileWhileRunCounterGoesOn)
{
    ValidationLog log = fixedClockLog();
    log.Log(Execucao, Empenho, SemData, Resolver, 1, false);
    log.resetFileErrors();
    EXPECT_EQ(log.qtdErros(), 0);
    log.Log(Execucao, Liquidacao, SemData, Resolver, 1, false);
    EXPECT_EQ(log.qtdErros(), 1);
    EXPECT_EQ(log.errosGeral(), 2);
}

TEST(ValidationLogTest, ErrosTabelasListsFilesInOrderOfTheirFirstMessage)
{
    ValidationLog log = fixedClockLog();
    log.Log(Execucao, Liquidacao, SemData, Resolver, 1, false);
    log.Log(Execucao, Empenho, SemData, Resolver, 1, true);
    log.Log(Execucao, Liquidacao, SemCnpj, Resolver, 2, false);
    log.Log(Execucao, QStringLiteral("PAGAMENTO.REM"), SemData, Resolver, 1, false);
    EXPECT_EQ(log.errosTabelas(), QStringList({Liquidacao, Empenho, QStringLiteral("PAGAMENTO.REM")}));
}

TEST(ValidationLogTest, ResetStartsAFreshRun)
{
    ValidationLog log = fixedClockLog();
    log.Log(Execucao, Empenho, SemData, Resolver, 1, false);
    log.Log(Execucao, Empenho, SemData, Resolver, 2, false);
    log.reset();
    EXPECT_TRUE(log.messages().empty());
    EXPECT_TRUE(log.errosTabelas().isEmpty());
    EXPECT_EQ(log.errosGeral() + log.qtdErros() + log.erroIgnorado(), 0);
    EXPECT_TRUE(log.tipoErro().isEmpty());
    EXPECT_TRUE(log.Log(Execucao, Empenho, SemData, Resolver, 3, false));
}

TEST(ValidationLogTest, SaveAndLoadKeepEveryMessageWhole)
{
    ValidationLog log = fixedClockLog();
    const QString longText = QString(6000, u'ç') + QStringLiteral("fim");
    log.Log(Execucao, Empenho, QStringLiteral("Credor 'JOÃO & CIA' <sem \"CNPJ\">\r\nlinha 2"), longText, 12, false);
    log.Log(QStringLiteral("ATOS JURÍDICOS"), QStringLiteral("CONTRATO.REM"), SemData, QString(), 0, true);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    log.save(path);

    const std::vector<LogMessage> loaded = ValidationLog::load(path);
    ASSERT_EQ(loaded.size(), 2u);
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        SCOPED_TRACE(i);
        const LogMessage& expected = log.messages()[i];
        EXPECT_EQ(loaded[i].status, expected.status);
        EXPECT_EQ(loaded[i].tipoArquivo, expected.tipoArquivo);
        EXPECT_EQ(loaded[i].arquivo, expected.arquivo);
        EXPECT_EQ(loaded[i].registro, expected.registro);
        EXPECT_EQ(loaded[i].descricao, expected.descricao);
        EXPECT_EQ(loaded[i].resolver, expected.resolver);
        EXPECT_EQ(loaded[i].data, FixedNow.date());
        EXPECT_EQ(loaded[i].hora, FixedNow.time());
    }

    const DataPacket packet = readDataPacket(path);
    const QStringList names = {"STATUS", "TIPOARQUIVO", "ARQUIVO", "REGISTRO", "DESCRICAO", "RESOLVER", "DATA", "HORA"};
    const QStringList types = {"string", "string", "string", "i4", "string", "string", "date", "time"};
    const std::vector<int> widths = {11, 50, 50, 0, 5000, 5000, 0, 0};
    ASSERT_EQ(packet.fields.size(), 8u);
    for (std::size_t f = 0; f < packet.fields.size(); ++f) {
        EXPECT_EQ(packet.fields[f].name, names[f]);
        EXPECT_EQ(packet.fields[f].type, types[f]);
        EXPECT_EQ(packet.fields[f].width, widths[f]);
    }
    EXPECT_EQ(packet.rows[0][6], QStringLiteral("20150331"));
    EXPECT_EQ(packet.rows[0][7], QStringLiteral("14:03:07007"));
}

// Day, month, hours, minutes and seconds keep their leading zeros in the saved log.
TEST(ValidationLogTest, SavedDateAndTimeHaveFixedWidths)
{
    struct Case {
        QDateTime now;
        const char* data;
        const char* hora;
    };
    const Case cases[] = {
        {QDateTime(QDate(2015, 3, 5), QTime(9, 4, 5, 6)), "20150305", "09:04:05006"},
        {QDateTime(QDate(2015, 1, 1), QTime(0, 0, 0, 0)), "20150101", "00:00:00000"},
        {QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59, 999)), "20151231", "23:59:59999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        ValidationLog log([&] { return c.now; });
        log.Log(Execucao, Empenho, SemData, Resolver, 1, false);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
        log.save(path);

        const DataPacket packet = readDataPacket(path);
        ASSERT_EQ(packet.rows.size(), 1u);
        EXPECT_EQ(packet.rows[0][6], QString::fromLatin1(c.data));
        EXPECT_EQ(packet.rows[0][7], QString::fromLatin1(c.hora));
        const std::vector<LogMessage> loaded = ValidationLog::load(path);
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0].data, c.now.date());
        EXPECT_EQ(loaded[0].hora, c.now.time());
    }
}

TEST(ValidationLogTest, EmptySavedLogLoadsAsNoMessages)
{
    ValidationLog log = fixedClockLog();
    log.Log(Execucao, Empenho, SemData, Resolver, 1, false);
    log.reset();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    log.save(path);
    EXPECT_TRUE(ValidationLog::load(path).empty());
}

QString writeLogFile(const QTemporaryDir& dir, const QString& fields, const QString& row)
{
    const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((QStringLiteral("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>") + fields
                + QStringLiteral("</FIELDS></METADATA><ROWDATA>") + row + QStringLiteral("</ROWDATA></DATAPACKET>"))
                   .toUtf8());
    return path;
}

const QString AllFields = QStringLiteral(
    "<FIELD attrname=\"STATUS\" fieldtype=\"string\" WIDTH=\"11\"/><FIELD attrname=\"TIPOARQUIVO\" fieldtype=\"string\" WIDTH=\"50\"/>"
    "<FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"50\"/><FIELD attrname=\"REGISTRO\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"5000\"/><FIELD attrname=\"RESOLVER\" fieldtype=\"string\" WIDTH=\"5000\"/>"
    "<FIELD attrname=\"DATA\" fieldtype=\"date\"/><FIELD attrname=\"HORA\" fieldtype=\"time\"/>");

TEST(ValidationLogTest, LoadTakesTimesWithoutMillisecondsAndNulls)
{
    QTemporaryDir dir;
    const std::vector<LogMessage> loaded = ValidationLog::load(
        writeLogFile(dir, AllFields, QStringLiteral("<ROW STATUS=\"ERRO\" DATA=\"20150301\" HORA=\"08:15:00\"/>")));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].hora, QTime(8, 15, 0));
    EXPECT_EQ(loaded[0].data, QDate(2015, 3, 1));
    EXPECT_EQ(loaded[0].registro, 0);
    EXPECT_TRUE(loaded[0].descricao.isEmpty());
}

TEST(ValidationLogTest, LoadRefusesValuesItCannotReadNamingFileAndValue)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("<ROW REGISTRO=\"cinco\"/>"), QStringLiteral("REGISTRO inválido na linha 1: \"cinco\"")},
        {QStringLiteral("<ROW DATA=\"31/03/2015\"/>"), QStringLiteral("DATA inválido na linha 1: \"31/03/2015\"")},
        {QStringLiteral("<ROW HORA=\"14:03\"/>"), QStringLiteral("HORA inválido na linha 1: \"14:03\"")},
        {QStringLiteral("<ROW HORA=\"14:03:07.007\"/>"), QStringLiteral("HORA inválido na linha 1: \"14:03:07.007\"")},
        {QStringLiteral("<ROW HORA=\"25:03:07000\"/>"), QStringLiteral("HORA inválido na linha 1: \"25:03:07000\"")},
    };
    for (const auto& [row, reason] : cases) {
        SCOPED_TRACE(row.toStdString());
        QTemporaryDir dir;
        const QString path = writeLogFile(dir, AllFields, row);
        try {
            ValidationLog::load(path);
            ADD_FAILURE() << "no error";
        } catch (const DataPacketError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Arquivo XML inválido: %1 (%2)").arg(path, reason));
        }
    }

    QTemporaryDir dir;
    const QString path = writeLogFile(dir, QStringLiteral("<FIELD attrname=\"STATUS\" fieldtype=\"string\"/>"), QString());
    try {
        ValidationLog::load(path);
        ADD_FAILURE() << "no error";
    } catch (const DataPacketError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Arquivo XML inválido: %1 (falta o campo TIPOARQUIVO)").arg(path));
    }
}

}  // namespace
}  // namespace korva::engine

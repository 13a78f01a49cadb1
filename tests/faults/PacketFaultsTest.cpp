// Faults of the XML data packets the program reads: the validation log LOG_ERROS.XML and the
// court revenue table AM_RECEITAS_2015.xml, damaged or of the wrong shape; and log messages
// carrying control characters or very long texts.

#include "FaultSupport.h"
#include "FileBytes.h"

#include "core/FieldEncoder.h"
#include "database/Session.h"
#include "engine/DataPacket.h"
#include "engine/GenerationRun.h"
#include "engine/ValidationLog.h"
#include "mapping/CourtRevenueTable.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace korva;

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A well-formed packet whose fields are not those the reader expects.
const QByteArray kWrongShape =
    "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS><PARAMS/></METADATA>"
    "<ROWDATA><ROW CODIGO=\"1\"/></ROWDATA></DATAPACKET>";

struct DamagedPacket {
    const char* name;
    QByteArray bytes;
    const char* reason;  // part of the message naming what is wrong
};

const DamagedPacket kDamaged[] = {
    {"junk", QByteArray("\x00\x01\x02 isto não é XML", 21), "Arquivo XML inválido"},
    {"cut short", "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>", "termina no meio"},
    {"empty", QByteArray(), "vazio"},
    {"wrong shape", kWrongShape, "campo"},
};

class PacketFaultsTest : public ::testing::Test {
protected:
    faults::DemoInstallation installation_;
};

TEST_F(PacketFaultsTest, DamagedLogFileIsReplacedByTheNextRun)
{
    const QStringList args{"gerar", "--entidade", "1", "--mes", "1", "--pasta", installation_.outputFolder(),
                           "--grupos", "orcamento", "--arquivos", "ACAOGOVERNO"};
    for (const DamagedPacket& packet : kDamaged) {
        SCOPED_TRACE(packet.name);
        ASSERT_TRUE(writeBytes(installation_.logPath(), packet.bytes));
        try {
            engine::ValidationLog::load(installation_.logPath());
            ADD_FAILURE() << "a damaged log was read";
        } catch (const engine::DataPacketError& error) {
            EXPECT_TRUE(error.message().contains(installation_.logPath())) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(packet.reason)) << error.message().toStdString();
        }
        const QString pdf = installation_.programDir() + "log.pdf";
        const test::CommandOutcome printed = test::runKorva({"log", "--pdf", pdf}, installation_.programDir());
        EXPECT_EQ(printed.status, 2);
        EXPECT_TRUE(printed.err.contains("LOG_ERROS.XML")) << printed.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));

        const test::CommandOutcome r = test::runKorva(args, installation_.programDir());
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(engine::ValidationLog::load(installation_.logPath()).empty());
    }
}

TEST_F(PacketFaultsTest, LogFileThatCannotBeReplacedRefusesTheRun)
{
    ASSERT_TRUE(QDir().mkdir(installation_.logPath()));
    const test::CommandOutcome r = test::runKorva(
        {"gerar", "--entidade", "1", "--mes", "1", "--pasta", installation_.outputFolder()}, installation_.programDir());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("LOG_ERROS.XML")) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("Sucesso"));
    EXPECT_TRUE(QDir(installation_.outputFolder()).isEmpty()) << "no REM file is touched";
}

TEST_F(PacketFaultsTest, DamagedCourtRevenueTableIsNamedAndNothingIsSaved)
{
    const QString table = installation_.tabdefDir() + "AM_RECEITAS_2015.xml";
    for (const DamagedPacket& packet : kDamaged) {
        SCOPED_TRACE(packet.name);
        ASSERT_TRUE(writeBytes(table, packet.bytes));
        const test::CommandOutcome r = test::runKorva({"receitas", "--automatico", "--salvar"}, installation_.programDir());
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains("AM_RECEITAS_2015.xml")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(packet.reason)) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("Salvo com sucesso!"));
        EXPECT_EQ(test::readBytes(table), packet.bytes) << "the table is only read";
    }
}

// Values of the accounting data reach the log through the resolution texts; control characters
// and texts longer than the log's fields must not make the saved log unreadable.
TEST(PacketFaults, LogWithControlCharactersAndLongTextsReadsBack)
{
    test::TempInstallation installation({test::SqlScript::accountingSchema(),
                                         test::SqlScript::text("CREATE TABLE T_ITEM (EMPRESA INTEGER, NOME VARCHAR(8000));\n"
                                                               "COMMIT;\n"
                                                               "INSERT INTO T_ITEM VALUES (1, 'x');\nCOMMIT;\n")});
    QDir(installation.programDir()).mkdir("out");
    const QString controls = QString("nul") + QChar(0) + " bell" + QChar(7) + " esc" + QChar(0x1B) + " fim\r\nlinha 2\ttab";
    const QString longText = QString(6000, u'A') + "Z";

    engine::Layout layout;
    layout.arqREM = "ACAOGOVERNO.REM";
    layout.query = [](const engine::RunValues&) { return QStringLiteral("SELECT EMPRESA, NOME FROM T_ITEM"); };
    layout.fields = {{engine::column("NOME"), FieldCode::S, 10}};
    layout.steps = {engine::check([](const engine::Row&) { return true; }, "CONTROLE", [&](const engine::Row&) { return controls; }),
                    engine::check([](const engine::Row&) { return true; }, longText, [&](const engine::Row&) { return longText; })};
    engine::LayoutCatalog catalog;
    catalog.add(layout);

    Session session(installation.installation());
    engine::RunObserver observer;
    const QString logPath = installation.programDir() + "LOG_ERROS.XML";
    engine::GenerationRun run(session.connection(), catalog, "2015", logPath, observer);
    engine::RunRequest request;
    request.empresa = "1";
    request.mes = "01";
    request.pasta = installation.programDir() + "out";
    request.selection = engine::FileSelection::initial();
    request.selection.keepOnly({"ACAOGOVERNO"});
    EXPECT_EQ(run.run(request).outcome, engine::RunOutcome::Errors);

    const std::vector<engine::LogMessage> saved = engine::ValidationLog::load(logPath);
    ASSERT_EQ(saved.size(), 2u);
    const QChar bad = QChar::ReplacementCharacter;
    const QString replaced = QString("nul") + bad + " bell" + bad + " esc" + bad + " fim\r\nlinha 2\ttab";
    EXPECT_EQ(saved[0].resolver, replaced) << "controls XML cannot carry show as U+FFFD; line breaks and tabs stay";
    for (const QString& text : {saved[1].descricao, saved[1].resolver}) {
        EXPECT_GE(text.size(), 5000) << "at least the log field's width is kept";
        EXPECT_TRUE(longText.startsWith(text));
    }
}

}  // namespace

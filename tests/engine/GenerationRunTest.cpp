// The generation run end to end on a real embedded database, with small layouts of the test's own
// so that the engine's behaviour is seen apart from the court's layouts.

#include "FileBytes.h"
#include "TempInstallation.h"

#include "core/FieldEncoder.h"
#include "database/Session.h"
#include "engine/GenerationRun.h"
#include "engine/ValidationLog.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace korva;
using namespace korva::engine;

namespace {

// Three T_ITEM rows belong to entity 1 (SEQ 1, 3 and 4) and one to entity 2; SEQ 3 holds a NULL
// name and date and a negative value, and T_NOEMPRESA has no EMPRESA column, for the failure case.
const char* const kFixture = R"SQL(
CREATE TABLE T_ITEM (EMPRESA INTEGER, SEQ INTEGER, NOME VARCHAR(20), VALOR NUMERIC(15,2), DATA DATE);
CREATE TABLE T_NOEMPRESA (NOME VARCHAR(20));
COMMIT;
INSERT INTO T_ITEM VALUES (1, 1, 'Ação', 1234.50, '2015-01-31');
INSERT INTO T_ITEM VALUES (2, 2, 'Outra', 1.00, '2015-01-31');
INSERT INTO T_ITEM VALUES (1, 3, NULL, -12.30, NULL);
INSERT INTO T_ITEM VALUES (1, 4, 'Fim', 0, '2015-02-28');
INSERT INTO T_NOEMPRESA VALUES ('x');
COMMIT;
)SQL";

// The four field widths, 2 + 10 + 10 + 8, add up to the record length of 30; the query ignores the
// run's values and takes every row, since the run itself keeps the entity's rows.
Layout itemLayout(const QString& arqREM, const QString& where = QStringLiteral("1=1"))
{
    Layout layout;
    layout.arqREM = arqREM;
    layout.recordLength = 30;
    layout.query = [where](const RunValues&) {
        return QStringLiteral("SELECT EMPRESA, SEQ, NOME, VALOR, DATA FROM T_ITEM WHERE %1 ORDER BY SEQ").arg(where);
    };
    layout.fields = {{column("SEQ"), FieldCode::N, 2},
                     {column("NOME"), FieldCode::S, 10},
                     {column("VALOR"), FieldCode::V, 10},
                     {column("DATA"), FieldCode::D, 8}};
    // A check whose predicate returns true marks the row as a problem; with the fixture only SEQ
    // 3, whose NOME is NULL, fails it.
    layout.steps = {check([](const Row& row) { return row.value("NOME").trimmed().isEmpty(); },
                          QStringLiteral("NOME NÃO PODE SER VAZIO"), QStringLiteral("CADASTRO"))};
    return layout;
}

// Records the closed rows and transcripts; cancel is bound by run() to the run under test, and
// processEvents fires it once progress has reported at least cancelAtRow rows done.
class Recorder : public RunObserver {
public:
    std::vector<FileRow> closed;
    QStringList transcripts;
    int rowsSeen = 0;
    int cancelAtRow = -1;
    std::function<void()> cancel;
    int cancelledCount = 0;

    void fileClosed(const FileRow& row) override { closed.push_back(row); }
    void transcript(const QString& block) override { transcripts << block; }
    void progress(int done, int) override { rowsSeen = done; }
    // The cancel is issued from processEvents, so it takes effect wherever the run calls that
    // between rows.
    void processEvents() override
    {
        if (cancelAtRow >= 0 && rowsSeen >= cancelAtRow && cancel)
            cancel();
    }
    void cancelled() override { ++cancelledCount; }
};

class GenerationRunTest : public ::testing::Test {
protected:
    // Each test gets its own installation with the schema and fixture loaded, and an empty "out"
    // folder to write into.
    GenerationRunTest()
        : installation_({test::SqlScript::accountingSchema(), test::SqlScript::text(kFixture)}),
          session_(installation_.installation())
    {
        QDir(installation_.programDir()).mkdir("out");
    }

    QString out(const QString& name = {}) const { return installation_.programDir() + "out/" + name; }
    QString logPath() const { return installation_.programDir() + "LOG_ERROS.XML"; }

    // A fixed clock makes the Data column and the log's date the same on every run; the selection
    // starts from the initial one and keeps only the given files.
    RunResult run(const LayoutCatalog& catalog, Recorder& recorder, const QStringList& files,
                  const QString& empresa = "1", const QString& mexer = "2015")
    {
        GenerationRun generation(session_.connection(), catalog, mexer, logPath(), recorder,
                                 [] { return QDateTime(QDate(2015, 3, 31), QTime(10, 30, 0)); });
        // The lambda holds a reference to this call's run, so only a cancel during run() reaches
        // it.
        recorder.cancel = [&generation] { generation.cancel(); };
        RunRequest request;
        request.empresa = empresa;
        request.mes = "03";
        request.pasta = out();
        request.selection = FileSelection::initial();
        request.selection.keepOnly(files);
        const RunResult result = generation.run(request);
        // The messages are copied out before the run is destroyed, so tests can read them
        // afterwards.
        log_ = generation.log().messages();
        return result;
    }

    test::TempInstallation installation_;
    Session session_;
    std::vector<LogMessage> log_;
};

TEST_F(GenerationRunTest, WritesTheEntityRecordsByteForByte)
{
    LayoutCatalog catalog;
    catalog.add(itemLayout("ACAOGOVERNO.REM"));
    Recorder recorder;
    const RunResult result = run(catalog, recorder, {"ACAOGOVERNO"});

    // SEQ 3 gives ten blanks for NULL, "-000012.30" for -12.30 and eight zeros for a NULL date;
    // the entity 2 row is left out, and each record ends in CR LF.
    const QByteArray expected = QByteArray("01") + "A\xE7\xE3o      " + "0001234.50" + "20150131" + "\r\n"
        + "03" + "          " + "-000012.30" + "00000000" + "\r\n"
        + "04" + "Fim       " + "0000000.00" + "20150228" + "\r\n";
    EXPECT_EQ(test::readBytes(out("acaogoverno.rem")), expected);
    ASSERT_EQ(recorder.closed.size(), 1u);
    const FileRow& row = recorder.closed[0];
    EXPECT_EQ(row.arquivo, "acaogoverno.rem");
    EXPECT_EQ(row.linhas, "3");
    // 3 records of 32 bytes make 96 bytes, which rounds down to 0 Kb.
    EXPECT_EQ(row.tamanho, "0 Kb");
    EXPECT_EQ(row.data, "31/03/2015");
    EXPECT_EQ(row.resultado, "1 REGISTROS COM ERROS!");
    EXPECT_EQ(row.stateImage, 0);
    EXPECT_EQ(result.outcome, RunOutcome::Errors);
    EXPECT_EQ(result.text, "Existem Arquivos Gerados com Erro!");
    ASSERT_EQ(log_.size(), 1u);
    // SEQ 3 is the second row of entity 1, so the problem is logged at record 2 even though it is
    // the third row of the table.
    EXPECT_EQ(log_[0].registro, 2) << "the record number counts the entity's rows only";
    EXPECT_EQ(log_[0].arquivo, "ACAOGOVERNO.REM");
    EXPECT_EQ(log_[0].tipoArquivo, "ORÇAMENTO");
    ASSERT_EQ(recorder.transcripts.size(), 1);
    EXPECT_TRUE(recorder.transcripts[0].startsWith("--********** ACAOGOVERNO.REM **********\n \nSELECT EMPRESA"));
    EXPECT_TRUE(recorder.transcripts[0].endsWith("ORDER BY SEQ\n \n \n \n"));
}

TEST_F(GenerationRunTest, EmptyResultGivesZeroByteFileAndReplacesTheOldOne)
{
    // A stale file under the same name shows that an empty result truncates it rather than leaving
    // it.
    QFile old(out("acaogoverno.rem"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content\r\n");
    old.close();
    LayoutCatalog catalog;
    // Only entity 2 matches the WHERE, and the run keeps entity 1 only, so no row reaches the
    // file.
    catalog.add(itemLayout("ACAOGOVERNO.REM", "EMPRESA = 2"));
    Recorder recorder;
    const RunResult result = run(catalog, recorder, {"ACAOGOVERNO"});

    EXPECT_TRUE(QFile::exists(out("acaogoverno.rem")));
    EXPECT_EQ(test::readBytes(out("acaogoverno.rem")), QByteArray());
    ASSERT_EQ(recorder.closed.size(), 1u);
    EXPECT_EQ(recorder.closed[0].linhas, "0");
    EXPECT_EQ(recorder.closed[0].tamanho, "0 Kb");
    EXPECT_EQ(recorder.closed[0].stateImage, 2);
    EXPECT_EQ(recorder.closed[0].resultado, "");
    EXPECT_EQ(result.outcome, RunOutcome::Success);
    EXPECT_EQ(result.text, "Arquivos Gerados com Sucesso!");
    EXPECT_TRUE(ValidationLog::load(logPath()).empty());
}

// PROGRAMATRABALHO is in the catalog but not selected, so its old file must survive; the SEQ = 4
// row has a name, so ACAOGOVERNO closes without errors.
TEST_F(GenerationRunTest, SkippedFileIsLeftUntouched)
{
    QFile old(out("programatrabalho.rem"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept\r\n");
    old.close();
    LayoutCatalog catalog;
    catalog.add(itemLayout("ACAOGOVERNO.REM", "SEQ = 4"));
    catalog.add(itemLayout("PROGRAMATRABALHO.REM"));
    Recorder recorder;
    run(catalog, recorder, {"ACAOGOVERNO"});
    EXPECT_EQ(test::readBytes(out("programatrabalho.rem")), QByteArray("kept\r\n"));
    ASSERT_EQ(recorder.closed.size(), 1u);
    EXPECT_EQ(recorder.closed[0].stateImage, 1);
}

TEST_F(GenerationRunTest, RepeatedProblemIsLoggedOnceAndSavedLogReadsBack)
{
    LayoutCatalog catalog;
    Layout layout = itemLayout("ACAOGOVERNO.REM");
    // Both checks flag every row, yet the saved log holds one entry per check, the first at record
    // 1; the quotes and ampersand must come back unchanged from the saved file.
    layout.steps = {check([](const Row&) { return true; }, "SEMPRE", "NADA"),
                    check([](const Row&) { return true; }, "O'BRIEN & CIA", "RESOLVER 'ISSO'")};
    catalog.add(layout);
    Recorder recorder;
    run(catalog, recorder, {"ACAOGOVERNO"});

    const auto saved = ValidationLog::load(logPath());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].descricao, "SEMPRE");
    EXPECT_EQ(saved[0].registro, 1);
    EXPECT_EQ(saved[1].descricao, "O'BRIEN & CIA");
    EXPECT_EQ(saved[1].resolver, "RESOLVER 'ISSO'");
    EXPECT_EQ(saved[1].data, QDate(2015, 3, 31));
    EXPECT_EQ(recorder.closed[0].resultado, "2 REGISTROS COM ERROS!");
}

TEST_F(GenerationRunTest, CancelMidFileLeavesNoRemFileOfItNorAnEarlierOneAndCreatesNothingLater)
{
    QFile old(out("programatrabalho.rem"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept\r\n");
    old.close();
    LayoutCatalog catalog;
    catalog.add(itemLayout("ACAOGOVERNO.REM"));
    catalog.add(itemLayout("PROGRAMATRABALHO.REM"));
    Recorder recorder;
    // The cancel fires once progress reports two rows, so exactly two records reach the incomplete
    // file.
    recorder.cancelAtRow = 2;
    const RunResult result = run(catalog, recorder, {"ACAOGOVERNO", "PROGRAMATRABALHO"});

    EXPECT_EQ(recorder.cancelledCount, 1);
    EXPECT_FALSE(QFile::exists(out("acaogoverno.rem")));
    const QByteArray written = test::readBytes(out("acaogoverno.rem.incompleto"));
    EXPECT_EQ(written.count("\r\n"), 2) << written.constData();
    // The old PROGRAMATRABALHO file is removed because that kind was selected, even though the run
    // never reaches it.
    EXPECT_FALSE(QFile::exists(out("programatrabalho.rem"))) << "an earlier file of a kind asked for is gone from the start";
    ASSERT_EQ(recorder.closed.size(), 1u);
    EXPECT_EQ(recorder.closed[0].stateImage, kNotGeneratedImage);
    EXPECT_NE(result.outcome, RunOutcome::Failed);
    EXPECT_NE(result.text, "Arquivos Gerados com Sucesso!");
}

TEST_F(GenerationRunTest, ErrorsEndTheRunGracefully)
{
    struct Case {
        const char* name;
        std::function<void(Layout&)> breakIt;
        const char* messagePart;
    };
    // Each case breaks the middle file a different way: a missing table, a text field read as a
    // date, and a result without EMPRESA; the message part is what the error text must carry.
    const Case cases[] = {
        {"database", [](Layout& l) { l.query = [](const RunValues&) { return QString("SELECT * FROM NOPE"); }; },
         "NOPE"},
        {"conversion", [](Layout& l) { l.fields.push_back({column("NOME"), FieldCode::D, 8}); }, "Ação"},
        {"no EMPRESA", [](Layout& l) { l.query = [](const RunValues&) { return QString("SELECT NOME FROM T_NOEMPRESA"); }; },
         "EMPRESA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutCatalog catalog;
        catalog.add(itemLayout("ACAOGOVERNO.REM"));
        Layout broken = itemLayout("PROGRAMATRABALHO.REM");
        c.breakIt(broken);
        catalog.add(broken);
        catalog.add(itemLayout("DOTACAO.REM"));
        Recorder recorder;
        const RunResult result = run(catalog, recorder, {"ACAOGOVERNO", "PROGRAMATRABALHO", "DOTACAO"});

        EXPECT_EQ(result.outcome, RunOutcome::Failed);
        EXPECT_TRUE(result.text.contains(c.messagePart)) << result.text.toStdString();
        ASSERT_EQ(recorder.closed.size(), 2u) << "the failing file's row is completed";
        EXPECT_EQ(recorder.closed[1].arquivo, "programatrabalho.rem");
        EXPECT_FALSE(QFile::exists(out("dotacao.rem")));
        const auto saved = ValidationLog::load(logPath());
        ASSERT_FALSE(saved.empty()) << "the log says the run was interrupted";
        EXPECT_EQ(saved.back().arquivo, "PROGRAMATRABALHO.REM");
        EXPECT_EQ(saved.back().descricao, QStringLiteral("GERAÇÃO INTERROMPIDA POR UM ERRO: ARQUIVO NÃO GERADO"));
        EXPECT_TRUE(saved.back().resolver.contains(c.messagePart)) << saved.back().resolver.toStdString();
        EXPECT_FALSE(QFile::exists(out("programatrabalho.rem")));
        // The first file is removed so that the next case starts from an empty folder.
        QFile::remove(out("acaogoverno.rem"));
    }
}

TEST_F(GenerationRunTest, RefusesWithoutEntityMonthOrFolder)
{
    LayoutCatalog catalog;
    catalog.add(itemLayout("ACAOGOVERNO.REM"));
    Recorder recorder;
    // The run is built without a clock, since every request here is refused before anything is
    // written.
    GenerationRun generation(session_.connection(), catalog, "2015", logPath(), recorder);
    RunRequest request;
    request.selection = FileSelection::initial();
    request.empresa = "1";
    request.mes = "03";
    // The missing folder, the empty month and the empty entity are refused in turn, each checked
    // with the other two fields valid.
    request.pasta = out("missing");
    EXPECT_EQ(generation.run(request).text, "Local onde o Arquivo será gerado Inexistente!");
    request.pasta = out();
    request.mes = "";
    EXPECT_EQ(generation.run(request).outcome, RunOutcome::Refused);
    request.mes = "03";
    request.empresa = "";
    EXPECT_EQ(generation.run(request).text, "Selecione uma Entidade.");
    EXPECT_FALSE(QFile::exists(out("acaogoverno.rem")));
}

TEST_F(GenerationRunTest, EntityFilterComparesNumbers)
{
    LayoutCatalog catalog;
    catalog.add(itemLayout("ACAOGOVERNO.REM"));
    Recorder recorder;
    // "002" compares as the number 2, so only the entity 2 row is written.
    run(catalog, recorder, {"ACAOGOVERNO"}, "002");
    EXPECT_EQ(test::readBytes(out("acaogoverno.rem")), QByteArray("02Outra     0000001.0020150131\r\n"));
}

}  // namespace

// "Cancelar" at every fixed point of a run, at a fixed row of a large file, and a second run
// started while one is running (in this process or in another). After a cancellation nothing more
// is created or written: a file closed whole before it is there in full, the file being written is
// not left under its REM name (its whole records stay in NAME.rem.incompleto) and its row says it
// was not generated, no earlier run's file of a kind asked for is left (whatever the case of its
// name), and the run says it was cancelled.

#include "FaultSupport.h"

#include "core/FieldEncoder.h"
#include "database/Session.h"
#include "engine/GenerationRun.h"
#include "engine/RemWriter.h"
#include "engine/ValidationLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>

using namespace korva;
using namespace korva::engine;

namespace {

const char* const kFixture = R"SQL(
CREATE TABLE T_ITEM (EMPRESA INTEGER, SEQ INTEGER, NOME VARCHAR(20));
COMMIT;
INSERT INTO T_ITEM VALUES (1, 1, 'Um');
INSERT INTO T_ITEM VALUES (1, 2, NULL);
INSERT INTO T_ITEM VALUES (2, 3, 'Outra entidade');
INSERT INTO T_ITEM VALUES (1, 4, 'Quatro');
COMMIT;
)SQL";

const QStringList kFiles = {"ACAOGOVERNO", "PROGRAMATRABALHO", "DOTACAO"};
const QByteArray kEarlierRun = "de uma geração anterior\r\n";

Layout itemLayout(const QString& arqREM, const QString& where)
{
    Layout layout;
    layout.arqREM = arqREM;
    layout.query = [where](const RunValues&) {
        return QStringLiteral("SELECT EMPRESA, SEQ, NOME FROM T_ITEM WHERE %1 ORDER BY SEQ").arg(where);
    };
    layout.fields = {{column("SEQ"), FieldCode::N, 2}, {column("NOME"), FieldCode::S, 10}};
    layout.steps = {check([](const Row& row) { return row.value("NOME").isEmpty(); }, "NOME VAZIO", "CADASTRO")};
    return layout;
}

LayoutCatalog catalog()
{
    LayoutCatalog layouts;
    layouts.add(itemLayout("ACAOGOVERNO.REM", "1=1"));
    layouts.add(itemLayout("PROGRAMATRABALHO.REM", "SEQ > 100"));  // no rows
    layouts.add(itemLayout("DOTACAO.REM", "SEQ <> 2"));
    return layouts;
}

// Counts the fixed points and acts at one of them.
class Observer : public RunObserver {
public:
    int fixedPoints = 0;
    int actAt = -1;
    std::function<void()> action;
    int cancelledCalls = 0;
    int rowsCreatedAfterCancel = 0;
    std::vector<FileRow> created;
    std::vector<FileRow> closed;

    void fileRowCreated(const FileRow& row) override
    {
        created.push_back(row);
        if (cancelledCalls > 0)
            ++rowsCreatedAfterCancel;
    }
    void fileClosed(const FileRow& row) override { closed.push_back(row); }
    void processEvents() override
    {
        if (fixedPoints++ == actAt && action)
            action();
    }
    void cancelled() override { ++cancelledCalls; }
};

class CancellationFaultsTest : public ::testing::Test {
protected:
    CancellationFaultsTest()
        : installation_({test::SqlScript::accountingSchema(), test::SqlScript::text(kFixture)}),
          session_(installation_.installation())
    {
    }

    QString out() const { return installation_.programDir() + "out/"; }
    QString logPath() const { return installation_.programDir() + "LOG_ERROS.XML"; }

    // Every output file starts as an earlier run left it.
    void prepareFolder() const
    {
        QDir(out()).removeRecursively();
        QDir().mkpath(out());
        for (const QString& name : kFiles) {
            QFile file(out() + name.toLower() + ".rem");
            file.open(QIODevice::WriteOnly);
            file.write(kEarlierRun);
        }
        QFile otherCase(out() + kFiles.first() + ".REM");
        otherCase.open(QIODevice::WriteOnly);
        otherCase.write(kEarlierRun);
    }

    // What the folder holds after a run that nothing disturbs.
    QMap<QString, QByteArray> filesOfAnUndisturbedRun(const LayoutCatalog& layouts)
    {
        prepareFolder();
        Observer observer;
        GenerationRun undisturbed(session_.connection(), layouts, "2015", logPath(), observer);
        undisturbed.run(request());
        return faults::filesIn(out());
    }

    RunRequest request() const
    {
        RunRequest r;
        r.empresa = "1";
        r.mes = "01";
        r.pasta = out();
        r.selection = FileSelection::initial();
        r.selection.keepOnly(kFiles);
        return r;
    }

    test::TempInstallation installation_;
    Session session_;
};

TEST_F(CancellationFaultsTest, CancelAtEveryFixedPoint)
{
    const LayoutCatalog layouts = catalog();
    prepareFolder();
    Observer whole;
    GenerationRun undisturbed(session_.connection(), layouts, "2015", logPath(), whole);
    ASSERT_EQ(undisturbed.run(request()).outcome, RunOutcome::Errors);
    const QMap<QString, QByteArray> full = faults::filesIn(out());
    ASSERT_EQ(full.value("acaogoverno.rem"), QByteArray("01Um        \r\n02          \r\n04Quatro    \r\n"));
    ASSERT_GT(whole.fixedPoints, 10);

    for (int point = 0; point < whole.fixedPoints; ++point) {
        SCOPED_TRACE(testing::Message() << "fixed point " << point << " of " << whole.fixedPoints);
        prepareFolder();
        Observer observer;
        GenerationRun generation(session_.connection(), layouts, "2015", logPath(), observer);
        observer.actAt = point;
        observer.action = [&generation] { generation.cancel(); };
        const RunResult result = generation.run(request());

        EXPECT_TRUE(result.cancelled);
        EXPECT_NE(result.outcome, RunOutcome::Failed) << result.text.toStdString();
        EXPECT_EQ(observer.cancelledCalls, 1);
        EXPECT_EQ(observer.rowsCreatedAfterCancel, 0) << "no file is started after the cancellation";
        ASSERT_EQ(observer.closed.size(), observer.created.size()) << "every row shown is completed";
        if (!result.notGenerated.isEmpty()) {
            const FileRow& stopped = observer.closed.back();
            EXPECT_EQ(stopped.arquivo, result.notGenerated);
            EXPECT_EQ(stopped.stateImage, kNotGeneratedImage);
            EXPECT_EQ(stopped.status, kNotGeneratedStatus);
            EXPECT_EQ(stopped.resultado, QStringLiteral("NÃO GERADO: CANCELADO!"));
            EXPECT_EQ(result.keptIn, result.notGenerated + ".incompleto");
        }

        // Every file is whole under its name, or an earlier run's file never reached, or the
        // stopped one: gone under its name, its whole records kept aside.
        const QMap<QString, QByteArray> files = faults::filesIn(out());
        QStringList started;
        for (const FileRow& row : observer.created)
            started << row.arquivo;
        for (const QString& name : kFiles) {
            const QString file = name.toLower() + ".rem";
            SCOPED_TRACE(file.toStdString());
            if (file == result.notGenerated) {
                EXPECT_FALSE(files.contains(file));
                const QByteArray kept = files.value(file + ".incompleto");
                EXPECT_TRUE(full.value(file).startsWith(kept)) << kept.constData();
                EXPECT_TRUE(faults::holdsWholeRecords(kept));
            } else {
                EXPECT_EQ(files.value(file), started.contains(file) ? full.value(file) : QByteArray());
                EXPECT_EQ(files.contains(file), started.contains(file));
                EXPECT_FALSE(files.contains(file + ".incompleto"));
            }
        }
        EXPECT_FALSE(files.contains(kFiles.first() + ".REM"));
        EXPECT_FALSE(files.contains(kRunLockFileName)) << "the folder is free again";
        EXPECT_NO_THROW(ValidationLog::load(logPath()));
    }
}

TEST_F(CancellationFaultsTest, CancelAtAFixedRowOfALargeFile)
{
    // 3000 rows (a recursion of its own stops at 1024 levels, hence the cross join); "Cancelar"
    // is pressed while row 1234 is encoded, and acts at the fixed point that follows its writing.
    GenerationRun* target = nullptr;
    Layout large = itemLayout("ACAOGOVERNO.REM", "1=1");
    large.query = [](const RunValues&) {
        return QStringLiteral(
            "WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 1000), "
            "L AS (SELECT (K.K - 1) * 1000 + N.I AS I FROM N CROSS JOIN (SELECT 1 AS K FROM RDB$DATABASE UNION ALL "
            "SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE) K) "
            "SELECT 1 AS EMPRESA, MOD(I, 100) AS SEQ, 'linha ' || I AS NOME FROM L ORDER BY I");
    };
    large.steps.push_back(rowRule([&target](Row& row) {
        if (row.recNo() == 1234)
            target->cancel();
    }));
    LayoutCatalog layouts;
    layouts.add(large);
    layouts.add(itemLayout("PROGRAMATRABALHO.REM", "1=1"));
    prepareFolder();

    Observer observer;
    GenerationRun generation(session_.connection(), layouts, "2015", logPath(), observer);
    target = &generation;
    const RunResult result = generation.run(request());

    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.notGenerated, "acaogoverno.rem");
    EXPECT_EQ(result.keptIn, "acaogoverno.rem.incompleto");
    EXPECT_EQ(notGeneratedNote(result), QStringLiteral("O arquivo acaogoverno.rem não foi gerado: os registros gravados "
                                                       "até a interrupção ficaram em acaogoverno.rem.incompleto, que "
                                                       "não deve ser enviado."));
    ASSERT_EQ(observer.closed.size(), 1u);
    EXPECT_EQ(observer.closed[0].stateImage, kNotGeneratedImage);
    EXPECT_EQ(observer.closed[0].status, kNotGeneratedStatus);
    EXPECT_EQ(observer.closed[0].linhas, "1234");

    const QMap<QString, QByteArray> files = faults::filesIn(out());
    EXPECT_FALSE(files.contains("acaogoverno.rem")) << "neither this run's part nor the earlier run's file";
    const QByteArray kept = files.value("acaogoverno.rem.incompleto");
    EXPECT_EQ(kept.count("\r\n"), 1234);
    EXPECT_TRUE(kept.startsWith("01linha 1   \r\n02linha 2   \r\n")) << kept.left(40).constData();
    EXPECT_TRUE(kept.endsWith("34linha 1234\r\n")) << kept.right(20).constData();
    EXPECT_FALSE(files.contains("programatrabalho.rem")) << "an earlier file of a kind asked for is gone from the start";
}

TEST_F(CancellationFaultsTest, SecondRunDuringARunIsRefusedAndTheFirstGoesOn)
{
    const LayoutCatalog layouts = catalog();
    const QMap<QString, QByteArray> expected = filesOfAnUndisturbedRun(layouts);

    prepareFolder();
    Observer observer;
    GenerationRun generation(session_.connection(), layouts, "2015", logPath(), observer);
    RunResult second;
    observer.actAt = 3;
    observer.action = [&] { second = generation.run(request()); };
    const RunResult first = generation.run(request());

    EXPECT_EQ(second.outcome, RunOutcome::Refused);
    EXPECT_EQ(second.text, "Já existe uma geração em andamento.");
    EXPECT_EQ(first.outcome, RunOutcome::Errors);
    EXPECT_EQ(faults::filesIn(out()), expected);
    EXPECT_EQ(ValidationLog::load(logPath()).size(), 1u) << "the refused run did not reset the log";
    EXPECT_FALSE(generation.isRunning());
}

// Two runs into one folder, whichever programs they belong to (here this process, as the window,
// and the command line): the second is refused at once and the first goes on undisturbed. A lock
// left by a run that died does not keep the folder.
TEST_F(CancellationFaultsTest, SecondRunIntoTheSameFolderFromAnotherProgramIsRefused)
{
    const LayoutCatalog layouts = catalog();
    const faults::DemoInstallation other;
    const QStringList gerar = {"gerar", "--entidade", "1", "--mes", "1", "--pasta", out()};
    const QMap<QString, QByteArray> expected = filesOfAnUndisturbedRun(layouts);

    prepareFolder();
    Observer observer;
    GenerationRun generation(session_.connection(), layouts, "2015", logPath(), observer);
    test::CommandOutcome second;
    observer.actAt = 3;
    observer.action = [&] { second = test::runKorva(gerar, other.programDir()); };
    const RunResult first = generation.run(request());

    EXPECT_EQ(second.status, 2);
    EXPECT_TRUE(second.err.contains(QStringLiteral("Outra geração está gravando arquivos na pasta ") + out()))
        << second.err.toStdString();
    EXPECT_TRUE(second.out.isEmpty()) << second.out.toStdString();
    EXPECT_EQ(first.outcome, RunOutcome::Errors);
    EXPECT_EQ(faults::filesIn(out()), expected);

    QProcess gone;
    gone.start("true");
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    QFile lock(out() + kRunLockFileName);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deadPid) + "\nkorva\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    const test::CommandOutcome after = test::runKorva(gerar, other.programDir());
    EXPECT_LE(after.status, 1) << after.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out() + "empenho.rem"));
    EXPECT_FALSE(QFileInfo::exists(out() + kRunLockFileName));
}

}  // namespace

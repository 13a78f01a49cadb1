// "Cancelar" at every fixed point of a run, and a second run started while one is running.
// After a cancellation nothing more is created or written: a file already started keeps whole
// records of the full run, a file not yet started keeps what an earlier run left there, every
// row shown is completed without the success image, and the run says it was cancelled.

#include "FaultSupport.h"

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
        if (!observer.closed.empty()) {
            EXPECT_EQ(observer.closed.back().stateImage, 4) << "the cancelled file shows the cancellation";
        }

        const QMap<QString, QByteArray> files = faults::filesIn(out());
        for (const QString& name : kFiles) {
            const QString file = name.toLower() + ".rem";
            const QByteArray bytes = files.value(file);
            if (bytes == kEarlierRun)
                continue;  // never reached, or cancelled before it was touched
            EXPECT_TRUE(full.value(file).startsWith(bytes)) << file.toStdString() << ": " << bytes.constData();
            EXPECT_TRUE(faults::holdsWholeRecords(bytes)) << file.toStdString();
        }
        EXPECT_NO_THROW(ValidationLog::load(logPath()));
    }
}

TEST_F(CancellationFaultsTest, SecondRunDuringARunIsRefusedAndTheFirstGoesOn)
{
    const LayoutCatalog layouts = catalog();
    prepareFolder();
    Observer undisturbedObserver;
    GenerationRun undisturbed(session_.connection(), layouts, "2015", logPath(), undisturbedObserver);
    undisturbed.run(request());
    const QMap<QString, QByteArray> expected = faults::filesIn(out());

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

}  // namespace

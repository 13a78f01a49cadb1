// Queries of a run fetched ahead on further attachments: the run still gets each file's rows,
// restricted to its entity, exactly as if it had fetched them itself, and a stop leaves
// nothing running behind it.

#include "TempDatabase.h"
#include "TempInstallation.h"

#include "database/Connection.h"
#include "database/Session.h"
#include "engine/GenerationRun.h"
#include "engine/QueryPrefetch.h"
#include "engine/QueryRunner.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <thread>

using namespace korva;
using namespace korva::engine;

namespace {

const char* const kFixture = R"SQL(
CREATE TABLE T_ROW (EMPRESA VARCHAR(5), SEQ INTEGER, NOME VARCHAR(20));
CREATE SEQUENCE G_FETCHED;
CREATE SEQUENCE G_STARTED;
COMMIT;
INSERT INTO T_ROW VALUES ('1', 1, 'um');
INSERT INTO T_ROW VALUES ('2', 2, 'dois');
INSERT INTO T_ROW VALUES ('001', 3, 'três');
INSERT INTO T_ROW VALUES (' 1 ', 4, NULL);
INSERT INTO T_ROW VALUES ('1a', 5, 'texto');
INSERT INTO T_ROW VALUES (NULL, 6, 'nulo');
INSERT INTO T_ROW VALUES ('1', 7, 'sete');
COMMIT;
)SQL";

// Counting the pairs of a threefold cross join takes far longer than any test may run.
const QString kEndlessQuery = QStringLiteral(
    "SELECT 1 AS EMPRESA, COUNT(*) AS N FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B CROSS JOIN RDB$FIELDS C "
    "CROSS JOIN RDB$FIELDS D");

// Room for every result of these tests ahead of the run.
constexpr qsizetype kRoomy = 64 * 1024 * 1024;

// One row telling how many queries of this kind had started before it: the order of fetching.
QString startOrder(const char* name)
{
    return QStringLiteral("SELECT '%1' AS EMPRESA, GEN_ID(G_STARTED, 1) AS SEQ, 'x' AS NOME FROM RDB$DATABASE").arg(name);
}

// `rows` rows of about 40 characters each (a cross join: recursion stops at 1024 levels).
QString manyRows(int rows)
{
    return QStringLiteral("SELECT 1 AS EMPRESA, I AS SEQ, LPAD(I, 40, '*') AS NOME FROM (SELECT FIRST %1 ROW_NUMBER() "
                          "OVER () AS I FROM RDB$TYPES A CROSS JOIN RDB$TYPES B) ORDER BY I")
        .arg(rows);
}

QString rowsOf(const QString& where)
{
    return QStringLiteral("SELECT EMPRESA, SEQ, NOME FROM T_ROW WHERE %1 ORDER BY SEQ").arg(where);
}

// The SEQ and NOME of every row, one "seq:nome" per row.
QStringList texts(const QueryResult& result)
{
    QStringList rows;
    const int seq = result.columnIndex(u"seq");
    const int nome = result.columnIndex(u"Nome");
    for (int row = 0; row < result.rowCount(); ++row)
        rows << result.value(row, seq).toString() + u':' + result.value(row, nome).toString();
    return rows;
}

// The database's connection without further attachments, as a server that refuses them.
class SingleAttachment final : public db::Connection {
public:
    explicit SingleAttachment(db::Connection& target) : target_(target) {}
    std::unique_ptr<db::ResultSet> query(const QString& sql) override { return target_.query(sql); }
    void execute(const QString& sql) override { target_.execute(sql); }
    std::unique_ptr<db::Transaction> startTransaction(int lockTimeoutSeconds) override
    {
        return target_.startTransaction(lockTimeoutSeconds);
    }

private:
    db::Connection& target_;
};

class QueryPrefetchTest : public ::testing::Test {
protected:
    QueryPrefetchTest()
        : database_({test::SqlScript::text(kFixture)}), connection_(db::Connection::open(database_.settings()))
    {
    }

    int count(const QString& sql) const
    {
        auto rows = connection_->query(sql);
        rows->next();
        return rows->text(0).toInt();
    }
    int fetchedRows() const { return count(QStringLiteral("SELECT GEN_ID(G_FETCHED, 0) FROM RDB$DATABASE")); }
    int attachments() const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
    }
    int statementsRunningElsewhere() const
    {
        return count(QStringLiteral(
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    }

    test::TempDatabase database_;
    std::unique_ptr<db::Connection> connection_;
};

TEST_F(QueryPrefetchTest, RunQueryKeepsTheEntityRowsInTheirOrder)
{
    const QueryResult result = runQuery(*connection_, rowsOf("1=1"), true, "1", "ACAOGOVERNO.REM");
    EXPECT_EQ(texts(result), QStringList({"1:um", "3:três", "4:", "7:sete"}))
        << "numbers compare by value, blanks around them aside; texts and NULL are other entities";
    EXPECT_EQ(result.columns(), QStringList({"EMPRESA", "SEQ", "NOME"}));
    EXPECT_EQ(result.columnIndex(u"nope"), -1);

    EXPECT_EQ(runQuery(*connection_, rowsOf("1=1"), false, "1", "CONTAS.REM").rowCount(), 7);
    EXPECT_EQ(texts(runQuery(*connection_, rowsOf("1=1"), true, "1A", "X.REM")), QStringList({"5:texto"}))
        << "a text entity compares case-blind";
    try {
        runQuery(*connection_, QStringLiteral("SELECT SEQ FROM T_ROW"), true, "1", "EMPENHO.REM");
        ADD_FAILURE() << "a result without EMPRESA cannot be restricted";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains("EMPENHO.REM")) << error.message().toStdString();
    }
}

TEST_F(QueryPrefetchTest, TakesEveryResultAsTheRunWouldFetchIt)
{
    struct Case {
        const char* name;
        int workers;
        bool furtherAttachments;
    };
    const Case cases[] = {{"two workers", 2, true}, {"one worker", 1, true}, {"no further attachment", 2, false}};
    // D counts its rows in a sequence as it reads them, which any attachment sees at once.
    const std::vector<QueryPrefetch::Query> plan = {{"A.REM", rowsOf("SEQ < 4"), true},
                                                    {"B.REM", rowsOf("SEQ > 1"), true},
                                                    {"C.REM", rowsOf("SEQ > 2"), false},
                                                    {"D.REM", rowsOf("SEQ = 7 AND GEN_ID(G_FETCHED, 1) > 0"), true},
                                                    {"E.REM", rowsOf("SEQ = 1"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SingleAttachment single(*connection_);
        db::Connection& run = c.furtherAttachments ? *connection_ : single;
        const int fetchedBefore = fetchedRows();
        QueryPrefetch prefetch(run, plan, "1", c.workers, kRoomy);
        const auto ignore = [] {};

        EXPECT_EQ(texts(prefetch.take(plan[0], run, ignore)), QStringList({"1:um", "3:três"}));
        // B is skipped, as a file whose preflight closed it; C keeps every entity's rows.
        EXPECT_EQ(texts(prefetch.take(plan[2], run, ignore)),
                  QStringList({"3:três", "4:", "5:texto", "6:nulo", "7:sete"}));
        // A text other than the planned one is fetched as asked, even once a worker is at the planned one.
        while (c.furtherAttachments && fetchedRows() == fetchedBefore)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(texts(prefetch.take({"D.REM", rowsOf("SEQ = 4"), true}, run, ignore)), QStringList({"4:"}));
        EXPECT_EQ(texts(prefetch.take(plan[4], run, ignore)), QStringList({"1:um"}));
        // A file the plan does not know, or one taken twice, is fetched on the spot.
        EXPECT_EQ(prefetch.take(plan[4], run, ignore).rowCount(), 1);
    }
}

TEST_F(QueryPrefetchTest, TheQueryTheRunWaitsForGoesFirstThenTheCostliest)
{
    struct Case {
        const char* name;
        qsizetype aheadBytes;
        QStringList started;  // in the order of the plan
    };
    // With no room ahead, nothing is fetched before the run asks for it.
    const Case cases[] = {{"room ahead", kRoomy, {"1", "3", "4", "2"}}, {"no room ahead", 0, {"1", "2", "3", "4"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection_->execute("ALTER SEQUENCE G_STARTED RESTART WITH 0");
        const std::vector<QueryPrefetch::Query> plan = {{"A.REM", startOrder("A"), false, 1},
                                                        {"B.REM", startOrder("B"), false, 30},
                                                        {"C.REM", startOrder("C"), false, 20},
                                                        {"D.REM", startOrder("D"), false, 500}};
        QueryPrefetch prefetch(*connection_, plan, "1", 1, c.aheadBytes);
        QStringList started;
        for (const QueryPrefetch::Query& query : plan) {
            // The run lingers on each file: the worker has all the time it wants to go ahead.
            if (c.aheadBytes > 0)
                while (prefetch.fetchTimes().size() < plan.size())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            started << prefetch.take(query, *connection_, [] {}).value(0, 1).toString();
        }
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(prefetch.fetchTimes().size(), plan.size()) << "each fetch is timed for the next run's order";
    }
}

TEST_F(QueryPrefetchTest, ALargeResultAheadWaitsAndStillComesWhole)
{
    const std::vector<QueryPrefetch::Query> plan = {{"A.REM", manyRows(3), true, 1},
                                                    {"B.REM", manyRows(5000), true, 300},
                                                    {"C.REM", manyRows(4000), true, 200},
                                                    {"D.REM", manyRows(10), true, 100}};
    for (const int workers : {1, 2, 3}) {
        SCOPED_TRACE(workers);
        QueryPrefetch prefetch(*connection_, plan, "1", workers, 1);
        for (const QueryPrefetch::Query& query : plan) {
            const QueryResult taken = prefetch.take(query, *connection_, [] {});
            const QueryResult direct = runQuery(*connection_, query.text, true, "1", query.arqREM);
            ASSERT_EQ(taken.rowCount(), direct.rowCount()) << query.arqREM.toStdString();
            EXPECT_EQ(texts(taken), texts(direct));
        }
    }
}

TEST_F(QueryPrefetchTest, ErrorOfAFetchAheadComesOutWhenItsFileIsTaken)
{
    const std::vector<QueryPrefetch::Query> plan = {{"A.REM", rowsOf("1=1"), true},
                                                    {"B.REM", QStringLiteral("SELECT * FROM NOPE"), true},
                                                    {"C.REM", rowsOf("1=1"), true}};
    QueryPrefetch prefetch(*connection_, plan, "1", 2, kRoomy);
    EXPECT_EQ(prefetch.take(plan[0], *connection_, [] {}).rowCount(), 4);
    try {
        prefetch.take(plan[1], *connection_, [] {});
        ADD_FAILURE() << "the failing query must fail when its file asks for it";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains("NOPE")) << error.message().toStdString();
    }
}

TEST_F(QueryPrefetchTest, StopAbortsAFetchUnderWayAndDetachesItsWorkers)
{
    const std::vector<QueryPrefetch::Query> plan = {{"A.REM", kEndlessQuery, true}, {"B.REM", rowsOf("1=1"), true}};
    {
        QueryPrefetch prefetch(*connection_, plan, "1", 2, kRoomy);
        while (statementsRunningElsewhere() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const QueryResult taken = prefetch.take(plan[1], *connection_, [] {});
        EXPECT_EQ(taken.rowCount(), 4) << "a later file does not wait for an earlier one";
        prefetch.stop();
        EXPECT_EQ(attachments(), 1) << "every further attachment is gone once stop() returns";
        EXPECT_EQ(prefetch.take(plan[1], *connection_, [] {}).rowCount(), 4) << "after a stop the run fetches itself";
    }
    EXPECT_EQ(attachments(), 1);
}

// A run of 250 rows: the bar gets a new value per percentage only, yet a cancel still acts at
// the very row it was asked at.
TEST(GenerationProgressTest, ProgressIsThrottledButCancelActsAtTheRow)
{
    test::TempInstallation installation({test::SqlScript::accountingSchema()});
    QDir(installation.programDir()).mkdir("out");
    Session session(installation.installation());
    Layout layout;
    layout.arqREM = "ACAOGOVERNO.REM";
    layout.recordLength = 4;
    layout.query = [](const RunValues&) {
        return QStringLiteral("WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N "
                              "WHERE I < 250) SELECT 1 AS EMPRESA, I AS SEQ FROM N");
    };
    layout.fields = {{column("SEQ"), FieldCode::N, 4}};
    LayoutCatalog catalog;
    catalog.add(layout);

    struct Observer : RunObserver {
        std::vector<std::pair<int, int>> calls;
        int eventsAfterQuery = -1;
        int cancelAt = -1;
        std::function<void()> cancel;
        void progress(int done, int total) override
        {
            calls.emplace_back(done, total);
            if (done == 0)
                eventsAfterQuery = 0;
        }
        void processEvents() override
        {
            if (eventsAfterQuery >= 0 && ++eventsAfterQuery == cancelAt)
                cancel();
        }
    };
    for (const int cancelAt : {-1, 137}) {
        SCOPED_TRACE(cancelAt);
        Observer observer;
        observer.cancelAt = cancelAt;
        GenerationRun run(session.connection(), catalog, "2015", installation.programDir() + "LOG_ERROS.XML",
                          observer);
        observer.cancel = [&run] { run.cancel(); };
        RunRequest request;
        request.empresa = "1";
        request.mes = "01";
        request.pasta = installation.programDir() + "out";
        request.selection = FileSelection::initial();
        request.selection.keepOnly({"ACAOGOVERNO"});
        run.run(request);

        // A cancelled file keeps its records under its incomplete name.
        QFile file(installation.programDir() + (cancelAt < 0 ? "out/acaogoverno.rem" : "out/acaogoverno.rem.incompleto"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (cancelAt < 0) {
            EXPECT_EQ(bytes.count("\r\n"), 250);
            EXPECT_LE(observer.calls.size(), 102u);
            ASSERT_FALSE(observer.calls.empty());
            EXPECT_EQ(observer.calls.back(), std::make_pair(251, 251)) << "the bar always ends full";
        } else {
            EXPECT_EQ(bytes.count("\r\n"), cancelAt) << "the row that took the cancel is the last one written";
            EXPECT_TRUE(bytes.endsWith("0137\r\n"));
        }
    }
}


// "Cancelar" pressed while a worker still fetches the rows the run waits for acts at once: the
// file is left unfinished and the worker's query is stopped, as a cancel at a row would.
TEST(GenerationProgressTest, CancelActsWhileTheRunWaitsForAFetchAhead)
{
    test::TempInstallation installation({test::SqlScript::accountingSchema()});
    QDir(installation.programDir()).mkdir("out");
    Session session(installation.installation());
    LayoutCatalog catalog;
    for (const auto& [arqREM, query] : {std::pair{"ACAOGOVERNO.REM", kEndlessQuery},
                                        std::pair{"PROGRAMATRABALHO.REM", QStringLiteral("SELECT 1 AS EMPRESA, 1 AS N FROM RDB$DATABASE")}}) {
        Layout layout;
        layout.arqREM = arqREM;
        layout.recordLength = 4;
        layout.query = [query](const RunValues&) { return query; };
        layout.fields = {{column("N"), FieldCode::N, 4}};
        catalog.add(layout);
    }

    struct Observer : RunObserver {
        std::function<void()> cancel;
        std::function<void()> stopTheQuery;
        bool waiting = false;      // the run has sent its query and waits for the rows
        int waitsAfterCancel = -1;
        void transcript(const QString&) override { waiting = true; }
        void processEvents() override
        {
            if (!waiting)
                return;
            if (waitsAfterCancel < 0)
                cancel();
            // Without the cancel acting, the endless query is ended from outside after about
            // five seconds so that the test fails instead of hanging.
            if (++waitsAfterCancel == 100)
                stopTheQuery();
        }
    };
    Observer observer;
    Session outside(installation.installation());
    GenerationRun run(session.connection(), catalog, "2015", installation.programDir() + "LOG_ERROS.XML", observer);
    run.setPrefetchWorkers(2);
    observer.cancel = [&run] { run.cancel(); };
    observer.stopTheQuery = [&outside] {
        outside.connection().execute(QStringLiteral("DELETE FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    };
    RunRequest request;
    request.empresa = "1";
    request.mes = "01";
    request.pasta = installation.programDir() + "out";
    request.selection = FileSelection::initial();
    request.selection.keepOnly({"ACAOGOVERNO", "PROGRAMATRABALHO"});
    const RunResult result = run.run(request);

    EXPECT_TRUE(result.cancelled) << result.text.toStdString();
    EXPECT_LT(observer.waitsAfterCancel, 100) << "the run waited for the query after the cancel";
    EXPECT_EQ(result.notGenerated, "acaogoverno.rem");
    EXPECT_EQ(QDir(request.pasta).entryList(QDir::Files), QStringList({"acaogoverno.rem.incompleto"}))
        << "no later file is written";
}

}  // namespace

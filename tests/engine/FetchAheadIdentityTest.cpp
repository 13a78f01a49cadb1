// A whole month fetched ahead, by any number of workers and in any order of queries, writes
// the same folder, the same log and tells its observer the same things in the same order as
// a run that fetches each file's rows when it reaches the file.

#include "Fifo.h"
#include "TempInstallation.h"

#include "database/Session.h"
#include "engine/GenerationRun.h"
#include "engine/QueryCosts.h"
#include "layouts/AllLayouts.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace korva;
using namespace korva::engine;

namespace {

const char kDamagedCosts[] = "\x00\xff=\n=12\nEMPENHO.REM=abc\nLIQUIDACAO.REM=-5\nCOTACAO.REM=1=2\n";

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every call of the observer but the fixed points, as text.
struct RecordingObserver : RunObserver {
    QStringList events;
    static QString rowText(const FileRow& row)
    {
        return QStringList{row.arquivo, row.status, row.tipoArquivo, row.linhas, row.data, row.tamanho,
                           row.resultado, QString::number(row.stateImage)}
            .join(u'|');
    }
    void runStarted() override { events << "started"; }
    void fileRowCreated(const FileRow& row) override { events << "created " + rowText(row); }
    void progress(int done, int total) override { events << QStringLiteral("progress %1/%2").arg(done).arg(total); }
    void fileClosed(const FileRow& row) override { events << "closed " + rowText(row); }
    void logMessageAdded(const LogMessage& message, const QString& contaErros, const QString& ignorado) override
    {
        events << QStringList{"log", message.status, message.arquivo, message.descricao, message.resolver,
                              QString::number(message.registro), contaErros, ignorado}
                      .join(u'|');
    }
    void duplicateIgnored(const QString& ignorado) override { events << "duplicate " + ignorado; }
    void transcript(const QString& block) override { events << "transcript " + block; }
    void cancelled() override { events << "cancelled"; }
    void runFinished(RunOutcome outcome, const QString& text) override
    {
        events << QStringLiteral("finished %1 %2").arg(static_cast<int>(outcome)).arg(text);
    }
};

struct Written {
    QMap<QString, QByteArray> files;
    QByteArray log;
    QStringList events;
};

class FetchAheadIdentity : public ::testing::Test {
protected:
    FetchAheadIdentity()
        : installation_({test::SqlScript::accountingSchema(),
                         test::SqlScript::file(qEnvironmentVariable("KORVA_SOURCE_DIR") + "/db/demo-data.sql")})
    {
        qputenv("KORVA_DIR", installation_.programDir().toLocal8Bit());
        QFile::copy(qEnvironmentVariable("KORVA_SOURCE_DIR") + "/db/AM_RECEITAS_2015.xml",
                    installation_.tabdefDir() + "AM_RECEITAS_2015.xml");
    }

    QString costsPath() const { return installation_.programDir() + queryCostsFileName(); }

    Written generate(const QString& name, int workers)
    {
        const QString folder = installation_.programDir() + name;
        QDir().mkpath(folder);
        const QString logPath = installation_.programDir() + "LOG_ERROS.XML";
        Session session(installation_.installation());
        const LayoutCatalog catalog = layouts::allLayouts();
        RecordingObserver observer;
        GenerationRun run(session.connection(), catalog, "2015", logPath, observer,
                          [] { return QDateTime(QDate(2015, 4, 10), QTime(9, 30)); });
        run.setPrefetchWorkers(workers);
        run.setQueryCostsPath(costsPath());
        RunRequest request;
        request.empresa = "1";
        request.mes = "03";
        request.pasta = folder;
        request.selection.rebuild(true, true, true, true, true);
        const RunResult result = run.run(request);
        EXPECT_NE(result.outcome, RunOutcome::Failed) << result.text.toStdString();

        Written written;
        for (const QString& file : QDir(folder).entryList(QDir::Files))
            written.files[file] = bytesOf(folder + '/' + file);
        written.log = bytesOf(logPath);
        // Each run writes into its own folder: the folder's name in the messages is no difference.
        written.events = observer.events.replaceInStrings(folder, "<pasta>");
        return written;
    }

    void writeCosts(const QByteArray& text) const
    {
        QFile file(costsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    test::TempInstallation installation_;
};

TEST_F(FetchAheadIdentity, EveryScheduleWritesWhatTheSequentialRunWrites)
{
    QFile::remove(costsPath());
    const Written sequential = generate("sequencial", 0);
    ASSERT_GT(sequential.files.size(), 20);
    ASSERT_TRUE(sequential.events.filter("log|").size() > 0) << "the month must have messages to compare";

    struct Case {
        const char* name;
        int workers;
        QByteArray costs;  // the cost file before the run; empty: the one the last run left
        bool fifo = false;  // a FIFO in place of the cost file: read, it would wait for a writer for ever
    };
    const Case cases[] = {
        {"one worker", 1, {}},
        {"two workers", 2, {}},
        {"four workers", 4, {}},
        // The first files made the costliest, so that the order of fetching is the reverse of the run's.
        {"reversed costs", 2, "ACAOGOVERNO.REM=90000\r\nPROGRAMATRABALHO.REM=80000\r\nDOTACAO.REM=70000\r\n"
                              "RETENCAOEMPENHO.REM=0\r\nMOVCONMENSAL.REM=0\r\n"},
        {"damaged cost file", 2, QByteArray::fromRawData(kDamagedCosts, sizeof kDamagedCosts - 1)},
        {"a FIFO for a cost file", 2, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.costs.isEmpty())
            writeCosts(c.costs);
        if (c.fifo) {
            if (!test::systemHasFifos())
                continue;  // no FIFO can lie where the cost file goes
            QFile::remove(costsPath());
            ASSERT_TRUE(test::makeFifo(costsPath()));
        }
        const Written ahead = generate(c.name, c.workers);
        EXPECT_EQ(ahead.files.keys(), sequential.files.keys());
        for (auto file = sequential.files.cbegin(); file != sequential.files.cend(); ++file)
            EXPECT_EQ(ahead.files.value(file.key()), file.value()) << file.key().toStdString();
        EXPECT_EQ(ahead.log, sequential.log);
        EXPECT_EQ(ahead.events, sequential.events);
    }
}

TEST_F(FetchAheadIdentity, TheRunKeepsEachQuerysFetchTimeForTheNext)
{
    writeCosts("garbage that is no cost file\n");
    generate("primeiro", 2);
    QFile file(costsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    for (const char* name : {"EMPENHO.REM=", "RETENCAOEMPENHO.REM=", "MOVCONMENSAL.REM="})
        EXPECT_TRUE(kept.contains(name)) << name << " in " << kept.toStdString();
    EXPECT_FALSE(kept.contains("garbage"));
}

}  // namespace

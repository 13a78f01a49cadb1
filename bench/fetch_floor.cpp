// The floor of a generation run: every statement that `korva gerar` sends for one entity and
// month, in the same order and through the same client library, each result fetched to its
// last row and nothing else done with it (no text forms, no encoding, no files).
//
// usage: fetch_floor --entidade N --mes MM [--grupos G,...] [--arquivos A,...] [--sql ARQUIVO] [--tempos]
//   --grupos, --arquivos  the files of the run, as for korva gerar (every group by default)
//   --sql     also writes the statements, in Windows-1252 and ended by ";", as an isql script
//   --tempos  prints each query's rows and milliseconds on stderr
// The installation is found like the program's: $KORVA_DIR, else the executable's folder.

#include "core/Windows1252.h"
#include "database/Connection.h"
#include "database/Installation.h"
#include "database/Session.h"
#include "engine/AccountingData.h"
#include "engine/RunPlan.h"
#include "layouts/AllLayouts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

using namespace korva;

// Passes every statement through to the real connection and keeps its text.
class RecordingConnection final : public db::Connection {
public:
    explicit RecordingConnection(db::Connection& target) : target_(target) {}

    std::unique_ptr<db::ResultSet> query(const QString& sql) override
    {
        statements_ << sql;
        return target_.query(sql);
    }
    void execute(const QString& sql) override
    {
        statements_ << sql;
        target_.execute(sql);
    }
    std::unique_ptr<db::Transaction> startTransaction(int lockTimeoutSeconds) override
    {
        return target_.startTransaction(lockTimeoutSeconds);
    }

    const QStringList& statements() const { return statements_; }

private:
    db::Connection& target_;
    QStringList statements_;
};

QString option(const QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

void writeScript(const QString& path, const QStringList& statements)
{
    QByteArray script;
    for (const QString& statement : statements) {
        appendWindows1252(script, statement);
        script.append(";\n");
    }
    script.append("COMMIT;\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
        throw std::runtime_error("fetch_floor: não foi possível gravar " + path.toStdString());
}

const char* const kUsage =
    "uso: fetch_floor --entidade N --mes MM [--grupos G,...] [--arquivos A,...] [--sql ARQUIVO] [--tempos]\n";

// The groups named as korva gerar takes them; every group when none is named.
bool chooseGroups(engine::RunRequest& request, const QString& names)
{
    if (names.isEmpty())
        return true;
    request.ckOrcam = request.ckContab = request.ckExecucao = request.ckJurid = false;
    for (const QString& name : names.toLower().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (name == u"orcamento")
            request.ckOrcam = true;
        else if (name == u"contabil")
            request.ckContab = true;
        else if (name == u"execucao")
            request.ckExecucao = true;
        else if (name == u"juridico")
            request.ckJurid = true;
        else
            return false;
    }
    return true;
}

int run(const QStringList& args)
{
    bool entityIsNumber = false;
    const int entity = option(args, QStringLiteral("--entidade")).toInt(&entityIsNumber);
    bool monthIsNumber = false;
    const int month = option(args, QStringLiteral("--mes")).toInt(&monthIsNumber);
    engine::RunRequest request;
    if (!entityIsNumber || !monthIsNumber || month < 1 || month > 12 ||
        !chooseGroups(request, option(args, QStringLiteral("--grupos")))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    request.selection.rebuild(request.ckOrcam, request.ckContab, request.ckExecucao, request.ckJurid, true);
    const QString files = option(args, QStringLiteral("--arquivos"));
    if (!files.isEmpty() && !request.selection.keepOnly(files.split(QLatin1Char(','), Qt::SkipEmptyParts)).isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const bool timings = args.contains(QStringLiteral("--tempos"));

    Session session{Installation(programFolder())};
    RecordingConnection connection(session.connection());

    // The reads and the clean-up the command makes before its run.
    engine::readScriptNumber(connection);
    engine::hasUnmappedRevenueCodes(connection);
    const QString mexer = engine::readClient(connection).mexer;
    engine::readEntities(connection);
    engine::cleanUpChartOfAccounts(connection);

    const engine::RunValues values{QString::number(entity), QStringLiteral("'%1'").arg(month, 2, 10, QLatin1Char('0')),
                                   mexer};
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    const engine::LogFn ignoreProblems = [](const QString&, const QString&, int) {};

    QElapsedTimer total;
    total.start();
    long long rowCount = 0;
    for (const engine::PlannedFile& file : engine::runPlan(catalog, request, mexer)) {
        const engine::Layout& layout = *file.layout;
        if (!request.selection.wants(layout.arqREM.left(layout.arqREM.size() - 4)))
            continue;
        QElapsedTimer clock;
        clock.start();
        if (layout.preflight && !layout.preflight(connection, values, ignoreProblems))
            continue;
        const auto rows = connection.query(layout.query(values));
        long long count = 0;
        while (rows->next())
            ++count;
        rowCount += count;
        if (timings)
            std::fprintf(stderr, "%-36s %9lld linhas %8lld ms\n", qPrintable(layout.arqREM), count,
                         static_cast<long long>(clock.elapsed()));
    }
    if (timings)
        std::fprintf(stderr, "%-36s %9lld linhas %8lld ms\n", "total", rowCount, static_cast<long long>(total.elapsed()));
    const QString scriptPath = option(args, QStringLiteral("--sql"));
    if (!scriptPath.isEmpty())
        writeScript(scriptPath, connection.statements());
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments().mid(1));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fetch_floor: %s\n", error.what());
        return 1;
    }
}

// The group "ATOS JURÍDICOS" run whole on the demonstration database.

#include "TempInstallation.h"

#include "database/Session.h"
#include "engine/GenerationRun.h"
#include "layouts/AllLayouts.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace korva {
namespace {

using test::SqlScript;
using test::TempInstallation;

// The group's files in the order the court's manual lists them, with their nominal record lengths.
const std::pair<const char*, int> kGroupFiles[] = {
    {"contrato.rem", 1020},
    {"itemadesaoata.rem", 413},
    {"adesaoatalicitacao.rem", 106},
    {"licitacao.rem", 373},
    {"itemlicitacao.rem", 397},
    {"cotacao.rem", 82},
    {"certidao.rem", 111},
    {"participantelicitacao.rem", 99},
    {"contratoempenho.rem", 36},
    {"publicacao.rem", 76},
    {"adesaoataempenho.rem", 56},
    {"licitacaoempenho.rem", 38},
    {"transferenciavoluntaria.rem", 1241},
    {"convenentetv.rem", 130},
    {"certidaotv.rem", 90},
    {"transferenciavoluntariaempenho.rem", 62},
};

class ClosedFiles : public engine::RunObserver {
public:
    void fileClosed(const engine::FileRow& row) override { rows.push_back(row); }
    std::vector<engine::FileRow> rows;
};

struct GroupRun {
    engine::RunResult result;
    std::vector<engine::FileRow> rows;
    std::vector<engine::LogMessage> log;
    QString folder;
};

GroupRun runGroup(const TempInstallation& installation, const QString& mes)
{
    const QString folder = installation.programDir() + QStringLiteral("out") + mes + u'/';
    QDir().mkpath(folder);
    Session session(installation.installation());
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    ClosedFiles observer;
    engine::GenerationRun run(session.connection(), catalog, QStringLiteral("2015"),
                              installation.programDir() + QStringLiteral("LOG_ERROS.XML"), observer);
    engine::RunRequest request;
    request.empresa = QStringLiteral("1");
    request.mes = mes;
    request.pasta = folder;
    request.ckOrcam = false;
    request.ckContab = false;
    request.ckExecucao = false;
    request.selection = engine::FileSelection::initial();
    GroupRun outcome;
    outcome.result = run.run(request);
    outcome.rows = observer.rows;
    outcome.log = run.log().messages();
    outcome.folder = folder;
    return outcome;
}

QList<QByteArray> recordsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

TEST(LegalActsGroupTest, DemoMonthsGiveAllSixteenFilesInOrderAtTheirLengths)
{
    const TempInstallation installation(
        {SqlScript::accountingSchema(),
         SqlScript::file(qEnvironmentVariable("KORVA_SOURCE_DIR") + QStringLiteral("/db/demo-data.sql"))});

    for (const QString& mes : {QStringLiteral("01"), QStringLiteral("03")}) {
        SCOPED_TRACE("month " + mes.toStdString());
        const GroupRun run = runGroup(installation, mes);
        ASSERT_EQ(run.rows.size(), std::size(kGroupFiles)) << run.result.text.toStdString();
        for (size_t i = 0; i < run.rows.size(); ++i) {
            const auto& [name, length] = kGroupFiles[i];
            SCOPED_TRACE(name);
            EXPECT_EQ(run.rows[i].arquivo, QLatin1String(name));
            EXPECT_EQ(run.rows[i].tipoArquivo, QStringLiteral("ATOS JURÍDICOS"));
            const QList<QByteArray> lines = recordsOf(run.folder + QLatin1String(name));
            EXPECT_FALSE(lines.isEmpty());
            for (const QByteArray& line : lines)
                EXPECT_EQ(line.size(), length);
        }
        if (mes == QLatin1String("03")) {
            // March carries data problems on purpose: every file with checks has something to show.
            for (const char* arquivo : {"CONTRATO.REM", "ITEMADESAOATA.REM", "ADESAOATALICITACAO.REM",
                                        "LICITACAO.REM", "ITEMLICITACAO.REM"}) {
                const auto fromFile = [&](const engine::LogMessage& m) { return m.arquivo == QLatin1String(arquivo); };
                EXPECT_TRUE(std::any_of(run.log.begin(), run.log.end(), fromFile)) << arquivo;
            }
            EXPECT_EQ(run.result.outcome, engine::RunOutcome::Errors);
        } else {
            EXPECT_TRUE(run.log.empty());
            EXPECT_EQ(run.result.outcome, engine::RunOutcome::Success);
        }
    }
}

}  // namespace
}  // namespace korva

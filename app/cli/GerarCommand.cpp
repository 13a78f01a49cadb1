// korva gerar: one generation run from the command line, as the window would run it.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/TerminalObserver.h"
#include "engine/AccountingData.h"
#include "engine/GenerationRun.h"
#include "engine/ProgramFiles.h"
#include "engine/RunParameters.h"
#include "layouts/AllLayouts.h"
#include "platform/SystemServices.h"

#include <QFileInfo>

namespace korva::cli {

namespace {

int parseMonth(const QString& text)
{
    bool isNumber = false;
    const int month = text.trimmed().toInt(&isNumber);
    if (text.trimmed().isEmpty())
        throw CommandError(QStringLiteral("Informe o mês de referência com --mes (1 a 12)."));
    if (!isNumber || month < 1 || month > 12 || text.trimmed().size() > 2)
        throw CommandError(QStringLiteral("Mês de referência inválido: '%1' (use 1 a 12).").arg(text));
    return month;
}

// The start-up checks of the desktop program apply to the command line as well.
void startupChecks(db::Connection& connection, const Installation& installation)
{
    if (engine::readScriptNumber(connection) < engine::kMinimumScriptNumber)
        throw CommandError(engine::outdatedScriptText());
    if (!QFileInfo::exists(engine::revenueTablePath(installation)))
        throw CommandError(engine::missingRevenueTableText());
    if (engine::hasUnmappedRevenueCodes(connection))
        printErr(terminalText(engine::unmappedRevenueText()));
}

}  // namespace

int gerarCommand(const QStringList& args)
{
    requireKnownOptions(args, {"--entidade", "--mes", "--pasta", "--grupos", "--arquivos"});
    const QString entityText = optionValue(args, QStringLiteral("--entidade")).trimmed();
    const int month = parseMonth(optionValue(args, QStringLiteral("--mes")));
    const QString folder = optionValue(args, QStringLiteral("--pasta"));
    const Groups groups = parseGroups(optionValue(args, QStringLiteral("--grupos")));
    const QString files = optionValue(args, QStringLiteral("--arquivos"));
    if (entityText.isEmpty())
        throw CommandError(QStringLiteral("Selecione uma Entidade. (--entidade N)"));
    if (folder.trimmed().isEmpty())
        throw CommandError(QStringLiteral("Informe a pasta onde os arquivos serão salvos com --pasta PASTA."));
    if (!QFileInfo(folder).isDir())
        throw CommandError(QStringLiteral("Local onde o Arquivo será gerado Inexistente! (%1)").arg(folder));

    const Installation installation = openInstallation();
    Session session(installation);
    db::Connection& connection = connect(session);
    // Held until the engine has started (see main); from here on Ctrl+C and SIGTERM cancel the
    // run as "Cancelar" does, one that came meanwhile included.
    platform::catchTerminationRequests();
    startupChecks(connection, installation);

    const engine::ClientRecord client = engine::readClient(connection);
    const auto entities = engine::readEntities(connection);
    bool entityIsNumber = false;
    const int entityNumber = entityText.toInt(&entityIsNumber);
    int entityPosition = -1;
    for (size_t i = 0; entityIsNumber && i < entities.size(); ++i) {
        if (entities[i].number == entityNumber)
            entityPosition = static_cast<int>(i);
    }
    if (entityPosition < 0)
        throw CommandError(QStringLiteral("Entidade '%1' não encontrada na tabela TABEMPRESA.").arg(entityText));

    engine::RunRequest request;
    request.empresa = QString::number(entityNumber);
    request.mes = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    request.pasta = folder;
    request.ckOrcam = groups.orcamento;
    request.ckContab = groups.contabil;
    request.ckExecucao = groups.execucao;
    request.ckJurid = groups.juridico;
    request.selection.rebuild(groups.orcamento, groups.contabil, groups.execucao, groups.juridico, true);
    if (!files.isEmpty()) {
        const QStringList unknown = request.selection.keepOnly(files.split(QLatin1Char(','), Qt::SkipEmptyParts));
        if (!unknown.isEmpty())
            throw CommandError(QStringLiteral("Arquivo(s) fora da lista dos grupos escolhidos: %1").arg(unknown.join(", ")));
    }

    engine::cleanUpChartOfAccounts(connection);

    // The window remembers the choices the same way.
    const QString parametersPath = engine::runParametersPath(installation);
    engine::RunParameters parameters = engine::RunParameters::read(parametersPath);
    parameters.caminho = folder;
    parameters.entidade = entityPosition;
    parameters.referencia = month - 1;
    parameters.ckOrca = groups.orcamento;
    parameters.ckCont = groups.contabil;
    parameters.ckExec = groups.execucao;
    parameters.ckJuri = groups.juridico;
    if (!parameters.write(parametersPath))
        printErr(QStringLiteral("Aviso: não foi possível gravar %1").arg(parametersPath));

    const engine::LayoutCatalog catalog = layouts::allLayouts();
    std::unique_ptr<engine::GenerationRun> run;
    TerminalObserver observer(platform::terminationRequested, [&run] { run->cancel(); });
    run = std::make_unique<engine::GenerationRun>(connection, catalog, client.mexer,
                                                  engine::logFilePath(programFolder()),
                                                  observer);
    run->setQueryCostsPath(engine::queryCostsPath(installation));
    const engine::RunResult result = run->run(request);
    platform::releaseTerminationRequests();

    // A cancelled run produced only part of the files: never an exit status of success.
    if (result.cancelled) {
        if (const QString note = engine::notGeneratedNote(result); !note.isEmpty())
            printErr(terminalText(note));
        return 2;
    }
    switch (result.outcome) {
    case engine::RunOutcome::Success:
    case engine::RunOutcome::Warnings:
        return 0;
    case engine::RunOutcome::Errors:
        return 1;
    case engine::RunOutcome::Failed:
    case engine::RunOutcome::Refused:
        break;
    }
    printErr(terminalText(result.text));
    return 2;
}

}  // namespace korva::cli

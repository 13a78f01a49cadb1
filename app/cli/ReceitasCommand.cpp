// korva receitas: the revenue mapping without the window. Lists the accounts with their court
// code, runs the automatic mapping, and exports or imports the mapping exchange file; with
// --salvar the result is saved as "Confirmar" saves it.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/TextHelpers.h"
#include "database/ErrorTranslation.h"
#include "mapping/AutomaticMapping.h"
#include "mapping/CourtRevenueTable.h"
#include "mapping/MappingExchange.h"
#include "mapping/MappingSave.h"

namespace korva::cli {

namespace {

struct ReceitasOptions {
    bool automatico = false;
    bool salvar = false;
    QString exportar;
    QString importar;
};

ReceitasOptions parseOptions(const QStringList& args)
{
    ReceitasOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--automatico")) {
            options.automatico = true;
        } else if (arg == QLatin1String("--salvar")) {
            options.salvar = true;
        } else if (arg == QLatin1String("--exportar") || arg == QLatin1String("--importar")) {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
                throw CommandError(QStringLiteral("A opção %1 precisa de um arquivo.").arg(arg));
            (arg == QLatin1String("--exportar") ? options.exportar : options.importar) = args[++i];
        } else {
            throw CommandError(QStringLiteral("Opção desconhecida: %1").arg(arg));
        }
    }
    const int actions = int(options.automatico) + int(!options.exportar.isEmpty()) + int(!options.importar.isEmpty());
    if (actions > 1)
        throw CommandError(QStringLiteral("Use só uma de --automatico, --exportar e --importar."));
    if (options.salvar && !options.automatico && options.importar.isEmpty())
        throw CommandError(QStringLiteral("--salvar acompanha --automatico ou --importar."));
    return options;
}

void listAccounts(const mapping::RevenueAccounts& accounts)
{
    printOut(QStringLiteral("  %1 %2 %3 %4")
                 .arg(QStringLiteral("Receita TCE"), -18)
                 .arg(QStringLiteral("Código Receita"), -14)
                 .arg(QStringLiteral("Ficha"), 6)
                 .arg(QStringLiteral("Descrição da Receita")));
    int unmapped = 0;
    for (int row = 0; row < accounts.size(); ++row) {
        const mapping::RevenueAccount& account = accounts.at(row);
        const bool missing = isBlank(account.COD_TCE);
        unmapped += missing ? 1 : 0;
        printOut(QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(missing ? QStringLiteral("*") : QStringLiteral(" "))
                     .arg(missing ? QStringLiteral("(sem código)") : account.COD_TCE, -18)
                     .arg(account.CODRE, -14)
                     .arg(account.FICHA, 6)
                     .arg(account.nomre));
    }
    printOut(QStringLiteral("%1 conta(s) de receita; %2 sem código de receita do TCE%3.")
                 .arg(accounts.size())
                 .arg(unmapped)
                 .arg(unmapped > 0 ? QStringLiteral(" (marcadas com *)") : QString()));
}

void listPending(const mapping::RevenueAccounts& accounts)
{
    for (const int row : accounts.pendingRows()) {
        const mapping::RevenueAccount& account = accounts.at(row);
        printOut(QStringLiteral("  %1 (ficha %2) -> %3").arg(account.CODRE).arg(account.FICHA).arg(account.COD_TCE));
    }
}

void show(const db::UserMessage& message)
{
    const QString text = terminalText(message.text);
    if (message.icon == db::UserMessage::Icon::Information)
        printOut(text);
    else
        printErr(message.caption.isEmpty() ? text : message.caption + QStringLiteral(": ") + text);
}

// Saves as "Confirmar" does; the exit status of the command.
int save(db::Connection& connection, mapping::RevenueAccounts& accounts, const Installation& installation)
{
    const mapping::SaveOutcome outcome = mapping::saveMapping(
        connection, accounts, [&installation](const QString& text) { return db::Tratar_Erro(text, installation); });
    for (const db::UserMessage& message : outcome.messages)
        show(message);
    if (outcome.endsProgram)
        return 2;
    return outcome.saved ? 0 : 1;
}

int notSaved()
{
    printOut(QStringLiteral("Nada foi gravado no banco de dados (use --salvar para gravar)."));
    return 0;
}

}  // namespace

int receitasCommand(const QStringList& args)
{
    const ReceitasOptions options = parseOptions(args);
    const Installation installation = openInstallation();
    Session session(installation);
    db::Connection& connection = connect(session);
    mapping::RevenueAccounts accounts;
    accounts.load(connection);

    if (options.automatico) {
        const auto courtTable = mapping::loadCourtRevenueTable(mapping::courtRevenueTablePath(installation));
        const mapping::AutomaticMappingResult result = mapping::mapAutomatically(accounts, courtTable);
        listPending(accounts);
        printOut(terminalText(result.complete ? mapping::automaticMappingCompleteText()
                                              : mapping::automaticMappingIncompleteText()));
        return options.salvar ? save(connection, accounts, installation) : notSaved();
    }
    if (!options.exportar.isEmpty()) {
        if (mapping::exportMapping(accounts, options.exportar) == mapping::ExportResult::FolderMissing)
            throw CommandError(QStringLiteral("Pasta inexistente para o arquivo: %1").arg(options.exportar));
        printOut(mapping::exportDoneText(options.exportar));
        return 0;
    }
    if (!options.importar.isEmpty()) {
        const mapping::ImportResult result = mapping::importMapping(accounts, options.importar);
        if (!result.fileFound)
            throw CommandError(QStringLiteral("Arquivo não encontrado: %1").arg(options.importar));
        listPending(accounts);
        if (result.applied)
            printOut(mapping::importDoneText());
        return options.salvar ? save(connection, accounts, installation) : notSaved();
    }
    listAccounts(accounts);
    return 0;
}

}  // namespace korva::cli

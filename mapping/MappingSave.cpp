#include "mapping/MappingSave.h"

#include "database/Connection.h"

namespace korva::mapping {

namespace {

using db::UserMessage;

class Save {
public:
    explicit Save(const ErrorTranslator& translate) : translate_(translate) {}

    // Runs `step`; a refusal is counted and translated.
    template <class Step>
    bool attempt(Step&& step)
    {
        try {
            step();
            return true;
        } catch (const db::DatabaseError& error) {
            ++outcome_.Erros;
            const db::ErrorTranslation translation = translate_(error.message());
            outcome_.messages.insert(outcome_.messages.end(), translation.messages.begin(), translation.messages.end());
            outcome_.endsProgram = outcome_.endsProgram || translation.endsProgram;
            return false;
        }
    }

    SaveOutcome finish(bool saved)
    {
        outcome_.saved = saved;
        if (saved)
            outcome_.messages.push_back({QString(), UserMessage::Icon::Information, saveSucceededText(), true});
        else
            outcome_.messages.push_back({QStringLiteral("Erro"), UserMessage::Icon::Error, saveFailedText(), true});
        return std::move(outcome_);
    }

private:
    const ErrorTranslator& translate_;
    SaveOutcome outcome_;
};

}  // namespace

SaveOutcome saveMapping(db::Connection& connection, RevenueAccounts& accounts, const ErrorTranslator& translate)
{
    Save save(translate);
    std::unique_ptr<db::Transaction> transaction;
    if (!save.attempt([&] { transaction = connection.startTransaction(); }))
        return save.finish(false);

    bool refused = false;
    for (const int row : accounts.pendingRows()) {
        const RevenueAccount& account = accounts.at(row);
        const db::Parameter code = account.COD_TCE.isEmpty() ? db::Parameter() : db::Parameter(account.COD_TCE);
        if (!save.attempt([&] { transaction->execute(mappingUpdateStatement(), {code, account.CODRE}); }))
            refused = true;
    }
    if (refused) {
        // Nothing of this save may stay; a failed rollback still ends the transaction when it is destroyed.
        save.attempt([&] { transaction->rollback(); });
        return save.finish(false);
    }
    if (!save.attempt([&] { transaction->commit(); }))
        return save.finish(false);
    accounts.acceptPending();
    return save.finish(true);
}

QString mappingUpdateStatement()
{
    return QStringLiteral("UPDATE RECTAB SET COD_TCE = ? WHERE CODRE = ?");
}

QString saveFailedText()
{
    return QStringLiteral("Erro ao Gravar o Registro!");
}

QString saveSucceededText()
{
    return QStringLiteral("Salvo com sucesso!");
}

}  // namespace korva::mapping

#include "mapping/MappingSave.h"

#include "database/Connection.h"

namespace korva::mapping {

namespace {

using db::UserMessage;

class Save {
public:
    explicit Save(const ErrorTranslator& translate) : translate_(translate) {}

    // Runs `step`; a refusal is counted and translated. A lock conflict is left to the caller.
    template <class Step>
    bool attempt(Step&& step)
    {
        try {
            step();
            return true;
        } catch (const db::LockConflictError&) {
            throw;
        } catch (const db::DatabaseError& error) {
            ++outcome_.Erros;
            const db::ErrorTranslation translation = translate_(error.message());
            outcome_.messages.insert(outcome_.messages.end(), translation.messages.begin(), translation.messages.end());
            outcome_.endsProgram = outcome_.endsProgram || translation.endsProgram;
            return false;
        }
    }

    // A refusal of the save itself, in the user's words.
    void refuse(const QString& text)
    {
        ++outcome_.Erros;
        outcome_.messages.push_back({QStringLiteral("Atenção"), UserMessage::Icon::Warning, text, true});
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

// The longest court code RECTAB.COD_TCE holds; 0 when the database does not tell, and the save
// is then left to its own refusal.
int courtCodeWidth(db::Connection& connection)
{
    try {
        const auto rows = connection.query(QStringLiteral(
            "SELECT COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) FROM RDB$RELATION_FIELDS R "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
            "WHERE R.RDB$RELATION_NAME = 'RECTAB' AND R.RDB$FIELD_NAME = 'COD_TCE'"));
        return rows->next() ? rows->text(0).toInt() : 0;
    } catch (const db::DatabaseError&) {
        return 0;
    }
}

QString tooLongCodesText(const RevenueAccounts& accounts, int width)
{
    QStringList lines;
    for (const int row : accounts.pendingRows()) {
        const RevenueAccount& account = accounts.at(row);
        if (width > 0 && account.COD_TCE.size() > width)
            lines << QStringLiteral("Receita %1 (ficha %2): código %3, com %4 caracteres.")
                         .arg(account.CODRE)
                         .arg(account.FICHA)
                         .arg(account.COD_TCE)
                         .arg(account.COD_TCE.size());
    }
    if (lines.isEmpty())
        return {};
    return QStringLiteral("O código da receita do TCE tem no máximo %1 caracteres; nada foi gravado.\r\r").arg(width)
           + lines.join(QLatin1Char('\r'));
}

QString revenueInUseText(const RevenueAccount& account)
{
    return QStringLiteral("Receita %1 (ficha %2): outro usuário está alterando a mesma receita; tente de novo.")
        .arg(account.CODRE)
        .arg(account.FICHA);
}

}  // namespace

SaveOutcome saveMapping(db::Connection& connection, RevenueAccounts& accounts, const ErrorTranslator& translate,
                        int lockTimeoutSeconds)
{
    Save save(translate);
    if (const QString tooLong = tooLongCodesText(accounts, courtCodeWidth(connection)); !tooLong.isEmpty()) {
        save.refuse(tooLong);
        return save.finish(false);
    }
    std::unique_ptr<db::Transaction> transaction;
    if (!save.attempt([&] { transaction = connection.startTransaction(lockTimeoutSeconds); }))
        return save.finish(false);

    bool refused = false;
    for (const int row : accounts.pendingRows()) {
        const RevenueAccount& account = accounts.at(row);
        const db::Parameter code = account.COD_TCE.isEmpty() ? db::Parameter() : db::Parameter(account.COD_TCE);
        try {
            if (!save.attempt([&] { transaction->execute(mappingUpdateStatement(), {code, account.CODRE}); }))
                refused = true;
        } catch (const db::LockConflictError&) {
            // Another user's change of the row: waiting for further rows would only prolong the failure.
            save.refuse(revenueInUseText(account));
            refused = true;
            break;
        }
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

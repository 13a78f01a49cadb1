#pragma once
// "Confirmar": every pending court code is written to RECTAB in one explicit transaction, all
// or nothing; each refusal of the database is translated for the user.

#include "database/ErrorTranslation.h"
#include "mapping/RevenueAccounts.h"

#include <functional>
#include <vector>

namespace korva::mapping {

struct SaveOutcome {
    bool saved = false;                     // committed
    int Erros = 0;                          // records the database refused
    std::vector<db::UserMessage> messages;  // translated refusals in order, then the end message
    bool endsProgram = false;               // a translated refusal asks the program to end
};

using ErrorTranslator = std::function<db::ErrorTranslation(const QString& databaseText)>;

// How long an update waits for a revenue another user is changing before the save gives up.
constexpr int kSaveLockTimeoutSeconds = 5;

// One parameterised update per pending row (its code, NULL when empty; keyed by CODRE), in the
// order of the edits. Every update is tried; when any fails, the transaction is rolled back and
// the rows stay pending so that a corrected save writes them all again. A code longer than the
// column is refused before anything is sent; a row another user holds past `lockTimeoutSeconds`
// ends the save with a word on it, and the program goes on.
SaveOutcome saveMapping(db::Connection& connection, RevenueAccounts& accounts, const ErrorTranslator& translate,
                        int lockTimeoutSeconds = kSaveLockTimeoutSeconds);

QString mappingUpdateStatement();
QString saveFailedText();     // "Erro ao Gravar o Registro!"
QString saveSucceededText();  // "Salvo com sucesso!"

}  // namespace korva::mapping

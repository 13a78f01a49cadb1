#pragma once
// What every command of the command line shares: output, failures, opening the installation.

#include "database/Installation.h"
#include "database/Session.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace korva::cli {

// A failure that ends the command with exit status 2 and its message on stderr.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& message);
    QString message() const;
};

void printOut(const QString& text);
void printErr(const QString& text);

// Line breaks of the suite's messages (CR) shown as terminal line breaks.
QString terminalText(QString text);

// Value of an option "--name value" (or "--name=value"); empty when absent.
QString optionValue(const QStringList& args, const QString& name);
// Rejects options not in `known` and options without their value.
void requireKnownOptions(const QStringList& args, const QStringList& known);

// The groups of REM files ticked with --grupos (orcamento, contabil, execucao, juridico).
struct Groups {
    bool orcamento = true;
    bool contabil = true;
    bool execucao = true;
    bool juridico = true;
};
// "contabil,execucao"; every group when the text is empty. Throws on an unknown name.
Groups parseGroups(const QString& text);

// The installation in the program folder, refusing when NUVEO.INI is absent or its year is bad.
Installation openInstallation();
// Connects, turning any failure into a CommandError that names the database.
db::Connection& connect(Session& session);

}  // namespace korva::cli

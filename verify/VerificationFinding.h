#pragma once
// What the check of a folder of REM files found, as data: the command line prints it, the
// generation window shows it in a grid. It never touches the validation log of a run.

#include "verify/Amount.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace korva::verify {

enum class FindingSeverity { Erro, Advertencia };

// "ERRO" or "ADVERTENCIA", the status texts of the validation log.
QString severityText(FindingSeverity severity);

struct VerificationFinding {
    FindingSeverity severity = FindingSeverity::Erro;
    QString arquivo;  // the file's name as found in the folder; empty for the folder itself
    int linha = 0;    // line of the file, first 1; 0 for the file as a whole
    int campo = 0;    // field of the layout, first 1; 0 for the whole record
    QString mensagem;
};

// The totals of one REM file, for the clerk to hold against the accounting's monthly balance.
struct AmountTotal {
    int campo = 0;   // field of the layout, first 1
    QString nome;    // the column it is written from
    AmountSum soma;
};

struct FileTotals {
    QString arquivo;
    int registros = 0;
    int ilegiveis = 0;  // records whose fields could not be located, left out of the sums
    std::vector<AmountTotal> valores;
};

struct VerificationReport {
    QString pasta;
    QStringList arquivos;  // the REM files read, in the order checked
    std::vector<VerificationFinding> findings;
    std::vector<FileTotals> totais;  // per REM file read, in name order

    int count(FindingSeverity severity) const;
    // 0 nothing found, 1 warnings only, 2 at least one error.
    int exitStatus() const;
    // "12 arquivo(s) verificado(s): 2 erro(s), 1 advertência(s)."
    QString summary() const;
};

}  // namespace korva::verify

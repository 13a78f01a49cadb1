/*
 * Runs the folder-level accounting checks. Each movement file that is present has its debit and
 * credit columns summed and compared. The accounts of the movement files and of the retentions
 * file are then looked up in the chart file's posting marks. The chart is read once into a hash
 * keyed by account code. When the chart is absent, each non-empty file that needs it gets one
 * warning instead of per-record checks. Every finding here is a warning, and they come out in
 * movementFiles order, then the retentions file.
 */
#include "verify/LedgerChecks.h"

#include "verify/RecordFields.h"

#include <QHash>

namespace korva::verify {

namespace {

const QString kChart = QStringLiteral("CONTAS.REM");
const QString kRetentions = QStringLiteral("RETENCAOEMPENHO.REM");

// A column missing from the layout gives field -1, so amountAt yields nothing and the record adds
// 0, as does a blank or unreadable amount. Example: debits 100.00 and 50.00 against one credit of
// 150.00 both sum to 15000 cents, so no finding is raised.
void checkBalance(const FolderFile& file, std::vector<VerificationFinding>& findings)
{
    const int debitField = fieldNamed(*file.layout, QStringLiteral("DEBITO"));
    const int creditField = fieldNamed(*file.layout, QStringLiteral("CREDITO"));
    AmountSum debits;
    AmountSum credits;
    for (const VerifiedRecord& record : file.records) {
        debits.add(amountAt(record, debitField).value_or(0));
        credits.add(amountAt(record, creditField).value_or(0));
    }
    // An overflowed sum has no exact total to compare, so the balance check ends without a
    // finding.
    if (debits.overflowed() || credits.overflowed() || debits.cents() == credits.cents())
        return;
    // Line and field 0 mark a finding about the whole file rather than one record.
    findings.push_back({FindingSeverity::Advertencia, file.name, 0, 0,
                        QStringLiteral("débitos e créditos não se igualam: débitos %1, créditos %2, diferença %3")
                            .arg(amountText(debits), amountText(credits), amountText(difference(debits, credits)))});
}

// The posting mark of every account of the chart, by its code as written.
QHash<QString, QString> postingMarks(const FolderFile& chart)
{
    QHash<QString, QString> marks;
    const int accountField = fieldNamed(*chart.layout, QStringLiteral("BALCO"));
    const int markField = fieldNamed(*chart.layout, QStringLiteral("ESCRITURACAO"));
    // Codes are trimmed here and in checkAccounts so padding never stops a match. A duplicate code
    // keeps the mark of its last record, since QHash::insert replaces.
    for (const VerifiedRecord& record : chart.records)
        marks.insert(record.field(accountField).trimmed().toString(), record.field(markField).trimmed().toString());
    return marks;
}

// `posting` is true only for movement files, the only ones that also need the account to be open
// to postings.
void checkAccounts(const FolderFile& file, const QString& accountColumn, bool posting, const QHash<QString, QString>& marks,
                   std::vector<VerificationFinding>& findings)
{
    const int field = fieldNamed(*file.layout, accountColumn);
    for (const VerifiedRecord& record : file.records) {
        const QString account = record.field(field).trimmed().toString();
        // A retention without a revenue entry carries no account; there is nothing to look up.
        if (account.isEmpty())
            continue;
        const auto mark = marks.constFind(account);
        if (mark == marks.cend()) {
            findings.push_back({FindingSeverity::Advertencia, file.name, record.line, field + 1,
                                QStringLiteral("conta %1 não consta de %2 desta pasta").arg(account, kChart)});
        } else if (posting && *mark != QLatin1String("S")) {
            findings.push_back({FindingSeverity::Advertencia, file.name, record.line, field + 1,
                                QStringLiteral("movimento na conta %1, que não é de escrituração em %2 (marca \"%3\")")
                                    .arg(account, kChart, *mark)});
        }
    }
}

}  // namespace

const QStringList& movementFiles()
{
    static const QStringList files = {QStringLiteral("MOVCONINICIAL.REM"), QStringLiteral("MOVCONMENSAL.REM"),
                                      QStringLiteral("MOVCONFINAL.REM")};
    return files;
}

std::vector<VerificationFinding> ledgerChecks(const FolderFiles& folder)
{
    std::vector<VerificationFinding> findings;
    const auto chart = folder.find(kChart);
    // With no chart the hash stays empty. The lambda compares `chart` itself to tell a missing
    // chart from an empty one.
    const QHash<QString, QString> marks = chart != folder.end() ? postingMarks(chart->second) : QHash<QString, QString>();
    auto checkAgainstChart = [&](const QString& name, const QString& accountColumn, bool posting) {
        const auto file = folder.find(name);
        // Absent or empty files are skipped before the missing-chart warning, so the warning only
        // appears where there were accounts to check.
        if (file == folder.end() || file->second.records.empty())
            return;
        if (chart == folder.end()) {
            findings.push_back({FindingSeverity::Advertencia, file->second.name, 0, 0,
                                QStringLiteral("%1 não está na pasta: as contas deste arquivo não foram conferidas").arg(kChart)});
            return;
        }
        checkAccounts(file->second, accountColumn, posting, marks, findings);
    };
    for (const QString& name : movementFiles()) {
        const auto file = folder.find(name);
        // The balance is checked even when the chart is missing, since it needs only the file
        // itself.
        if (file != folder.end())
            checkBalance(file->second, findings);
        checkAgainstChart(name, QStringLiteral("BALCO"), true);
    }
    // Retentions are looked up by BALCO_TCE with `posting` false: only the account's presence in
    // the chart is required.
    checkAgainstChart(kRetentions, QStringLiteral("BALCO_TCE"), false);
    return findings;
}

}  // namespace korva::verify

/*
 * Warns about budget movements and revenue entries whose keys are not listed in the year's budget
 * or revenue-estimate files, of this folder or of the earlier folders given. Each check gathers a
 * Listing of keys from every folder's listing file, then tests each record of the citing file
 * against it. The check is skipped when no folder has that listing file with records. Keys are
 * normalised so that the two files' ways of writing the same value compare equal: budget lines
 * through keyPart joined by a separator, revenue codes through revenueCode.
 */
#include "verify/BudgetReferences.h"

#include "verify/RecordFields.h"

#include <QSet>

namespace korva::verify {

namespace {

const QString kBudget = QStringLiteral("DOTACAO.REM");
const QString kBudgetMovements = QStringLiteral("MOVDOTMENSAL.REM");
const QString kRevenueEstimates = QStringLiteral("PREVISAORECEITA.REM");
const QString kRevenueEntries = QStringLiteral("RECEITALANCADA.REM");

// A revenue code is written with its dots and blanks on the right in the estimates and as digits
// with zeros on the left in the entries: only its digits and letters count.
QString revenueCode(QStringView text)
{
    // For example, "1.1.2.0.00" keeps "11200", and "000011200" loses its zeros to give the same
    // "11200".
    QString code;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            code += c;
    }
    // At least one character is kept, so "000" gives "0".
    while (code.size() > 1 && code.front() == u'0')
        code.remove(0, 1);
    return code;
}

QString budgetLine(const VerifiedRecord& record, const std::vector<int>& fields)
{
    // Each part goes through keyPart, which trims it and drops leading zeros from all-digit
    // values, so padded and unpadded numbers give the same line.
    QStringList parts;
    for (const int field : fields)
        parts << keyPart(record.field(field));
    return parts.join(QChar(0x1F));
}

// Budget lines opened by a special or extraordinary credit have no appropriation of their own,
// so DOTACAO.REM leaves them out; their movements carry the credit's account.
bool opensAdditionalCredit(const QString& account)
{
    return account.startsWith(QLatin1String("5221202")) || account.startsWith(QLatin1String("5221203"));
}

struct Listing {
    // Keys of every folder that has the file, unioned.
    QSet<QString> keys;
    bool sent = false;  // some folder has the listing file with records
};

// `keyFor(layout)` gives the key of a record of that layout; the fields are looked up once per file.
template <typename KeyFor>
void collect(const FolderFiles& folder, const QString& name, Listing& listing, KeyFor keyFor)
{
    // A file without records does not count as sent, so an empty listing file leaves the check
    // off.
    const auto file = folder.find(name);
    if (file == folder.end() || file->second.records.empty())
        return;
    listing.sent = true;
    // The key function is built per file, because each folder's file has its own layout and field
    // indices.
    const auto keyOf = keyFor(*file->second.layout);
    for (const VerifiedRecord& record : file->second.records)
        listing.keys.insert(keyOf(record));
}

// Same order as budgetLineColumns, so the keys of both files line up part by part and the messages
// can pair names with values.
std::vector<int> budgetLineFields(const engine::Layout& layout)
{
    std::vector<int> fields;
    for (const QString& column : budgetLineColumns())
        fields.push_back(fieldNamed(layout, column));
    return fields;
}

void checkBudgetMovements(const FolderFiles& folder, const std::vector<FolderFiles>& earlier,
                          std::vector<VerificationFinding>& findings)
{
    const auto movements = folder.find(kBudgetMovements);
    // Nothing to check when the folder has no movements.
    if (movements == folder.end() || movements->second.records.empty())
        return;
    // Given a layout, returns a lambda that captures that layout's field indices and maps a record
    // to its budget line.
    const auto keyFor = [](const engine::Layout& layout) {
        return [fields = budgetLineFields(layout)](const VerifiedRecord& record) { return budgetLine(record, fields); };
    };
    Listing lines;
    collect(folder, kBudget, lines, keyFor);
    for (const FolderFiles& before : earlier)
        collect(before, kBudget, lines, keyFor);
    // Without the January budget at hand there is nothing to hold the movements against.
    if (!lines.sent)
        return;
    const FolderFile& file = movements->second;
    // Looked up in the movements' own layout, not in the budget's.
    const std::vector<int> fields = budgetLineFields(*file.layout);
    const int accountField = fieldNamed(*file.layout, QStringLiteral("CONTABIL"));
    for (const VerifiedRecord& record : file.records) {
        // A movement passes when its line is listed, or when its account opens an additional
        // credit and so has no line of its own.
        if (lines.keys.contains(budgetLine(record, fields)) ||
            opensAdditionalCredit(record.field(accountField).trimmed().toString()))
            continue;
        QStringList written;
        // Lists each column with its value as the record writes it, trimmed, so the clerk can find
        // the line.
        for (size_t i = 0; i < fields.size(); ++i)
            written << QStringLiteral("%1 %2").arg(budgetLineColumns()[qsizetype(i)], record.field(fields[i]).trimmed());
        // Points at the movement's line and at the first budget-line field, counted from one.
        findings.push_back({FindingSeverity::Advertencia, file.name, record.line, fields.front() + 1,
                            QStringLiteral("dotação (%1) não consta de %2 desta pasta nem das pastas de meses anteriores")
                                .arg(written.join(QStringLiteral(", ")), kBudget)});
    }
}

// Follows the same pattern for revenue: entries are checked against the codes of every folder's
// estimates file.
void checkRevenueEntries(const FolderFiles& folder, const std::vector<FolderFiles>& earlier,
                         std::vector<VerificationFinding>& findings)
{
    const auto entries = folder.find(kRevenueEntries);
    if (entries == folder.end() || entries->second.records.empty())
        return;
    const auto keyFor = [](const engine::Layout& layout) {
        return [field = fieldNamed(layout, QStringLiteral("CODIGO"))](const VerifiedRecord& record) {
            return revenueCode(record.field(field));
        };
    };
    Listing codes;
    collect(folder, kRevenueEstimates, codes, keyFor);
    for (const FolderFiles& before : earlier)
        collect(before, kRevenueEstimates, codes, keyFor);
    // Skipped when no folder sent estimates with records.
    if (!codes.sent)
        return;
    const FolderFile& file = entries->second;
    const int field = fieldNamed(*file.layout, QStringLiteral("CODIGO"));
    for (const VerifiedRecord& record : file.records) {
        if (codes.keys.contains(revenueCode(record.field(field))))
            continue;
        // The message quotes the code as written, not its normalised form.
        findings.push_back({FindingSeverity::Advertencia, file.name, record.line, field + 1,
                            QStringLiteral("receita %1 não consta de %2 desta pasta nem das pastas de meses anteriores")
                                .arg(record.field(field).trimmed(), kRevenueEstimates)});
    }
}

}  // namespace

const QStringList& budgetLineColumns()
{
    // The ten columns in the order that budgetLine joins them; the order matters for key equality.
    static const QStringList columns = {QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"),     QStringLiteral("MODALIDADE"),
                                        QStringLiteral("ELEMENTO"),  QStringLiteral("UNIDADE"),   QStringLiteral("FONCODIGO"),
                                        QStringLiteral("PROJATIV"),  QStringLiteral("FUNCAO"),    QStringLiteral("SUBFUNCAO"),
                                        QStringLiteral("PROGRAMA")};
    return columns;
}

std::vector<VerificationFinding> budgetReferenceChecks(const FolderFiles& folder, const std::vector<FolderFiles>& earlier)
{
    std::vector<VerificationFinding> findings;
    // Movement findings come first, then revenue findings.
    checkBudgetMovements(folder, earlier, findings);
    checkRevenueEntries(folder, earlier, findings);
    return findings;
}

}  // namespace korva::verify

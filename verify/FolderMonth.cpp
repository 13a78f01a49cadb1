/*
 * Finds the month a folder's records speak for and warns about files dated in another one.
 * folderMonth casts one vote per record for the month of its date column, in the dated files of
 * monthDates, and one per record for the YYYYMM reference field of any layout ending with one,
 * then picks the month with most votes. expectedMonth lets the given period override that vote,
 * and otherMonthFindings uses the resulting month to find files whose dated records fall outside
 * it. Months are year * 12 + month - 1 throughout.
 */
#include "verify/FolderMonth.h"

#include "verify/FieldFormatChecks.h"
#include "verify/RecordFields.h"

#include <map>

namespace korva::verify {

namespace {

// Year * 12 + month - 1 of an AAAAMM reference field; nothing when it is no month.
std::optional<int> referenceMonthAt(const VerifiedRecord& record, int field)
{
    const QStringView value = record.field(field);
    // Example: "202403" gives 2024 * 12 + 3 - 1 = 24290; a length other than 6, a year of 0 or a
    // month of 13 gives nothing.
    if (value.size() != 6)
        return std::nullopt;
    bool yearRead = false;
    bool monthRead = false;
    const int year = value.first(4).toInt(&yearRead);
    const int month = value.sliced(4).toInt(&monthRead);
    if (!yearRead || !monthRead || year == 0 || month < 1 || month > 12)
        return std::nullopt;
    return year * 12 + month - 1;
}

}  // namespace

const std::vector<MonthDate>& monthDates()
{
    static const std::vector<MonthDate> dates = {
        {QStringLiteral("EMPENHO.REM"), QStringLiteral("DATAE")},
        {QStringLiteral("ESTORNOEMPENHO.REM"), QStringLiteral("DT_ESTORNO")},
        {QStringLiteral("LIQUIDACAO.REM"), QStringLiteral("DATAE")},
        {QStringLiteral("ANULACAOLIQUIDACAO.REM"), QStringLiteral("DATAE")},
        {QStringLiteral("PAGAMENTOMENSAL.REM"), QStringLiteral("DTLAN")},
        {QStringLiteral("ANULACAOPAGAMENTOMENSAL.REM"), QStringLiteral("DTLAN")},
        {QStringLiteral("RETENCAOEMPENHO.REM"), QStringLiteral("DT_PAG")},
        {QStringLiteral("MOVDOTMENSAL.REM"), QStringLiteral("DTLAN")},
    };
    return dates;
}

std::optional<int> folderMonth(const FolderFiles& folder)
{
    std::map<int, int> counts;
    for (const MonthDate& dated : monthDates()) {
        const auto file = folder.find(dated.file);
        if (file == folder.end())
            continue;
        const int field = fieldNamed(*file->second.layout, dated.column);
        for (const VerifiedRecord& record : file->second.records) {
            // A record whose date gives no month casts no vote.
            if (const std::optional<int> month = monthIndexAt(record, field))
                ++counts[*month];
        }
    }
    for (const auto& [name, file] : folder) {
        const int field = referenceFieldIndex(*file.layout);
        // field is -1 for layouts without a reference field, and then the loop does not run.
        for (size_t i = 0; field >= 0 && i < file.records.size(); ++i) {
            if (const std::optional<int> month = referenceMonthAt(file.records[i], field))
                ++counts[*month];
        }
    }
    std::optional<int> best;
    int bestCount = 0;
    // counts is ordered by month, so with >= a tie goes to the later month: 5 votes for February
    // and 5 for March give March.
    for (const auto& [month, count] : counts) {
        // On a tie the later month: a folder reused for the next month holds the newer files.
        if (count >= bestCount) {
            best = month;
            bestCount = count;
        }
    }
    return best;
}

std::optional<int> expectedMonth(const FolderFiles& folder, const ReferencePeriod& period)
{
    const std::optional<int> told = folderMonth(folder);
    if (period.month == 0)
        return told;
    // The year is the given one, or else the told index divided by 12 (24290 / 12 = 2024); with
    // neither, no month can be expected.
    const int year = period.year != 0 ? period.year : told ? *told / 12 : 0;
    if (year == 0)
        return std::nullopt;
    return year * 12 + period.month - 1;
}

std::vector<VerificationFinding> otherMonthFindings(const FolderFiles& folder, int month)
{
    std::vector<VerificationFinding> findings;
    for (const MonthDate& dated : monthDates()) {
        const auto found = folder.find(dated.file);
        if (found == folder.end())
            continue;
        const FolderFile& file = found->second;
        const int field = fieldNamed(*file.layout, dated.column);
        int others = 0;
        const VerifiedRecord* first = nullptr;
        int firstMonth = 0;
        for (const VerifiedRecord& record : file.records) {
            const std::optional<int> recordMonth = monthIndexAt(record, field);
            // Records with no readable month are neither counted nor reported.
            if (!recordMonth || *recordMonth == month)
                continue;
            if (!first) {
                first = &record;
                firstMonth = *recordMonth;
            }
            ++others;
        }
        if (!first)
            continue;
        // The warning sits on the first off-month record at its 1-based date column, and the total
        // it quotes is records.size(), the located records only.
        findings.push_back({FindingSeverity::Advertencia, file.name, first->line, field + 1,
                            QStringLiteral("arquivo de outro mês: %1 de %2 registro(s) com %3 fora de %4, o primeiro de %5")
                                .arg(others)
                                .arg(file.records.size())
                                .arg(dated.column, monthText(month), monthText(firstMonth))});
    }
    return findings;
}

}  // namespace korva::verify

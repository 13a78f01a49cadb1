/*
 * Sums, for each REM file of a folder in name order, its record count and every V-coded field over
 * the located records, and formats those totals as aligned text lines. totalsLines pads file names
 * to the longest one so the columns line up.
 */
#include "verify/FolderTotals.h"

#include "verify/RecordFields.h"

#include <algorithm>

namespace korva::verify {

std::vector<FileTotals> folderTotals(const FolderFiles& folder)
{
    std::vector<FileTotals> totals;
    for (const auto& [upperName, file] : folder) {
        // Unreadable records are the ones counted but not located, so they stay out of every sum.
        FileTotals fileTotals{file.name, file.recordCount, file.recordCount - int(file.records.size()), {}};
        for (size_t i = 0; i < file.layout->fields.size(); ++i) {
            const engine::FieldSpec& field = file.layout->fields[i];
            if (field.code != FieldCode::V)
                continue;
            AmountTotal total{int(i) + 1, field.source.text, {}};
            for (const VerifiedRecord& record : file.records)
                total.soma.add(amountAt(record, int(i)).value_or(0));
            fileTotals.valores.push_back(std::move(total));
        }
        totals.push_back(std::move(fileTotals));
    }
    return totals;
}

QStringList totalsLines(const std::vector<FileTotals>& totals)
{
    qsizetype nameWidth = 0;
    for (const FileTotals& file : totals)
        nameWidth = std::max(nameWidth, file.arquivo.size());
    QStringList lines;
    for (const FileTotals& file : totals) {
        QString head = QStringLiteral("%1 %2 registro(s)").arg(file.arquivo.leftJustified(nameWidth)).arg(file.registros, 7);
        if (file.ilegiveis > 0)
            head += QStringLiteral(", %1 ilegível(is) fora das somas").arg(file.ilegiveis);
        // A file without V fields still gets one line; with fields, the head repeats on each
        // field's line.
        if (file.valores.empty())
            lines << head;
        for (const AmountTotal& total : file.valores)
            lines << QStringLiteral("%1  campo %2 %3 %4")
                         .arg(head)
                         .arg(total.campo, 2)
                         .arg(total.nome.leftJustified(8), amountText(total.soma).rightJustified(22));
    }
    return lines;
}

}  // namespace korva::verify

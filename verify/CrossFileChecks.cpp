/*
 * Checks that keys cited by one file of a folder are listed by the file that owns them:
 * commitments by EMPENHO.REM, tenders by LICITACAO.REM and contracts by CONTRATO.REM. keyCitations
 * says which file cites which kind of key in which columns, and keyListings says where each kind
 * is listed. keyFields turns column names into field indices of a file's layout, and keyPart
 * normalises each part so that zero-padded numbers match. crossFileChecks gathers the known keys
 * from the folder, and for kinds other than tenders from earlier folders too, then warns once per
 * unmatched record. When no month is given, it also flags reference fields that differ from the
 * folder's most common value.
 */
#include "verify/CrossFileChecks.h"

#include "verify/FieldFormatChecks.h"
#include "verify/FolderMonth.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace korva::verify {

namespace {

const QString kCommitments = QStringLiteral("EMPENHO.REM");
const QString kTenders = QStringLiteral("LICITACAO.REM");
const QString kContracts = QStringLiteral("CONTRATO.REM");

// Each list holds alternative names for one key part; any one of them matches.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result << QString::fromLatin1(name);
    return result;
}

// Three parts in a fixed order: number, year, unit.
CitedKeys commitmentsOf(const char* file) { return {KeyKind::Commitment, QString::fromLatin1(file), commitmentKeyColumns()}; }

CitedKeys tendersOf(const char* file) { return {KeyKind::Tender, QString::fromLatin1(file), {names({"PROCLIC"})}}; }

// Contract falls out of the switch to the last return, so every kind yields a file name.
QString listingFile(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Commitment: return kCommitments;
    case KeyKind::Tender: return kTenders;
    case KeyKind::Contract: break;
    }
    return kContracts;
}

// Normalised parts, so "000123" in one file matches "123" in another.
QStringList keyOf(const VerifiedRecord& record, const std::vector<int>& fields)
{
    QStringList parts;
    for (const int index : fields)
        parts << keyPart(record.field(index));
    return parts;
}

// The key's parts as the record writes them, for the messages.
QStringList keyAsWritten(const VerifiedRecord& record, const std::vector<int>& fields)
{
    QStringList parts;
    for (const int index : fields)
        parts << record.field(index).trimmed().toString();
    return parts;
}

// The parts joined with a separator into one set key.
QString joined(const QStringList& key) { return key.join(QChar(0x1F)); }

// Keys of `kind` listed by the folder's files; `present` tells whether the listing file is there.
QSet<QString> listedKeys(const FolderFiles& folder, KeyKind kind, bool* present = nullptr)
{
    QSet<QString> keys;
    for (const CitedKeys& listing : keyListings()) {
        const auto file = folder.find(listing.citingFile);
        // All listings of a kind are unioned; contracts are taken from both CODIGO and
        // CONTRATO_SUP of CONTRATO.REM.
        if (listing.kind != kind || file == folder.end())
            continue;
        // Set as soon as the file exists, even when its layout lacks the columns or it has no
        // records.
        if (present)
            *present = true;
        const std::vector<int> fields = keyFields(*file->second.layout, listing.columns);
        if (fields.empty())
            continue;
        for (const VerifiedRecord& record : file->second.records)
            keys.insert(joined(keyOf(record, fields)));
    }
    return keys;
}

QString keyText(KeyKind kind, const QStringList& key)
{
    switch (kind) {
    // A missing part reads as empty text rather than failing.
    case KeyKind::Commitment: return QStringLiteral("empenho %1 de %2, unidade %3").arg(key.value(0), key.value(1), key.value(2));
    case KeyKind::Tender: return QStringLiteral("licitação %1").arg(key.value(0));
    case KeyKind::Contract: break;
    }
    return QStringLiteral("contrato %1").arg(key.value(0));
}

// The units under which EMPENHO.REM lists each commitment number of a year, so that a commitment
// cited under another unit is told apart from one that is missing.
class CommitmentUnits {
public:
    // Keeps this folder apart from earlier ones, so the message can tell which one lists the
    // commitment.
    CommitmentUnits(const FolderFiles& folder, const std::vector<FolderFiles>& earlier)
    {
        add(folder, folder_);
        for (const FolderFiles& before : earlier)
            add(before, earlier_);
    }

    // "consta de EMPENHO.REM com a unidade 020201" when the number and year of `key` (number,
    // year, unit) are listed only under other units; empty otherwise.
    QString otherUnitText(const QStringList& key) const
    {
        // The number and year only, so a match here means the commitment is listed under some
        // other unit.
        const QString numberAndYear = joined(key.mid(0, 2));
        // This folder is looked at before the earlier ones.
        if (const auto units = folder_.constFind(numberAndYear); units != folder_.cend())
            return QStringLiteral("consta de %1 %2").arg(kCommitments, unitsText(*units));
        if (const auto units = earlier_.constFind(numberAndYear); units != earlier_.cend())
            return QStringLiteral("consta de %1 de mês anterior %2").arg(kCommitments, unitsText(*units));
        return {};
    }

private:
    using Units = QHash<QString, QStringList>;

    static QString unitsText(const QStringList& units)
    {
        // For example, ["020201"] gives "com a unidade 020201", and two units are joined with
        // commas.
        return units.size() == 1 ? QStringLiteral("com a unidade %1").arg(units.first())
                                 : QStringLiteral("com as unidades %1").arg(units.join(QStringLiteral(", ")));
    }

    static void add(const FolderFiles& files, Units& units)
    {
        const auto commitments = files.find(kCommitments);
        if (commitments == files.end())
            return;
        // The commitment listing is the first entry of keyListings, so its columns give number,
        // year and unit in that order.
        const std::vector<int> fields = keyFields(*commitments->second.layout, keyListings().front().columns);
        if (fields.empty())
            return;
        for (const VerifiedRecord& record : commitments->second.records) {
            QStringList& listed = units[joined(keyOf(record, {fields[0], fields[1]}))];
            // The unit is kept as written, trimmed, because it is shown to the clerk and not
            // compared.
            const QString unit = record.field(fields[2]).trimmed().toString();
            // Each unit is kept once, in the order of its first appearance.
            if (!listed.contains(unit))
                listed << unit;
        }
    }

    Units folder_;
    Units earlier_;
};

struct ReferenceUse {
    QString file;
    int line;
    int campo;
    QString value;
};

// The reference fields of the folder that hold a year and a month (the others are errors of their file).
std::vector<ReferenceUse> referenceUses(const FolderFiles& folder)
{
    std::vector<ReferenceUse> uses;
    for (const auto& [upperName, file] : folder) {
        // A negative index means the layout has no reference field.
        const int index = referenceFieldIndex(*file.layout);
        if (index < 0)
            continue;
        for (const VerifiedRecord& record : file.records) {
            const QString value = record.field(index).toString();
            bool isNumber = false;
            // The characters after the four-character year must form a month: "07" gives 7 and is
            // kept, while "13" or non-digits are dropped.
            const int month = value.mid(4).toInt(&isNumber);
            if (isNumber && month >= 1 && month <= 12)
                uses.push_back({file.name, record.line, index + 1, value});
        }
    }
    return uses;
}

// The value most records carry; the later one on a tie.
QString mostCommon(const QStringList& values)
{
    // An empty list gives empty text. On equal counts the greater string wins, so
    // {"X","Y","Y","X"} gives "Y".
    QHash<QString, int> counts;
    for (const QString& value : values)
        ++counts[value];
    QString best;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount || (it.value() == bestCount && it.key() > best)) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

// The fiscal year of the folder: the given one, else the reference fields', else the year of
// the month's commitments.
int folderYear(const FolderFiles& folder, const ReferencePeriod& period)
{
    // A year that was given wins over anything read from the files.
    if (period.year != 0)
        return period.year;
    QStringList years;
    for (const ReferenceUse& use : referenceUses(folder))
        years << use.value.left(4);
    const auto commitments = folder.find(kCommitments);
    // The commitments' own years are used only when no reference field yielded a year.
    if (years.isEmpty() && commitments != folder.end()) {
        const std::vector<int> fields = keyFields(*commitments->second.layout, keyListings().front().columns);
        for (size_t i = 0; !fields.empty() && i < commitments->second.records.size(); ++i)
            years << keyPart(commitments->second.records[i].field(fields[1]));
    }
    // Empty or non-numeric text gives 0, which crossFileChecks treats as an unknown year.
    return mostCommon(years).toInt();
}

void checkReferencesAgree(const FolderFiles& folder, std::vector<VerificationFinding>& findings)
{
    const std::vector<ReferenceUse> uses = referenceUses(folder);
    QStringList values;
    for (const ReferenceUse& use : uses)
        values << use.value;
    const QString common = mostCommon(values);
    QSet<QString> reported;
    for (const ReferenceUse& use : uses) {
        // Only one warning is made per file and differing value, at the first record that carries
        // it.
        if (use.value == common || reported.contains(use.file + use.value))
            continue;
        reported.insert(use.file + use.value);
        findings.push_back({FindingSeverity::Advertencia, use.file, use.line, use.campo,
                            QStringLiteral("referência %1 difere da referência %2 dos demais registros da pasta")
                                .arg(use.value, common)});
    }
}

}  // namespace

QString keyPart(QStringView text)
{
    QString part = text.trimmed().toString();
    // Leading zeros are stripped only from all-digit text, keeping one. "  00120 " gives "120" and
    // "000" gives "0", but "0A1" stays as it is.
    const bool digits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
    if (digits) {
        while (part.size() > 1 && part.front() == u'0')
            part.remove(0, 1);
    }
    return part;
}

const std::vector<QStringList>& commitmentKeyColumns()
{
    // The number, year and unit order is relied on by CommitmentUnits, folderYear and keyText.
    static const std::vector<QStringList> columns = {names({"EMPENHO", "NEMPG"}), names({"ANO_EMPENHO", "ANOEMPENHO"}),
                                                     names({"UNIDADE"})};
    return columns;
}

const std::vector<CitedKeys>& keyListings()
{
    // The commitment listing must stay first, because CommitmentUnits and folderYear take it with
    // front().
    static const std::vector<CitedKeys> listings = {
        {KeyKind::Commitment, kCommitments, {names({"EMPENHO"}), names({"ANO_EMPENHO"}), names({"UNIDADE"})}},
        {KeyKind::Tender, kTenders, {names({"PROCLIC"})}},
        {KeyKind::Contract, kContracts, {names({"CODIGO"})}},
        // An amendment of the month names its contract, which was therefore sent before.
        {KeyKind::Contract, kContracts, {names({"CONTRATO_SUP"})}},
    };
    return listings;
}

const std::vector<CitedKeys>& keyCitations()
{
    // A file may cite several kinds, such as LICITACAOEMPENHO.REM citing commitments and tenders;
    // each entry is checked on its own.
    static const std::vector<CitedKeys> citations = {
        commitmentsOf("CONTRATOEMPENHO.REM"),
        commitmentsOf("LICITACAOEMPENHO.REM"),
        commitmentsOf("ADESAOATAEMPENHO.REM"),
        commitmentsOf("TRANSFERENCIAVOLUNTARIAEMPENHO.REM"),
        commitmentsOf("LIQUIDACAO.REM"),
        commitmentsOf("ANULACAOLIQUIDACAO.REM"),
        commitmentsOf("PAGAMENTOMENSAL.REM"),
        commitmentsOf("ANULACAOPAGAMENTOMENSAL.REM"),
        tendersOf("ITEMLICITACAO.REM"),
        tendersOf("COTACAO.REM"),
        tendersOf("PARTICIPANTELICITACAO.REM"),
        tendersOf("CERTIDAO.REM"),
        tendersOf("LICITACAOEMPENHO.REM"),
        tendersOf("PUBLICACAO.REM"),
        tendersOf("ITEMADESAOATA.REM"),
        tendersOf("ADESAOATALICITACAO.REM"),
        tendersOf("ADESAOATAEMPENHO.REM"),
        {KeyKind::Contract, QStringLiteral("CONTRATOEMPENHO.REM"), {names({"CONTRATO"})}},
    };
    return citations;
}

std::vector<int> keyFields(const engine::Layout& layout, const std::vector<QStringList>& columns)
{
    std::vector<int> fields;
    for (const QStringList& candidates : columns) {
        int found = -1;
        for (size_t i = 0; i < layout.fields.size() && found < 0; ++i) {
            const engine::FieldSpec& field = layout.fields[i];
            // The first column-sourced field whose name is among the candidates is taken, ignoring
            // case.
            if (field.source.kind == engine::FieldSource::Kind::Column && candidates.contains(field.source.text, Qt::CaseInsensitive))
                found = int(i);
        }
        if (found < 0)
            return {};
        fields.push_back(found);
    }
    return fields;
}

std::vector<VerificationFinding> crossFileChecks(const FolderFiles& folder, const std::vector<FolderFiles>& earlier,
                                                 const ReferencePeriod& period)
{
    std::vector<VerificationFinding> findings;
    // 0 means the year is unknown, and then commitments of earlier years are not exempted.
    const int year = folderYear(folder, period);
    // In January every commitment of the year is of this month: none can have been sent before.
    const std::optional<int> toldMonth = period.month == 0 ? folderMonth(folder) : std::nullopt;
    // Only softens the "earlier month" hint for commitments.
    const bool january = period.month == 1 || (toldMonth && *toldMonth % 12 == 0);
    const CommitmentUnits commitmentUnits(folder, earlier);
    for (const CitedKeys& citation : keyCitations()) {
        const auto citing = folder.find(citation.citingFile);
        // Citing files that are absent or have no records are skipped without a warning.
        if (citing == folder.end() || citing->second.records.empty())
            continue;
        const FolderFile& file = citing->second;
        const std::vector<int> fields = keyFields(*file.layout, citation.columns);
        if (fields.empty())
            continue;
        const QString listing = listingFile(citation.kind);
        bool present = false;
        QSet<QString> known = listedKeys(folder, citation.kind, &present);
        // A missing listing file gives one warning for the whole citing file, with line and field
        // 0, instead of one per record.
        if (!present) {
            findings.push_back({FindingSeverity::Advertencia, file.name, 0, 0,
                                QStringLiteral("%1 não está na pasta: as chaves que este arquivo cita não foram conferidas")
                                    .arg(listing)});
            continue;
        }
        // Tenders are sent in the month of their date, like every file that cites them.
        const bool earlierCount = citation.kind != KeyKind::Tender;
        // For tenders the loop never runs, so only this folder's tenders count.
        for (size_t i = 0; earlierCount && i < earlier.size(); ++i)
            known.unite(listedKeys(earlier[i], citation.kind));
        for (const VerifiedRecord& record : file.records) {
            const QStringList key = keyOf(record, fields);
            if (known.contains(joined(key)))
                continue;
            // key.value(1) is the normalised year part; commitments of a year before the folder's
            // are not reported.
            if (citation.kind == KeyKind::Commitment && year != 0 && key.value(1).toInt() < year)
                continue;  // a commitment of an earlier year is of an earlier month too
            const QString cited = keyText(citation.kind, keyAsWritten(record, fields));
            QString message;
            // For a commitment, a listing under another unit is reported first, because that
            // explains the miss better.
            if (citation.kind == KeyKind::Commitment)
                message = commitmentUnits.otherUnitText(key);
            if (message.isEmpty()) {
                message = QStringLiteral("não consta de %1 desta pasta").arg(listing);
                // With earlier folders given, the message says the key is in none of them. Without
                // them, it adds that the key may be from an earlier month, except for tenders and
                // for commitments in January.
                if (!earlier.empty() && earlierCount)
                    message += QStringLiteral(" nem das pastas de meses anteriores");
                else if (earlierCount && !(citation.kind == KeyKind::Commitment && january))
                    message += QStringLiteral("; pode ser de um mês anterior");
            }
            // Points at the first key field, counted from one.
            findings.push_back({FindingSeverity::Advertencia, file.name, record.line, fields.front() + 1,
                                cited + QStringLiteral(": ") + message});
        }
    }
    // The references are compared only when no month was given.
    if (period.month == 0)
        checkReferencesAgree(folder, findings);
    return findings;
}

}  // namespace korva::verify

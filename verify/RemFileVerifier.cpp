/*
 * Checks one REM file on its own. The bytes are split into lines, and lines are rejoined into
 * logical records where a CR LF inside a value split one record. Each record is then framed
 * against the layout and checked for characters, length and field formats. FileChecker gathers
 * every finding as an error. It keeps only the records whose fields could be located, with their
 * framing, for the checks between files. File-wide findings on BOM, UTF-8 and line endings are
 * added before any record is checked.
 */
#include "verify/RemFileVerifier.h"

#include "core/Windows1252.h"
#include "verify/FieldFormatChecks.h"
#include "verify/RemLines.h"

namespace korva::verify {

QStringView VerifiedRecord::field(int index) const
{
    // at() throws for an index outside the framing, including -1.
    const FieldSlice& slice = framing.fields.at(size_t(index));
    return QStringView(text).sliced(slice.start, slice.length);
}

namespace {

// A record as the layout sees it: a CR LF carried by a text value splits one record over
// several lines of the file, and is put back here.
struct LogicalRecord {
    int firstLine = 0;
    int lastLine = 0;
    QString text;
    std::vector<qsizetype> joins;  // where a CR LF joined two lines
};

const QString kCrLf = QStringLiteral("\r\n");

QString codeText(FieldCode code)
{
    switch (code) {
    case FieldCode::N: return QStringLiteral("N");
    case FieldCode::I: return QStringLiteral("I");
    case FieldCode::S: return QStringLiteral("S");
    case FieldCode::C: return QStringLiteral("C");
    case FieldCode::D: return QStringLiteral("D");
    case FieldCode::V: return QStringLiteral("V");
    case FieldCode::NDIR: return QStringLiteral("NDIR");
    case FieldCode::V5: return QStringLiteral("V5");
    case FieldCode::Other: break;
    }
    return QStringLiteral("sem codificação");
}

// A record whose fields fit the line as it stands, else the next lines joined with CR LF while
// the text is still shorter than the layout's record and the joined text then fits.
std::vector<LogicalRecord> logicalRecords(const RemLines& lines, const engine::Layout& layout)
{
    std::vector<LogicalRecord> records;
    const int count = int(lines.lines.size());
    for (int i = 0; i < count; ++i) {
        LogicalRecord record{i + 1, i + 1, lines.lines[size_t(i)], {}};
        // Joining is tried only under CR LF endings, and only for a non-empty line shorter than a
        // record.
        if (lines.ending == LineEnding::CrLf && !record.text.isEmpty() && record.text.size() < layout.recordLength) {
            LogicalRecord joined = record;
            // Lines are added until the text reaches the record length or the file ends, so the
            // joined text may overshoot. The fits test below then decides whether it is kept.
            // Example: record length 100 with lines of 60 and 38 gives 60 + 2 + 38 = 100.
            while (joined.text.size() < layout.recordLength && joined.lastLine < count) {
                // The offset of the inserted CR is kept, so checkCharacters reports it as a split
                // record rather than as stray CR and LF.
                joined.joins.push_back(joined.text.size());
                joined.text += kCrLf + lines.lines[size_t(joined.lastLine)];
                ++joined.lastLine;
            }
            if (joined.lastLine > record.lastLine && frameRecord(layout, joined.text).fits(joined.text.size())) {
                record = std::move(joined);
                // lastLine is 1-based, so after the loop's increment i is the index of the first
                // line not consumed.
                i = record.lastLine - 1;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    // C0 controls, DEL and the C1 range 0x80 to 0x9F.
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
}

// A character the code page cannot hold; only those above Latin-1 can be one, so the common
// characters are told without encoding them.
bool outsideCodePage(QChar c)
{
    // Windows-1252 maps some characters above 0xFF into its 0x80 to 0x9F bytes, so only those are
    // encoded. A result of exactly "?" is read as a character the encoder could not map. A real
    // "?" is below 0xFF and never reaches the encoder.
    return c.unicode() > 0xFF && encodeWindows1252(QStringView(&c, 1)) == "?";
}

class FileChecker {
public:
    FileChecker(const QString& fileName, const engine::Layout& layout, const ReferencePeriod& period)
        : fileName_(fileName), layout_(layout), period_(period), referenceIndex_(referenceFieldIndex(layout))
    {
    }

    // Every finding of this checker is an error; campo 0 names no field.
    void add(int line, int campo, const QString& message)
    {
        result_.findings.push_back({FindingSeverity::Erro, fileName_, line, campo, message});
    }

    void checkRecord(const LogicalRecord& record)
    {
        // Every logical record is counted, empty or unframed ones included.
        ++result_.recordCount;
        if (record.text.isEmpty()) {
            add(record.firstLine, 0, QStringLiteral("linha vazia: cada linha de um arquivo REM é um registro"));
            return;
        }
        RecordFraming framing = frameRecord(layout_, record.text);
        if (!framing.fits(record.text.size())) {
            // The nominal framing fits only when the text's size equals the sum of nominal widths.
            // It is used when widening amounts left the fields not covering the text.
            RecordFraming nominal = frameNominal(layout_);
            if (nominal.fits(record.text.size()))
                framing = std::move(nominal);
        }
        const bool fits = framing.fits(record.text.size());
        // Characters are checked even when the fields could not be located; their places are then
        // given without a field.
        checkCharacters(record, fits ? &framing : nullptr);
        checkLength(record, framing, fits);
        // Unframed records get no field checks and are left out of `records`, so checks between
        // files never read them.
        if (!fits)
            return;
        checkFields(record, framing);
        result_.records.push_back({record.firstLine, record.text, std::move(framing)});
    }

    RemFileVerification take() { return std::move(result_); }

private:
    // "posição 64 (campo 8, S)": a character's place, with its field when the fields are located.
    QString where(const RecordFraming* framing, qsizetype pos, int* campo) const
    {
        const QString position = QStringLiteral("posição %1").arg(pos + 1);
        for (size_t i = 0; framing && i < framing->fields.size(); ++i) {
            const FieldSlice& slice = framing->fields[i];
            if (pos >= slice.start && pos < slice.start + slice.length) {
                *campo = int(i) + 1;
                return position + QStringLiteral(" (campo %1, %2)").arg(i + 1).arg(codeText(layout_.fields[i].code));
            }
        }
        return position;
    }

    void checkCharacters(const LogicalRecord& record, const RecordFraming* framing)
    {
        const QString& text = record.text;
        int joinIndex = 0;
        qsizetype badCount = 0;
        qsizetype firstBad = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            int campo = 0;
            // At a join, the CR LF is reported once as a split record and the extra ++i skips its
            // LF. Join k of a record starting at line L leads to line L + k + 1.
            if (size_t(joinIndex) < record.joins.size() && record.joins[size_t(joinIndex)] == i) {
                const QString place = where(framing, i, &campo);
                add(record.firstLine, campo,
                    QStringLiteral("quebra de linha (CR LF) na %1: o valor leva o registro para a linha %2")
                        .arg(place)
                        .arg(record.firstLine + joinIndex + 1));
                ++joinIndex;
                ++i;
            } else if (c == u'\r' || c == u'\n') {
                const QString place = where(framing, i, &campo);
                add(record.firstLine, campo,
                    QStringLiteral("caractere %1 (quebra de linha) na %2")
                        .arg(c == u'\r' ? QStringLiteral("CR") : QStringLiteral("LF"), place));
            } else if (isControl(c) || outsideCodePage(c)) {
                // Bad characters are counted but only the first is described, giving at most one
                // finding per record.
                if (firstBad < 0)
                    firstBad = i;
                ++badCount;
            }
        }
        if (firstBad < 0)
            return;
        int campo = 0;
        const QString place = where(framing, firstBad, &campo);
        const QChar c = text[firstBad];
        const QString character =
            isControl(c) ? QStringLiteral("o caractere de controle 0x%1")
                               .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0')))
                         : QStringLiteral("\"%1\"").arg(c);
        add(record.firstLine, campo,
            QStringLiteral("%1 caractere(s) fora do conjunto imprimível do Windows-1252; o primeiro, %2, na %3")
                .arg(badCount)
                .arg(character, place));
    }

    void checkLength(const LogicalRecord& record, const RecordFraming& framing, bool fits)
    {
        const qsizetype size = record.text.size();
        if (size == layout_.recordLength)
            return;
        const QString length = QStringLiteral("registro com %1 caracteres em vez de %2").arg(size).arg(layout_.recordLength);
        bool explained = false;
        // Overflows are read only from a fitting framing. Each overflowing amount gives its own
        // finding and replaces the general length finding.
        for (size_t i = 0; fits && i < framing.fields.size(); ++i) {
            const FieldSlice& slice = framing.fields[i];
            if (slice.overflow == 0)
                continue;
            explained = true;
            add(record.firstLine, int(i) + 1,
                QStringLiteral("%1: o valor do campo %2 (posição %3) ocupa %4 caractere(s) a mais")
                    .arg(length)
                    .arg(i + 1)
                    .arg(slice.start + 1)
                    .arg(slice.overflow));
        }
        if (explained)
            return;
        // Example: 103 characters against 100 gives "(3 a mais)".
        const qsizetype difference = size - layout_.recordLength;
        add(record.firstLine, 0,
            QStringLiteral("%1 (%2 %3)")
                .arg(length)
                .arg(difference > 0 ? difference : -difference)
                .arg(difference > 0 ? QStringLiteral("a mais") : QStringLiteral("a menos")));
    }

    void checkFields(const LogicalRecord& record, const RecordFraming& framing)
    {
        const QStringView text(record.text);
        for (size_t i = 0; i < framing.fields.size(); ++i) {
            const FieldSlice& slice = framing.fields[i];
            const QString problem = fieldFormatProblem(layout_.fields[i], text.sliced(slice.start, slice.length));
            if (!problem.isEmpty()) {
                add(record.firstLine, int(i) + 1,
                    QStringLiteral("campo %1 (posição %2): %3").arg(i + 1).arg(slice.start + 1).arg(problem));
            } else if (int(i) == referenceIndex_) {
                checkReference(record.firstLine, text.sliced(slice.start, slice.length));
            }
        }
    }

    void checkReference(int line, QStringView reference)
    {
        // A text that does not parse gives 0 from toInt, so an unreadable month falls in the first
        // case.
        const int year = reference.first(4).toInt();
        const int month = reference.sliced(4).toInt();
        const int campo = referenceIndex_ + 1;
        if (month < 1 || month > 12)
            add(line, campo, QStringLiteral("referência \"%1\" não é um ano e mês (AAAAMM)").arg(reference));
        else if (period_.month != 0 && month != period_.month)
            add(line, campo, QStringLiteral("referência %1 não corresponde ao mês %2")
                                 .arg(reference)
                                 .arg(period_.month, 2, 10, QLatin1Char('0')));
        else if (period_.year != 0 && year != period_.year)
            add(line, campo, QStringLiteral("referência %1 não corresponde ao exercício %2").arg(reference).arg(period_.year));
    }

    // Held by reference, so the name passed in must outlive the checker; the period, by contrast,
    // is copied.
    const QString& fileName_;
    const engine::Layout& layout_;
    const ReferencePeriod period_;
    const int referenceIndex_;
    RemFileVerification result_;
};

}  // namespace

RemFileVerification verifyRemFile(const QString& fileName, const QByteArray& bytes, const engine::Layout& layout,
                                  const ReferencePeriod& period)
{
    FileChecker checker(fileName, layout, period);
    // An empty file yields no findings and a record count of 0.
    if (bytes.isEmpty())
        return checker.take();
    const RemLines lines = splitRemLines(bytes);
    if (lines.utf8Bom)
        checker.add(1, 0, QStringLiteral("o arquivo começa com a marca BOM do UTF-8 (EF BB BF); um arquivo REM não tem preâmbulo"));
    if (lines.utf8)
        checker.add(0, 0, QStringLiteral("o arquivo está gravado em UTF-8; os arquivos REM são gravados em Windows-1252"));
    // A missing final break is reported only when the endings are CR LF.
    if (lines.ending != LineEnding::CrLf)
        checker.add(0, 0, QStringLiteral("as linhas terminam com %1 em vez de CR LF")
                              .arg(lines.ending == LineEnding::Lf ? QStringLiteral("LF") : QStringLiteral("CR")));
    else if (lines.missingFinalBreak)
        checker.add(int(lines.lines.size()), 0, QStringLiteral("a última linha não termina com CR LF"));
    // Records are checked in file order, so findings follow the lines of the file.
    for (const LogicalRecord& record : logicalRecords(lines, layout))
        checker.checkRecord(record);
    return checker.take();
}

}  // namespace korva::verify

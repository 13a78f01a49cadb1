/*
 * Splits a REM file's bytes into decoded lines. A leading UTF-8 byte-order mark is dropped first,
 * the rest is tested as UTF-8 or else read as Windows-1252, and the line ending is picked by
 * counting terminators before the split uses it. Flags record the mark, the encoding and an
 * unterminated last line.
 */
#include "verify/RemLines.h"

#include "core/Windows1252.h"

#include <QStringDecoder>
#include <algorithm>

namespace korva::verify {

namespace {

// Text with bytes above 0x7F that decodes as UTF-8 without a single error: Windows-1252 text
// with accented letters practically never does.
bool isUtf8Text(QByteArrayView bytes)
{
    // Pure ASCII returns false, so it is decoded as Windows-1252, which reads those bytes the same
    // way.
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // Only decoding the whole view sets hasError.
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

LineEnding detectEnding(QByteArrayView bytes)
{
    qsizetype crLf = 0;
    qsizetype loneLf = 0;
    qsizetype loneCr = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A CR LF pair is counted once, and its LF is skipped so it is not also counted as a lone
        // LF.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++crLf;
            ++i;
        } else if (bytes[i] == '\n') {
            ++loneLf;
        } else if (bytes[i] == '\r') {
            ++loneCr;
        }
    }
    // Any CR LF wins, so 3 CR LF and 5 lone LF give CrLf; lone LF beats lone CR.
    if (crLf == 0 && loneLf > 0)
        return LineEnding::Lf;
    if (crLf == 0 && loneCr > 0)
        return LineEnding::Cr;
    return LineEnding::CrLf;
}

QByteArrayView terminatorOf(LineEnding ending)
{
    switch (ending) {
    case LineEnding::Lf: return "\n";
    case LineEnding::Cr: return "\r";
    case LineEnding::CrLf: break;
    }
    return "\r\n";
}

}  // namespace

RemLines splitRemLines(const QByteArray& bytes)
{
    RemLines result;
    QByteArrayView content(bytes);
    result.utf8Bom = content.startsWith("\xEF\xBB\xBF");
    if (result.utf8Bom)
        content = content.sliced(3);
    result.utf8 = isUtf8Text(content);
    result.ending = detectEnding(content);

    const QByteArrayView terminator = terminatorOf(result.ending);
    qsizetype start = 0;
    while (start < content.size()) {
        // A final terminator ends the loop with no empty trailing line. Text after the last
        // terminator still becomes a line, flagged missingFinalBreak. Empty content yields no
        // lines.
        qsizetype end = content.indexOf(terminator, start);
        if (end < 0) {
            result.missingFinalBreak = true;
            end = content.size();
        }
        const QByteArrayView line = content.sliced(start, end - start);
        result.lines.push_back(result.utf8 ? QString::fromUtf8(line) : decodeWindows1252(line));
        start = end + terminator.size();
    }
    return result;
}

}  // namespace korva::verify

#pragma once
// The lines of a REM file as read from disk: which line ending the file uses, whether the
// last line is terminated, and the text of each line decoded from its bytes.

#include <QByteArray>
#include <QString>
#include <vector>

namespace korva::verify {

enum class LineEnding { CrLf, Lf, Cr };

struct RemLines {
    std::vector<QString> lines;  // line n is lines[n - 1], without its terminator
    LineEnding ending = LineEnding::CrLf;
    bool missingFinalBreak = false;  // the last line has no terminator
    bool utf8Bom = false;            // the file starts with EF BB BF (left out of line 1)
    bool utf8 = false;               // the bytes are UTF-8 text, not Windows-1252
};

// Lines end at CR LF. A file without any CR LF that ends its lines with LF (or with CR) alone
// is split at those instead, so that its records can still be checked. Lone CR and LF bytes in
// a CR LF file stay inside their line.
RemLines splitRemLines(const QByteArray& bytes);

}  // namespace korva::verify

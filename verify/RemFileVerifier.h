#pragma once
// The checks of one REM file on its own: line endings, characters outside the printable
// Windows-1252 set, record lengths (naming the field that overflowed where that can be told),
// fields that break their type code, and the reference month of the legal-acts files.

#include "engine/Layout.h"
#include "verify/RecordFraming.h"
#include "verify/VerificationFinding.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace korva::verify {

// The month the files are meant for; 0 where not given.
struct ReferencePeriod {
    int month = 0;
    int year = 0;
};

// A record whose fields sit where the layout puts them.
struct VerifiedRecord {
    int line = 0;
    QString text;
    RecordFraming framing;

    QStringView field(int index) const;
};

struct RemFileVerification {
    std::vector<VerificationFinding> findings;
    std::vector<VerifiedRecord> records;  // only records whose fields could be located
    int recordCount = 0;                  // every record of the file, located or not
};

// `fileName` is the name as found in the folder; it only labels the findings.
RemFileVerification verifyRemFile(const QString& fileName, const QByteArray& bytes, const engine::Layout& layout,
                                  const ReferencePeriod& period);

}  // namespace korva::verify

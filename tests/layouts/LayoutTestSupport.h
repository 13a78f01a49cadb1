#pragma once
// Expected REM records written field by field, and validation-log look-ups, for the layout tests.

#include "GenerationHarness.h"

#include "core/Windows1252.h"
#include "engine/ValidationLog.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// Records print as text when an expectation fails.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << '"' << bytes.toStdString() << '"'; }

namespace korva::test {

// A text field: the value, then blanks up to the width (cut when longer).
inline QString text(const QString& value, int width) { return value.leftJustified(width, u' ', true); }

inline QString blanks(int width) { return QString(width, u' '); }

inline QString zeros(int width) { return QString(width, u'0'); }

inline QByteArray record(const QString& fields) { return encodeWindows1252(fields); }

inline QList<QByteArray> sorted(QList<QByteArray> records)
{
    std::sort(records.begin(), records.end());
    return records;
}

// Position (1-based) of the first record whose bytes at `offset` start with `field`; 0 when none.
inline int firstRecordWith(const QList<QByteArray>& records, int offset, const QString& field)
{
    const QByteArray bytes = encodeWindows1252(field);
    for (int i = 0; i < records.size(); ++i) {
        if (records[i].mid(offset, bytes.size()) == bytes)
            return i + 1;
    }
    return 0;
}

// One database per fixture for the whole test program: building it costs far more than a run.
inline GenerationHarness& sharedHarness(const QString& fixtureSql, const QString& year = QStringLiteral("2015"))
{
    static std::map<QString, std::unique_ptr<GenerationHarness>> harnesses;
    std::unique_ptr<GenerationHarness>& harness = harnesses[year + u'\n' + fixtureSql];
    if (!harness)
        harness = std::make_unique<GenerationHarness>(fixtureSql, year);
    return *harness;
}

// The message kept for a description; nullptr when none was logged.
inline const engine::LogMessage* messageFor(const std::vector<engine::LogMessage>& log, const QString& descricao)
{
    const auto found = std::find_if(log.begin(), log.end(),
                                    [&](const engine::LogMessage& message) { return message.descricao == descricao; });
    return found == log.end() ? nullptr : &*found;
}

}  // namespace korva::test

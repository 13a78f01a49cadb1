#pragma once
// Runs the real generation engine on a temporary installation built from db/schema.sql plus
// a test's own fixture SQL, and hands back the files and the validation log.

#include "engine/GenerationRun.h"
#include "engine/ValidationLog.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace korva::test {

struct GenerationOutcome {
    engine::RunResult result;
    QMap<QString, QByteArray> files;        // lower-case file name -> bytes, every file in the output folder
    std::vector<engine::FileRow> rows;      // file rows as they closed
    std::vector<engine::LogMessage> log;    // the validation log of the run
    int erroIgnorado = 0;                   // repeated messages the log counted but did not keep
    QStringList transcript;                 // one block per query
    // The records of one file, split at CR LF (without the terminators).
    QList<QByteArray> records(const QString& fileName) const;
};

class GenerationHarness {
public:
    // fixtureSql: INSERTs (UTF-8) run after the schema; year: CADCLI.MEXER and the INI "Ano".
    explicit GenerationHarness(const QString& fixtureSql, const QString& year = QStringLiteral("2015"));
    ~GenerationHarness();

    // One run for entity `empresa` and month `mes` ("01".."12") with only `files` ticked
    // (base names such as "EMPENHO"); all groups checked.
    GenerationOutcome generate(const QStringList& files, const QString& empresa = QStringLiteral("1"),
                               const QString& mes = QStringLiteral("01"));

    QString outputFolder() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace korva::test

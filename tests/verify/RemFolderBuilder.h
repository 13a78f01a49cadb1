#pragma once
// Small REM folders for the checks between files: each record is written from its column values
// through the real layout and field encoder, so a fixture names only the figures it is about.

#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace korva::test {

using Columns = QMap<QString, QString>;  // column (or derived value) name -> value as the database gives it

class RemFolderBuilder {
public:
    RemFolderBuilder();

    // Appends one record to `file` ("EMPENHO.REM"); columns not given are empty.
    RemFolderBuilder& record(const QString& file, const Columns& columns);
    // Creates `file` without records, as a month without any movement leaves it.
    RemFolderBuilder& empty(const QString& file);
    // Writes the files; the folder lives as long as the builder.
    QString write();

private:
    QTemporaryDir dir_;
    QMap<QString, QByteArray> files_;
};

}  // namespace korva::test

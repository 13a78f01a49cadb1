#pragma once
// Writes one REM file: Windows-1252 records ended by CR LF, each flushed before the next row.

#include <QFile>
#include <QString>
#include <stdexcept>

namespace korva::engine {

// The file could not be deleted, created or written; the message names the file.
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const QString& message);
    QString message() const;
};

// Folder text, a separator unless it already ends with one, then the lower-case name.
QString remFilePath(const QString& folder, const QString& arqREM);

// Number of lines of a text file read line by line; a lone empty line counts as none.
int Quantaslin(const QString& path);

// Size in kilobytes rounded to the nearest whole number, followed by " Kb"; "1 Kb" when missing.
QString sizeText(const QString& path);

class RemWriter {
public:
    RemWriter() = default;
    RemWriter(const RemWriter&) = delete;
    RemWriter& operator=(const RemWriter&) = delete;

    // Replaces any file at `path` with an empty one open for writing.
    void open(const QString& path);
    bool isOpen() const;
    // Writes the record and CR LF. On failure (disk full, file too large) the file is cut back
    // to its last whole record before WriteError is thrown, so it never ends in half a record.
    void writeLine(const QString& record);
    void close();
    QString path() const;

private:
    QFile file_;
    QByteArray buffer_;
    qint64 wholeRecordsSize_ = 0;  // bytes of the records written completely
};

}  // namespace korva::engine

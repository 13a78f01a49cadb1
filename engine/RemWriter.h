#pragma once
// Writes one REM file: Windows-1252 records ended by CR LF, each flushed before the next row.

#include <QFile>
#include <QString>
#include <QStringList>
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

// A REM file is written under its name followed by this suffix ("empenho.rem.incompleto") and
// takes its own name only once it is closed whole. A run that is cancelled or fails, or a program
// that dies, leaves the records written so far under the suffixed name: nothing in the folder
// looks like a REM file that can be sent unless it is one.
inline constexpr char kIncompleteSuffix[] = ".incompleto";
QString incompletePath(const QString& remPath);

// Removes from `folder` every REM file of the given names ("EMPENHO.REM") and its incomplete
// file, whatever the letter case of their names. Throws WriteError naming the first file that
// cannot be removed.
void removeEarlierFiles(const QString& folder, const QStringList& arqREMs);

// Number of lines of a text file read line by line; a lone empty line counts as none.
int Quantaslin(const QString& path);

// Size in kilobytes rounded to the nearest whole number, followed by " Kb"; "1 Kb" when missing.
QString sizeText(const QString& path);

class RemWriter {
public:
    RemWriter() = default;
    RemWriter(const RemWriter&) = delete;
    RemWriter& operator=(const RemWriter&) = delete;

    // Deletes the REM file at `path` and any incomplete one left beside it, then opens an empty
    // incomplete file for writing: from here on no file of that name can pass for this run's.
    void open(const QString& path);
    bool isOpen() const;
    // Writes the record and CR LF. On failure (disk full, file too large) the file is cut back
    // to its last whole record before WriteError is thrown, so it never ends in half a record.
    void writeLine(const QString& record);
    // Closes the file, whole: it takes its REM name. Throws WriteError when it cannot (the folder
    // or the file was removed meanwhile); the file is closed either way.
    void finish();
    // Closes the file without finishing it: the records written stay in the incomplete file.
    void abandon();
    QString path() const;  // the REM file's path
    QString writingPath() const;  // where the records are being written
    // The last open() created its incomplete file (whatever happened to it since).
    bool started() const;

private:
    QString path_;
    QFile file_;
    QByteArray buffer_;
    qint64 wholeRecordsSize_ = 0;  // bytes of the records written completely
    bool started_ = false;
};

}  // namespace korva::engine

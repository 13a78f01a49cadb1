#pragma once
// Shared pieces of the fault catalogue: looking at what a failure left on disk, and small
// filesystems that fill up or refuse writes. The command line runs through KorvaCommand.h.

#include "KorvaCommand.h"
#include "TempInstallation.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <ostream>
#include <vector>

// Texts in the messages of failed assertions.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace korva::faults {

// Every file directly in `folder`, by name, with its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder);

// A REM file that holds only whole records: empty, or ending in CR LF.
bool holdsWholeRecords(const QByteArray& bytes);

// A tmpfs of `bytes` mounted on `path` (created when missing) for the life of the object.
// Mounting needs root; isMounted() says whether it worked.
class MountedFolder {
public:
    MountedFolder(QString path, qint64 bytes, bool readOnly = false);
    ~MountedFolder();
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

    bool isMounted() const { return mounted_; }
    QString path() const { return path_; }

private:
    QString path_;
    bool mounted_ = false;
};

// The demonstration database (schema and demo data): every file has rows for entity 1 in January.
std::vector<test::SqlScript> demoDatabase();

// A local installation with the demo database, the court revenue table in TABDEF and an empty
// output folder "out/".
class DemoInstallation : public test::TempInstallation {
public:
    DemoInstallation();
    QString outputFolder() const;  // with its trailing separator
    QString logPath() const;       // LOG_ERROS.XML in the program folder
};

}  // namespace korva::faults

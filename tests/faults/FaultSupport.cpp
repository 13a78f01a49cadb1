#include "FaultSupport.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

namespace korva::faults {

namespace {

QString sourceFile(const QString& relative)
{
    return qEnvironmentVariable("KORVA_SOURCE_DIR") + QLatin1Char('/') + relative;
}

}  // namespace

QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

bool holdsWholeRecords(const QByteArray& bytes)
{
    return bytes.isEmpty() || bytes.endsWith("\r\n");
}

MountedFolder::MountedFolder(QString path, qint64 bytes, bool readOnly) : path_(std::move(path))
{
    QDir().mkpath(path_);
    if (geteuid() != 0)
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
    const QByteArray target = QFile::encodeName(path_);
    mounted_ = mount("tmpfs", target.constData(), "tmpfs", readOnly ? MS_RDONLY : 0, options.constData()) == 0;
}

MountedFolder::~MountedFolder()
{
    if (mounted_)
        umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

std::vector<test::SqlScript> demoDatabase()
{
    return {test::SqlScript::accountingSchema(), test::SqlScript::file(sourceFile(QStringLiteral("db/demo-data.sql")))};
}

DemoInstallation::DemoInstallation() : test::TempInstallation(demoDatabase())
{
    QDir(programDir()).mkdir(QStringLiteral("out"));
    QFile::copy(sourceFile(QStringLiteral("db/AM_RECEITAS_2015.xml")), tabdefDir() + QStringLiteral("AM_RECEITAS_2015.xml"));
}

QString DemoInstallation::outputFolder() const { return programDir() + QStringLiteral("out/"); }

QString DemoInstallation::logPath() const { return programDir() + QStringLiteral("LOG_ERROS.XML"); }

}  // namespace korva::faults

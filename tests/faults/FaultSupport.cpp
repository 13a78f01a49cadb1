#include "FaultSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <sys/mount.h>
#include <unistd.h>

namespace korva::faults {

namespace {

constexpr int kCommandTimeoutMs = 180000;

QString sourceFile(const QString& relative)
{
    return qEnvironmentVariable("KORVA_SOURCE_DIR") + QLatin1Char('/') + relative;
}

}  // namespace

bool canIsolateNetwork()
{
    static const bool possible = [] {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty())
            return false;
        QProcess probe;
        probe.start(unshare, {QStringLiteral("--net"), QStringLiteral("true")});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }();
    return possible;
}

CommandOutcome runKorva(const QStringList& args, const QString& programDir, bool withoutNetwork)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVA_DIR"), programDir);
    process.setProcessEnvironment(env);
    if (withoutNetwork)
        process.start(QStringLiteral("unshare"), QStringList{QStringLiteral("--net"), QStringLiteral(KORVA_BIN)} + args);
    else
        process.start(QStringLiteral(KORVA_BIN), args);
    if (!process.waitForFinished(kCommandTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, QString(), QStringLiteral("korva did not finish in time")};
    }
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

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

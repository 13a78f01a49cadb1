#include "engine/FolderLock.h"

#include "platform/SystemServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace korva::engine {

namespace {

// A lock file is a few short lines; anything larger is not one of ours and names nobody.
constexpr qint64 kLargestLockFile = 4096;

LockHolder readHolder(const QString& path, const QFileInfo& info)
{
    LockHolder holder;
    holder.touched = info.lastModified().toUTC();
    QFile file(path);
    // Only a regular file is read: a FIFO put there would hold the run for ever.
    if (!info.isFile() || info.size() > kLargestLockFile || !file.open(QIODevice::ReadOnly))
        return holder;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() < 3)
        return holder;
    holder.pid = lines[0].trimmed().toLongLong();
    holder.program = QString::fromUtf8(lines[1].trimmed());
    holder.host = QString::fromUtf8(lines[2].trimmed());
    if (lines.size() > 3)
        holder.started = QDateTime::fromString(QString::fromLatin1(lines[3].trimmed()), Qt::ISODate);
    return holder;
}

FolderLockStatus inspectLockFile(const QString& path)
{
    FolderLockStatus status;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return status;
    status.holder = readHolder(path, info);
    // A lock whose last change cannot be read (a dangling link) has shown no sign of life.
    const qint64 age = status.holder.touched.isValid() ? status.holder.touched.msecsTo(QDateTime::currentDateTimeUtc())
                                                       : kLockStaleAfterMs + 1;
    const bool ownHost = status.holder.pid > 0 && status.holder.host == QSysInfo::machineHostName();
    const bool gone = ownHost && !platform::processIsRunning(status.holder.pid);
    status.state = gone || age > kLockStaleAfterMs ? LockState::Abandoned : LockState::Live;
    status.abandonedInMs = status.state == LockState::Live ? kLockStaleAfterMs - age : 0;
    return status;
}

QString durationText(qint64 milliseconds)
{
    const qint64 seconds = (milliseconds + 999) / 1000;
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
}

}  // namespace

FolderLockStatus inspectFolderLock(const QString& folder)
{
    return inspectLockFile(QDir(folder).filePath(QLatin1String(kRunLockFileName)));
}

QString lockStartText(const LockHolder& holder)
{
    const QDateTime when = holder.started.isValid() ? holder.started : holder.touched;
    return when.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString lockHolderName(const LockHolder& holder)
{
    return QStringLiteral("%1, processo %2 em %3").arg(holder.program).arg(holder.pid).arg(holder.host);
}

QString folderInUseText(const QString& folder, const FolderLockStatus& status)
{
    const LockHolder& holder = status.holder;
    const QString owner = holder.pid > 0
                              ? QStringLiteral("%1, iniciada em %2").arg(lockHolderName(holder), lockStartText(holder))
                              : QStringLiteral("a trava %1 não diz quem a criou; última alteração em %2")
                                    .arg(QLatin1String(kRunLockFileName), lockStartText(holder));
    return QStringLiteral("Outra geração está gravando arquivos na pasta %1 (%2). Aguarde o fim dela ou escolha outra "
                          "pasta. Se ela não der mais sinal de vida, a trava será considerada abandonada em %3.")
        .arg(QDir::toNativeSeparators(folder), owner, durationText(status.abandonedInMs));
}

FolderLock::FolderLock(const QString& folder, qint64 heartbeatMs)
    : path_(QDir(folder).filePath(QLatin1String(kRunLockFileName))), heartbeatMs_(heartbeatMs)
{
}

FolderLock::~FolderLock() { unlock(); }

bool FolderLock::create()
{
    file_.setFileName(path_);
    if (!file_.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        return false;
    content_ = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
               QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
               QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n';
    file_.write(content_);
    file_.flush();
    stopping_ = false;
    heartbeat_ = std::thread([this] { beat(); });
    return true;
}

bool FolderLock::tryLock()
{
    removalError_.clear();
    // An abandoned lock is removed and the folder taken on the second try, unless another run
    // took it in between.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (create())
            return true;
        status_ = inspectLockFile(path_);
        if (status_.state == LockState::Free)
            return true;
        if (status_.state == LockState::Live)
            return false;
        QFile abandoned(path_);
        if (!abandoned.remove() && QFileInfo::exists(path_)) {
            removalError_ = abandoned.errorString();
            return false;
        }
    }
    status_ = inspectLockFile(path_);
    return false;
}

void FolderLock::beat()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(heartbeatMs_), [this] { return stopping_; }))
        file_.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

void FolderLock::unlock()
{
    if (heartbeat_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        heartbeat_.join();
    }
    if (!file_.isOpen())
        return;
    file_.close();
    // A lock that cannot be removed names a process that is gone: the next run takes it over.
    QFile current(path_);
    if (current.open(QIODevice::ReadOnly) && current.read(content_.size() + 1) == content_) {
        current.close();
        current.remove();
    }
}

}  // namespace korva::engine

#pragma once
// One run at a time per output folder, whichever program and machine it runs on.
//
// The lock file ".korva-geracao.lock" names the process, program, host and start time of the run
// holding it, and that run touches it every kLockHeartbeatMs while it works. A lock counts as
// abandoned, and the next run takes it over, when its process is gone (a run of this machine) or
// when nobody touched it for kLockStaleAfterMs (a run of any machine sharing the folder, or a
// lock file that is empty or unreadable). A run never holds a folder longer than it lives, and a
// live run is never taken for a dead one, however long it takes.

#include <QDateTime>
#include <QFile>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace korva::engine {

// It ends in no ".rem", so nothing takes it for a REM file.
inline constexpr char kRunLockFileName[] = ".korva-geracao.lock";
inline constexpr qint64 kLockHeartbeatMs = 10 * 1000;
inline constexpr qint64 kLockStaleAfterMs = 2 * 60 * 1000;

struct LockHolder {
    qint64 pid = 0;  // 0 when the file does not name its holder
    QString program;
    QString host;
    QDateTime started;  // invalid when the file does not say
    QDateTime touched;  // the file's last change: the holder's last sign of life
};

enum class LockState { Free, Live, Abandoned };

struct FolderLockStatus {
    LockState state = LockState::Free;
    LockHolder holder;
    qint64 abandonedInMs = 0;  // a live lock: time left before it counts as abandoned unless touched
};

// The lock of `folder` as it is now, without taking it.
FolderLockStatus inspectFolderLock(const QString& folder);

// Why a run cannot start in `folder`: who holds it, since when, and when the lock counts as abandoned.
QString folderInUseText(const QString& folder, const FolderLockStatus& status);
// "14/03/2026 09:40", or the lock file's last change when it names no start.
QString lockStartText(const LockHolder& holder);
// "korva, processo 4242 em estacao-3", for a lock file that names its holder.
QString lockHolderName(const LockHolder& holder);

class FolderLock {
public:
    // heartbeatMs: how often the lock is touched while held.
    explicit FolderLock(const QString& folder, qint64 heartbeatMs = kLockHeartbeatMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder, taking over an abandoned lock. False when a live run holds it (status()
    // says which) or when its abandoned lock cannot be removed. A folder where no lock file can be
    // created is taken without one: nothing can be written there either, and the run says why.
    bool tryLock();
    const FolderLockStatus& status() const { return status_; }
    // The reason an abandoned lock could not be removed, in the system's words; empty otherwise.
    const QString& removalError() const { return removalError_; }
    // Stops touching the lock and removes it, unless another run has taken it over meanwhile.
    void unlock();

private:
    bool create();
    void beat();

    QString path_;
    qint64 heartbeatMs_;
    QFile file_;
    QByteArray content_;
    FolderLockStatus status_;
    QString removalError_;
    std::thread heartbeat_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace korva::engine

// The lock of an output folder: a live run is told apart from a dead one on any machine, an empty
// or unreadable lock is judged by its age, the refusal names who holds the folder and for how long,
// and a held lock stays fresh for as long as its run lives.

#include "DeadProcess.h"
#include "engine/FolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace korva::engine;

namespace {

// Writes the lock with the given content, then moves its modification time back by ageSeconds so
// that the lock seems as old as the case needs; a failed ASSERT here only leaves this helper, so
// the caller goes on.
void writeLock(const QString& folder, const QByteArray& content, int ageSeconds)
{
    QFile lock(QDir(folder).filePath(kRunLockFileName));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(content);
    lock.flush();
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

// A lock that cannot be opened reads as empty, so after unlock() a removed lock and an empty one
// give the same bytes.
QByteArray lockContent(const QString& folder)
{
    QFile lock(QDir(folder).filePath(kRunLockFileName));
    return lock.open(QIODevice::ReadOnly) ? lock.readAll() : QByteArray();
}

// Each case plants a lock of a given content and age in a fresh folder; a taken lock must then
// name this process and vanish on unlock(), and a refused one must be Live, explain itself and
// stay as it was.
TEST(FolderLock, TakesOnlyWhatNoLiveRunHolds)
{
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray ownPid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray started = "2026-03-14T12:00:00Z\n";
    struct Case {
        const char* name;
        QByteArray content;
        int ageSeconds;
        bool taken;
        QStringList refusalNames;  // what the refusal must say
    };
    // Five seconds counts as recent and 180 as stale in every case here; a dead process id frees a
    // recent lock, while a stale age frees even a lock naming this very process.
    const Case cases[] = {
        {"a live run of this machine", ownPid + "\nkorva\n" + host + "\n" + started, 5, false,
         {"(korva, processo " + ownPid + " em " + host + ", iniciada em 14/03/2026 ", "abandonada em 1 min 5"}},
        {"a run of another machine that touched it a moment ago", "4242\nKORVA2015\noutra-maquina\n" + started, 5, false,
         {"(KORVA2015, processo 4242 em outra-maquina, iniciada em 14/03/2026 "}},
        {"an empty lock written a moment ago", {}, 5, false,
         {"a trava .korva-geracao.lock não diz quem a criou", "abandonada em 1 min 5"}},
        {"a lock holding no line break written a moment ago", "lixo", 5, false, {"não diz quem a criou"}},
        {"a run of another machine silent for three minutes", "4242\nkorva\noutra-maquina\n" + started, 180, true, {}},
        {"an empty lock untouched for three minutes", {}, 180, true, {}},
        {"a run of this machine whose process is gone", QByteArray::number(korva::test::deadProcessId()) + "\nkorva\n" + host + "\n", 5,
         true, {}},
        {"a process of this machine silent for three minutes (its number reused)", ownPid + "\nkorva\n" + host + "\n", 180,
         true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new temporary folder per case, so no lock of an earlier case is left in it.
        QTemporaryDir folder;
        writeLock(folder.path(), c.content, c.ageSeconds);
        FolderLock lock(folder.path());
        EXPECT_EQ(lock.tryLock(), c.taken);
        if (c.taken) {
            EXPECT_TRUE(lockContent(folder.path()).startsWith(ownPid + "\n")) << "the lock names this run now";
            lock.unlock();
            EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(kRunLockFileName)));
            continue;
        }
        // Every refused case, however unreadable its content, is reported as Live.
        EXPECT_EQ(lock.status().state, LockState::Live);
        const QString refusal = folderInUseText(folder.path(), lock.status());
        EXPECT_TRUE(refusal.startsWith("Outra geração está gravando arquivos na pasta " + QDir::toNativeSeparators(folder.path())))
            << refusal.toStdString();
        for (const QString& name : c.refusalNames)
            EXPECT_TRUE(refusal.contains(name)) << refusal.toStdString();
        // unlock() on a lock this object never took must leave the other run's file byte for byte.
        lock.unlock();
        EXPECT_EQ(lockContent(folder.path()), c.content) << "another run's lock is left as it was";
    }
}

TEST(FolderLock, AHeldLockStaysFreshAndIsGivenBackOnlyWhileItIsOurs)
{
    QTemporaryDir folder;
    FolderLock lock(folder.path(), 20);
    ASSERT_TRUE(lock.tryLock());
    const QString path = QDir(folder.path()).filePath(kRunLockFileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Backdated by an hour, the lock would read as stale unless the holding run touches it again.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    // Polls up to 500 times at 10 ms, about five seconds, for the lock to turn Live again.
    for (int wait = 0; wait < 500 && inspectFolderLock(folder.path()).state != LockState::Live; ++wait)
        QThread::msleep(10);
    EXPECT_EQ(inspectFolderLock(folder.path()).state, LockState::Live) << "the run's heartbeat touched it again";
    // While the heartbeat keeps it fresh, a second FolderLock on the same folder is refused.
    EXPECT_FALSE(FolderLock(folder.path()).tryLock());

    // Another run took the folder over meanwhile: its lock is not ours to remove.
    writeLock(folder.path(), "4242\nkorva\noutra-maquina\n", 0);
    // The file now names another process, so unlock() must leave it in place.
    lock.unlock();
    EXPECT_EQ(lockContent(folder.path()), QByteArray("4242\nkorva\noutra-maquina\n"));
}

}  // namespace

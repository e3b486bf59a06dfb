// The bounded read and the whole-file write seen from the system calls they make: the calls of
// this test program pass through the stand-ins below, which let another program save the file
// between the read's look and its open, change the name while the bytes are written, make a
// sync fail, and note the order of the steps that put a file in place.
#include "FileAccess.h"
#include "FileBytes.h"
#include "RefusedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdarg>
#include <functional>
#include <optional>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the stand-ins do, for the one file a test case watches; every other call goes to the
// system unchanged.
struct Watch {
    QByteArray name;  // the watched file, as the code under test names it
    // The read: this many opens of the name are each preceded by another save of it, by
    // renaming a new whole file onto it (or by a named pipe put in its place).
    int savesBeforeOpen = 0;
    bool pipeInstead = false;
    int saves = 0;
    // The write: run at the sync of the file written; errors for the file's and the folder's
    // sync (0: the system's answer).
    std::function<void()> atFileSync;
    int fileSyncError = 0;
    int folderSyncError = 0;
    QStringList steps;  // "sync file", "rename onto the name", "sync folder", in order

    void Reset() { *this = Watch(); }
};
Watch watch;

template <class F>
F System(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool IsFolder(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// Another program's save of the watched name: a new file, written whole, renamed onto it.
void SaveAgain()
{
    ++watch.saves;
    const QByteArray fresh = watch.name + ".saving";
    if (watch.pipeInstead) {
        ::mkfifo(fresh.constData(), 0600);
    } else {
        QFile file(QFile::decodeName(fresh));
        if (file.open(QIODevice::WriteOnly))
            file.write("save " + QByteArray::number(watch.saves));
    }
    static const auto rename = System<int (*)(const char *, const char *)>("rename");
    rename(fresh.constData(), watch.name.constData());
}

}  // namespace

extern "C" int open(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (watch.savesBeforeOpen > 0 && watch.name == path) {
        --watch.savesBeforeOpen;
        SaveAgain();
    }
    static const auto system = System<int (*)(const char *, int, ...)>("open");
    return system(path, flags, mode);
}

extern "C" int fsync(int fd)
{
    static const auto system = System<int (*)(int)>("fsync");
    if (watch.name.isEmpty())
        return system(fd);
    const bool folder = IsFolder(fd);
    watch.steps << (folder ? "sync folder" : "sync file");
    if (!folder && watch.atFileSync)
        watch.atFileSync();
    if (const int error = folder ? watch.folderSyncError : watch.fileSyncError) {
        errno = error;
        return -1;
    }
    return system(fd);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto system = System<int (*)(const char *, const char *)>("rename");
    if (!watch.name.isEmpty() && watch.name == to)
        watch.steps << "rename onto the name";
    return system(from, to);
}

namespace {

QStringList Entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
}

}  // namespace

class TstFileAccess : public QObject {
    Q_OBJECT
private slots:
    void init() { watch.Reset(); }
    void cleanup() { watch.Reset(); }

    void readOfAFileSavedMeanwhile_data();
    void readOfAFileSavedMeanwhile();
    void writeRefusesANameThatIsNoFile_data();
    void writeRefusesANameThatIsNoFile();
    void writeLeavesANameTakenMeanwhile_data();
    void writeLeavesANameTakenMeanwhile();
    void writePutsTheFileInPlaceThenSyncsTheFolder();
    void failedSyncIsAFailedWrite_data();
    void failedSyncIsAFailedWrite();
};

void TstFileAccess::readOfAFileSavedMeanwhile_data()
{
    QTest::addColumn<int>("saves");  // before that many opens of the read
    QTest::addColumn<bool>("pipe");  // the save puts a named pipe there instead
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("saved once") << 1 << false << int(FileRead::Read) << QByteArray("save 1");
    QTest::newRow("saved before three opens")
        << 3 << false << int(FileRead::Read) << QByteArray("save 3");
    // A name that never holds still fails the read, and is not taken for something else.
    QTest::newRow("saved before every open")
        << 1000 << false << int(FileRead::Failed) << QByteArray();
    QTest::newRow("a pipe put there") << 1 << true << int(FileRead::NotAFile) << QByteArray();
}

// Between the read's look at the name and its open, another program saves the file by renaming
// a new one onto the name: the read looks again and gets that one, whole.
void TstFileAccess::readOfAFileSavedMeanwhile()
{
    QFETCH(int, saves);
    QFETCH(bool, pipe);
    QFETCH(int, outcome);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.qk");
    WriteAll(path, "the first version");
    watch.name = QFile::encodeName(path);
    watch.savesBeforeOpen = saves;
    watch.pipeInstead = pipe;

    const FileRead read = ReadRegularFile(path, 1024);
    const int opened = watch.saves;
    watch.Reset();
    QCOMPARE(int(read.outcome), outcome);
    QCOMPARE(read.bytes, bytes);
    if (read.outcome == FileRead::Failed) {
        QVERIFY2(opened > 1 && opened <= 10, qPrintable(QString::number(opened)));
        QVERIFY(!read.error.isEmpty());
    }
}

void TstFileAccess::writeRefusesANameThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("notAFile");  // otherwise the system's reason
    QTest::newRow("named pipe") << "pipe" << true;
    QTest::newRow("link to a named pipe") << "pipe link" << true;
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("link loop") << "loop" << false;
}

// Such a name is refused before anything is written: no file is made, synced or renamed, and
// the name stays as it was. A link loop is told as the system tells it, like any failed write.
void TstFileAccess::writeRefusesANameThatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, notAFile);
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.qk");
    std::optional<NamedPipe> pipe;
    if (kind == "pipe") {
        QVERIFY(pipe.emplace(path).IsReady());
    } else if (kind == "pipe link") {
        QVERIFY(pipe.emplace(dir.filePath("pipe")).IsReady());
        QVERIFY(QFile::link(dir.filePath("pipe"), path));
    } else if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("radio.qk"));
    } else {
        QVERIFY(QFile::link(dir.filePath("other.qk"), path));
        QVERIFY(QFile::link(path, dir.filePath("other.qk")));
    }
    const QString look = LookAt(path);
    const QStringList before = Entries(dir);
    watch.name = QFile::encodeName(path);

    const std::optional<FileWriteFailure> failure = WriteWholeFile(path, "bytes");
    const QStringList steps = watch.steps;
    watch.Reset();
    QVERIFY(failure);
    QCOMPARE(failure->notAFile, notAFile);
    QCOMPARE(failure->error, notAFile ? QString() : qt_error_string(ELOOP));
    QCOMPARE(steps, QStringList());
    QCOMPARE(LookAt(path), look);
    QCOMPARE(Entries(dir), before);
    if (pipe)
        QVERIFY(!pipe->WasOpenedForReading() && !pipe->WasOpenedForWriting());
}

void TstFileAccess::writeLeavesANameTakenMeanwhile_data()
{
    QTest::addColumn<QString>("kind");  // what takes the name while the bytes are written
    QTest::addColumn<bool>("notAFile");
    QTest::newRow("named pipe") << "pipe" << true;
    QTest::newRow("link loop") << "loop" << false;
}

// The name is given to something else while the bytes are written: it is not replaced, and the
// bytes written so far go.
void TstFileAccess::writeLeavesANameTakenMeanwhile()
{
    QFETCH(QString, kind);
    QFETCH(bool, notAFile);
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.qk");
    WriteAll(path, "old");
    std::optional<NamedPipe> pipe;
    QString taken;
    watch.name = QFile::encodeName(path);
    watch.atFileSync = [&] {
        QFile::remove(path);
        if (kind == "pipe") {
            pipe.emplace(path);
        } else {
            QFile::link(dir.filePath("other.qk"), path);
            QFile::link(path, dir.filePath("other.qk"));
        }
        taken = LookAt(path);
    };

    const std::optional<FileWriteFailure> failure = WriteWholeFile(path, "new bytes");
    const QStringList steps = watch.steps;
    watch.Reset();
    QVERIFY(failure);
    QCOMPARE(failure->notAFile, notAFile);
    QCOMPARE(failure->error, notAFile ? QString() : qt_error_string(ELOOP));
    QCOMPARE(steps, QStringList{"sync file"});
    QCOMPARE(LookAt(path), taken);
    QCOMPARE(Entries(dir),
             kind == "pipe" ? QStringList{"radio.qk"} : QStringList({"other.qk", "radio.qk"}));
    if (pipe)
        QVERIFY(!pipe->WasOpenedForReading() && !pipe->WasOpenedForWriting());
}

// The new file is on disk before it takes the name, and the folder that holds the name after.
void TstFileAccess::writePutsTheFileInPlaceThenSyncsTheFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.qk");
    WriteAll(path, "old");
    watch.name = QFile::encodeName(path);
    const std::optional<FileWriteFailure> failure = WriteWholeFile(path, "new bytes");
    const QStringList steps = watch.steps;
    watch.Reset();
    QVERIFY(!failure);
    QCOMPARE(steps, QStringList({"sync file", "rename onto the name", "sync folder"}));
    QCOMPARE(ReadAll(path), QByteArray("new bytes"));
    QCOMPARE(Entries(dir), QStringList{"radio.qk"});
}

void TstFileAccess::failedSyncIsAFailedWrite_data()
{
    QTest::addColumn<bool>("folder");  // the folder's sync fails, otherwise the file's
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("after");  // the file under the name afterwards
    QTest::newRow("the file's sync") << false << EIO << false << QByteArray("old");
    // The new file has its name by then, but perhaps not on disk: the save is not reported done.
    QTest::newRow("the folder's sync") << true << EIO << false << QByteArray("new bytes");
    // A file system that cannot sync a folder has nothing to sync it for.
    QTest::newRow("no folder sync here") << true << EINVAL << true << QByteArray("new bytes");
}

void TstFileAccess::failedSyncIsAFailedWrite()
{
    QFETCH(bool, folder);
    QFETCH(int, error);
    QFETCH(bool, written);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.qk");
    WriteAll(path, "old");
    watch.name = QFile::encodeName(path);
    (folder ? watch.folderSyncError : watch.fileSyncError) = error;

    const std::optional<FileWriteFailure> failure = WriteWholeFile(path, "new bytes");
    watch.Reset();
    QCOMPARE(!failure, written);
    if (failure) {
        QVERIFY(!failure->notAFile);
        QCOMPARE(failure->error, qt_error_string(error));
    }
    QCOMPARE(ReadAll(path), after);
    QCOMPARE(Entries(dir), QStringList{"radio.qk"});
}

QTEST_GUILESS_MAIN(TstFileAccess)
#include "tst_file_access.moc"

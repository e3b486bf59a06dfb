// The bounded read and the whole-file write seen from the system calls they make: the calls of
// this test program pass through the stand-ins below, which let another program save the file
// between the read's look and its open, change the name while the bytes are written, make one
// step of the write fail, and note the order of the steps that put a file in place.
#include "FileAccess.h"
#include "FileBytes.h"
#include "RefusedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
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
    // The write: run at the sync of the file written.
    std::function<void()> atFileSync;
    QStringList steps;  // "sync file", "rename onto the name", "sync folder", in order
    // The step that fails with `failError`: one of the steps, or "may write it" (the check that
    // the file to replace may be written).
    QString failStep;
    int failError = 0;

    // Notes the step; true when it is the one to fail, with errno set.
    bool Fails(const QString &step, bool noted = true)
    {
        if (noted)
            steps << step;
        if (step != failStep)
            return false;
        errno = failError;
        return true;
    }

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
    if (!folder && watch.atFileSync)
        watch.atFileSync();
    return watch.Fails(folder ? "sync folder" : "sync file") ? -1 : system(fd);
}

extern "C" int rename(const char *from, const char *to) noexcept
{
    static const auto system = System<int (*)(const char *, const char *)>("rename");
    if (!watch.name.isEmpty() && watch.name == to && watch.Fails("rename onto the name"))
        return -1;
    return system(from, to);
}

extern "C" int access(const char *path, int mode) noexcept
{
    static const auto system = System<int (*)(const char *, int)>("access");
    if (!watch.name.isEmpty() && watch.name == path && watch.Fails("may write it", false))
        return -1;
    return system(path, mode);
}

namespace {

QStringList Entries(const QTemporaryDir &dir)
{
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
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
    void writeTakesTheLongestName_data();
    void writeTakesTheLongestName();
    void writeGivesTheFileItsMode_data();
    void writeGivesTheFileItsMode();
    void failedStepIsAFailedWrite_data();
    void failedStepIsAFailedWrite();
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

void TstFileAccess::writeTakesTheLongestName_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("a new file") << false;
    QTest::newRow("a file replaced") << true;
}

// A name of the longest length a folder takes is written, and written again: the temporary file
// beside it is no longer a name.
void TstFileAccess::writeTakesTheLongestName()
{
    QFETCH(bool, existing);
    QTemporaryDir dir;
    const QString name = QString(NAME_MAX - 3, QLatin1Char('r')) + ".qk";
    const QString path = dir.filePath(name);
    if (existing)
        WriteAll(path, "old");
    watch.name = QFile::encodeName(path);
    const std::optional<FileWriteFailure> failure = WriteWholeFile(path, "new bytes");
    const QStringList steps = watch.steps;
    watch.Reset();
    QVERIFY2(!failure, qPrintable(failure ? failure->error : QString()));
    QCOMPARE(steps, QStringList({"sync file", "rename onto the name", "sync folder"}));
    QCOMPARE(ReadAll(path), QByteArray("new bytes"));
    QCOMPARE(Entries(dir), QStringList{name});
}

void TstFileAccess::writeGivesTheFileItsMode_data()
{
    QTest::addColumn<int>("oldMode");  // 0: a new file
    QTest::addColumn<int>("mode");
    // The mode every new file of the user gets.
    QTest::newRow("a new file") << 0 << 0640;
    // The file replaced keeps the mode it had, whatever new files get.
    QTest::newRow("a file replaced") << 0604 << 0604;
}

void TstFileAccess::writeGivesTheFileItsMode()
{
    QFETCH(int, oldMode);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.qk");
    if (oldMode) {
        WriteAll(path, "old");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)), 0);
    }
    const mode_t userMask = ::umask(027);
    const std::optional<FileWriteFailure> failure = WriteWholeFile(path, "new bytes");
    ::umask(userMask);
    QVERIFY(!failure);
    struct stat written {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
    QCOMPARE(int(written.st_mode & 07777), mode);
    QCOMPARE(ReadAll(path), QByteArray("new bytes"));
}

void TstFileAccess::failedStepIsAFailedWrite_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("after");  // the file under the name afterwards
    // A file the user may not write is not replaced.
    QTest::newRow("a file we may not write")
        << "may write it" << EACCES << false << QByteArray("old");
    QTest::newRow("the file's sync") << "sync file" << EIO << false << QByteArray("old");
    QTest::newRow("the rename") << "rename onto the name" << EBUSY << false << QByteArray("old");
    // The new file has its name by then, but perhaps not on disk: the save is not reported done.
    QTest::newRow("the folder's sync") << "sync folder" << EIO << false << QByteArray("new bytes");
    // A file system that cannot sync a folder has nothing to sync it for.
    QTest::newRow("no folder sync here")
        << "sync folder" << EINVAL << true << QByteArray("new bytes");
}

// The system's reason is told, and nothing is left beside the file.
void TstFileAccess::failedStepIsAFailedWrite()
{
    QFETCH(QString, step);
    QFETCH(int, error);
    QFETCH(bool, written);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath("radio.qk");
    WriteAll(path, "old");
    watch.name = QFile::encodeName(path);
    watch.failStep = step;
    watch.failError = error;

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

// Qt's file dialog keeps its history in "QtProject.conf" of the user's settings folder. The
// program's dialogs read it only when it is a regular file of bounded size and write it back only
// onto a regular file (or where there is none), whole; a pipe, a huge file, a link to a device or
// a folder of that name is never opened, is left as it was, and the dialogs work without it.
#include "AddressSpaceCap.h"
#include "FileChooser.h"
#include "FileDialogSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The user's settings folder of the whole run (Qt looks it up once), emptied for each test row.
QString SettingsHome;

struct SettingsFolder {
    const QDir dir{SettingsHome};
    SettingsFolder() { Clear(); }
    ~SettingsFolder() { Clear(); }
    void Clear() const
    {
        const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                        | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
    }
    QString file() const { return dir.filePath(QStringLiteral("QtProject.conf")); }
};

// Notes every open of one name, by any part of the process.
class OpenWatch {
public:
    explicit OpenWatch(const QString &path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            watching_ = inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool watching() const { return watching_; }
    bool opened() const
    {
        alignas(inotify_event) char events[4096];
        return fd_ >= 0 && ::read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_ = -1;
    bool watching_ = false;
};

// Shows an open dialog in `folder`, runs `whileShown` and leaves it by Esc; the folders in its
// history.
bool ShowOnce(DialogFileChooser &chooser, const QString &folder, QStringList &history,
              const std::function<void()> &whileShown = {})
{
    bool shown = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = QTest::qWaitForWindowExposed(dialog);
        history = dialog->history();
        if (whileShown)
            whileShown();
        QTest::keyClick(dialog, Qt::Key_Escape);
        if (dialog->isVisible())
            dialog->reject();
    });
    chooser.GetOpenFileName(nullptr, {}, folder, QStringLiteral("qk Files (*.qk)"));
    return shown;
}

QString FileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

enum Kind { Fifo, Huge, DeviceLink, Folder };

// Starts a program of our own with a dialog shown, in the temporary folder `tempPath`, and waits
// until it is.
bool StartShowing(QProcess &program, const QString &tempPath, const QStringList &more = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tempPath);
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--show-dialog")} + more);
    return program.waitForReadyRead(30'000);
}

// TMPDIR names `path` for as long as this lives.
class TempFolderSet {
public:
    explicit TempFolderSet(const QString &path) : old_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TempFolderSet()
    {
        if (old_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", old_);
    }
    TempFolderSet(const TempFolderSet &) = delete;
    TempFolderSet &operator=(const TempFolderSet &) = delete;

private:
    const QByteArray old_;
};

// What a folder in the temporary folder holds under the name of a private folder's lock.
enum Held {
    HeldFile,      // "held", a regular file no process holds
    HeldStaged,    // only "held.new", as a program killed before it named its lock leaves it
    HeldLink,      // a link to a regular file elsewhere
    HeldFifo,      // a pipe
    HeldDevice,    // a device node
    HeldLocked,    // "held", held by a running process
    StagedLocked,  // "held.new", held by a running process
};

}  // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Held)

class TstFileDialogSettings : public QObject {
    Q_OBJECT
private slots:
    void regularFileKeepsHistory_data();
    void regularFileKeepsHistory();
    void anythingElseIsLeftAlone_data();
    void anythingElseIsLeftAlone();
    void anotherProgramsSaveStands();
    void systemSettingsAreNotRead();
    void killedProgramsFoldersGo();
    void onlyItsOwnLeftoversGo_data();
    void onlyItsOwnLeftoversGo();
    void noUsableTempFolder_data();
    void noUsableTempFolder();
    void unheldFolderIsGivenUp();
};

void TstFileDialogSettings::regularFileKeepsHistory_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("link");  // the name is a link to the file
    QTest::newRow("file") << true << false;
    QTest::newRow("link to a file") << true << true;
    QTest::newRow("none") << false << false;
}

// What the file held is what the dialog shows, the other programs' settings in it are kept, and
// the folder the dialog showed is saved.
void TstFileDialogSettings::regularFileKeepsHistory()
{
    QFETCH(bool, exists);
    QFETCH(bool, link);
    const SettingsFolder settings;
    QTemporaryDir shown;
    QTemporaryDir earlier;
    const QString target =
        link ? settings.dir.filePath(QStringLiteral("real.conf")) : settings.file();
    if (exists) {
        WriteAll(target,
                 "[FileDialog]\nhistory=" + FileUrl(earlier.path()).toUtf8()
                     + "\nsidebarWidth=90\n\n[Other]\nkept=1\n");
    }
    if (link)
        QVERIFY(QFile::link(target, settings.file()));
    // A program that reads the file as the dialog saves reads it whole: the new file replaces
    // the old one, which is never written into.
    const QByteArray before = ReadAll(target);
    QFile reader(target);
    QVERIFY(!exists || reader.open(QIODevice::ReadOnly));

    DialogFileChooser chooser;
    QStringList history;
    QVERIFY(ShowOnce(chooser, shown.path(), history));
    QCOMPARE(history.contains(earlier.path()), exists);
    if (exists)
        QCOMPARE(reader.readAll(), before);

    const QByteArray saved = ReadAll(target);
    QVERIFY2(saved.contains("lastVisited=" + FileUrl(shown.path()).toUtf8()), saved.constData());
    QCOMPARE(saved.contains("[Other]\nkept=1"), exists);
    QCOMPARE(QFileInfo(settings.file()).isSymLink(), link);
    QVERIFY(!QFile::exists(settings.file() + QStringLiteral(".lock")));

    // The next dialog starts from what this one saved.
    QVERIFY(ShowOnce(chooser, earlier.path(), history));
    QVERIFY(history.contains(shown.path()));
}

void TstFileDialogSettings::anythingElseIsLeftAlone_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("pipe") << Fifo;
    QTest::newRow("huge file") << Huge;
    QTest::newRow("link to a device") << DeviceLink;
    QTest::newRow("folder") << Folder;
}

void TstFileDialogSettings::anythingElseIsLeftAlone()
{
    QFETCH(Kind, kind);
    const SettingsFolder settings;
    const QString name = settings.file();
    const QByteArray nameBytes = QFile::encodeName(name);
    QString watched = name;  // what the name leads to
    int pipeEnds[2] = {-1, -1};
    dev_t device = 0;
    switch (kind) {
    case Fifo:
        QVERIFY(::mkfifo(nameBytes.constData(), 0600) == 0);
        // Both ends held here, so that an open that should not happen cannot hang the test.
        pipeEnds[0] = ::open(nameBytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        pipeEnds[1] = ::open(nameBytes.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(pipeEnds[0] >= 0 && pipeEnds[1] >= 0);
        break;
    case Huge: {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(1) << 30));
        break;
    }
    case DeviceLink: {
        // A node of its own, with the numbers of /dev/null; /dev/null itself where nodes cannot
        // be made (it is opened all the time elsewhere, so the watch is left out then).
        watched = settings.dir.filePath(QStringLiteral("device"));
        if (::mknod(QFile::encodeName(watched).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            watched = QStringLiteral("/dev/null");
        QVERIFY(QFile::link(watched, name));
        struct stat node {};
        QVERIFY(::stat(nameBytes.constData(), &node) == 0 && S_ISCHR(node.st_mode));
        device = node.st_rdev;
        break;
    }
    case Folder: QVERIFY(QDir(settings.dir.path()).mkdir(QStringLiteral("QtProject.conf"))); break;
    }
    struct stat before {};
    QVERIFY(::lstat(nameBytes.constData(), &before) == 0);
    const OpenWatch watch(watched);
    QVERIFY(watch.watching());

    DialogFileChooser chooser;
    QTemporaryDir shown;
    QStringList history;
    {
        // Should a read of the huge file lose its bound, it fails at once.
        const AddressSpaceCap cap;
        QVERIFY2(ShowOnce(chooser, shown.path(), history), "no dialog came up");
        QVERIFY2(ShowOnce(chooser, shown.path(), history), "no second dialog came up");
    }

    if (watched != QLatin1String("/dev/null"))
        QVERIFY2(!watch.opened(), "the dialog opened it");
    struct stat after {};
    QVERIFY(::lstat(nameBytes.constData(), &after) == 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    if (kind == DeviceLink) {
        struct stat node {};
        QVERIFY(::stat(nameBytes.constData(), &node) == 0 && S_ISCHR(node.st_mode));
        QCOMPARE(node.st_rdev, device);
    }
    if (kind == Folder)
        QVERIFY(QDir(name).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                   | QDir::System));
    if (kind == Fifo) {
        char byte = 0;
        QCOMPARE(::read(pipeEnds[0], &byte, 1), ssize_t(-1));  // nothing was written into it
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
    }
    QVERIFY(!QFile::exists(name + QStringLiteral(".lock")));
}

// The settings another program saved while the dialog was shown are the file's; what the dialog
// changed is dropped.
void TstFileDialogSettings::anotherProgramsSaveStands()
{
    const SettingsFolder settings;
    WriteAll(settings.file(), "[FileDialog]\nsidebarWidth=90\n");
    const QByteArray theirs = "[FileDialog]\nsidebarWidth=90\n\n[Other]\nsaved=while shown\n";
    DialogFileChooser chooser;
    QTemporaryDir shown;
    QStringList history;
    QVERIFY(ShowOnce(chooser, shown.path(), history, [&] { WriteAll(settings.file(), theirs); }));
    QCOMPARE(ReadAll(settings.file()), theirs);
}

// A system-wide "QtProject.conf" is not read either: the dialogs show the user's history only,
// also where the user's file has none.
void TstFileDialogSettings::systemSettingsAreNotRead()
{
    const SettingsFolder settings;
    WriteAll(settings.file(), "[FileDialog]\nsidebarWidth=90\n");
    QTemporaryDir system;
    QTemporaryDir listed;
    WriteAll(system.filePath(QStringLiteral("QtProject.conf")),
             "[FileDialog]\nhistory=" + FileUrl(listed.path()).toUtf8() + "\n");
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
    DialogFileChooser chooser;
    QTemporaryDir shown;
    QStringList history;
    QVERIFY(ShowOnce(chooser, shown.path(), history));
    QVERIFY2(!history.contains(listed.path()), qPrintable(history.join(u' ')));
}

// A program killed while a dialog was shown leaves its private folder, with its copy of the
// settings, in the temporary folder; the next program removes it as it starts. A folder of a
// program still running stays, and so does whatever else is there.
void TstFileDialogSettings::killedProgramsFoldersGo()
{
    const SettingsFolder settings;
    WriteAll(settings.file(), "[FileDialog]\nsidebarWidth=90\n");
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QDir tempDir(temp.path());
    const auto entries = [&] {
        return tempDir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                 | QDir::NoDotAndDotDot);
    };
    QProcess killed;
    QVERIFY(StartShowing(killed, temp.path()));
    const QStringList killedFolder = entries();
    QCOMPARE(killedFolder.size(), 1);
    killed.kill();
    QVERIFY(killed.waitForFinished(30'000));
    QVERIFY(QDir(tempDir.filePath(killedFolder[0])).exists());

    QProcess running;
    QVERIFY(StartShowing(running, temp.path()));
    QStringList runningFolder = entries();
    runningFolder.removeOne(killedFolder[0]);
    QCOMPARE(runningFolder.size(), 1);

    // Not ours: a folder of another name and a link of our name to a folder, both like a leftover
    // inside.
    QTemporaryDir elsewhere;
    QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("other")));
    QVERIFY(QDir(elsewhere.path()).mkdir(QStringLiteral("inside")));
    for (const QString &folder : {tempDir.filePath(QStringLiteral("other")), elsewhere.path()})
        WriteAll(folder + QStringLiteral("/held"), "");
    const QString link =
        killedFolder[0].left(killedFolder[0].size() - 6) + QStringLiteral("link00");
    QVERIFY(QFile::link(elsewhere.path(), tempDir.filePath(link)));
    const QStringList before = entries();

    {
        const TempFolderSet tempSet(temp.path());
        const DialogFileChooser chooser;
        QStringList after = entries();
        QVERIFY2(!after.contains(killedFolder[0]), "the killed program's folder is still there");
        for (const QString &name : before) {
            if (name != killedFolder[0])
                QVERIFY2(after.contains(name), qPrintable(name + QStringLiteral(" went")));
        }
        QVERIFY(QFile::exists(elsewhere.filePath(QStringLiteral("held"))));
        QVERIFY(QDir(elsewhere.filePath(QStringLiteral("inside"))).exists());
        QVERIFY(QFile::exists(tempDir.filePath(QStringLiteral("other/held"))));
    }

    running.closeWriteChannel();
    QVERIFY(running.waitForFinished(30'000));
    QCOMPARE(running.exitCode(), 0);
    QVERIFY2(!entries().contains(runningFolder[0]), "a program that ended left its folder");
}

void TstFileDialogSettings::onlyItsOwnLeftoversGo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Held>("held");
    QTest::addColumn<bool>("othersFolder");  // owned by another user
    QTest::addColumn<bool>("goes");
    const QString own = QStringLiteral("zr614-file-dialogs-cAse01");
    QTest::newRow("leftover") << own << HeldFile << false << true;
    QTest::newRow("leftover with its lock unnamed") << own << HeldStaged << false << true;
    QTest::newRow("another user's") << own << HeldFile << true << false;
    QTest::newRow("held a link") << own << HeldLink << false << false;
    QTest::newRow("held a pipe") << own << HeldFifo << false << false;
    QTest::newRow("held a device") << own << HeldDevice << false << false;
    QTest::newRow("held in use") << own << HeldLocked << false << false;
    QTest::newRow("held.new in use") << own << StagedLocked << false << false;
    QTest::newRow("upper-case twin")
        << QStringLiteral("ZR614-FILE-DIALOGS-CASEH1") << HeldFile << false << false;
    QTest::newRow("shorter suffix")
        << QStringLiteral("zr614-file-dialogs-case0") << HeldFile << false << false;
    QTest::newRow("longer suffix")
        << QStringLiteral("zr614-file-dialogs-case012") << HeldFile << false << false;
}

// As it starts, the program removes from the temporary folder only the private folders that its
// killed runs left: of exactly their name, the user's own, whose lock is a regular file that no
// process holds. Any other folder stays as it is, and its lock is not even opened unless it is a
// regular file of such a folder.
void TstFileDialogSettings::onlyItsOwnLeftoversGo()
{
    QFETCH(QString, name);
    QFETCH(Held, held);
    QFETCH(bool, othersFolder);
    QFETCH(bool, goes);
    QTemporaryDir temp;
    QTemporaryDir elsewhere;
    const QString folder = temp.filePath(name);
    QVERIFY(QDir(temp.path()).mkdir(name));
    WriteAll(folder + QStringLiteral("/mine"), "the user's");
    const bool staged = held == HeldStaged || held == StagedLocked;
    const QString lock = folder + (staged ? QStringLiteral("/held.new") : QStringLiteral("/held"));
    const QByteArray lockBytes = QFile::encodeName(lock);
    QString watched = lock;  // what the lock's name leads to
    int kept = -1;           // the test's own hold on the lock, or on the pipe
    switch (held) {
    case HeldFile:
    case HeldStaged: WriteAll(lock, ""); break;
    case HeldLink:
        watched = elsewhere.filePath(QStringLiteral("held"));
        WriteAll(watched, "");
        QVERIFY(QFile::link(watched, lock));
        break;
    case HeldFifo:
        QVERIFY(::mkfifo(lockBytes.constData(), 0600) == 0);
        // Kept open, so that an open that should not happen cannot hang the test.
        kept = ::open(lockBytes.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(kept >= 0);
        break;
    case HeldDevice:
        if (::mknod(lockBytes.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("no device node can be made here");
        break;
    case HeldLocked:
    case StagedLocked:
        WriteAll(lock, "");
        kept = ::open(lockBytes.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(kept >= 0 && ::flock(kept, LOCK_EX | LOCK_NB) == 0);
        break;
    }
    if (othersFolder) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody
            || ::chown(QFile::encodeName(folder).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
            QSKIP("the folder cannot be given to another user here");
    }
    struct stat before {};
    QVERIFY(::lstat(lockBytes.constData(), &before) == 0);
    const OpenWatch watch(watched);
    QVERIFY(watch.watching());

    {
        const TempFolderSet tempSet(temp.path());
        const FileDialogSettings settings;
    }
    if (kept >= 0)
        ::close(kept);

    // Only a regular lock of a folder that may be a leftover is opened, to be tried.
    if (held != HeldLocked && held != StagedLocked && !goes)
        QVERIFY2(!watch.opened(), "the lock was opened");
    struct stat after {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &after) == 0, !goes);
    if (!goes) {
        QCOMPARE(ReadAll(folder + QStringLiteral("/mine")), QByteArray("the user's"));
        QVERIFY(::lstat(lockBytes.constData(), &after) == 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
    }
    if (held == HeldLink)
        QVERIFY(QFile::exists(watched));
}

void TstFileDialogSettings::noUsableTempFolder_data()
{
    QTest::addColumn<bool>("file");  // TMPDIR names a regular file; otherwise nothing
    QTest::newRow("a file") << true;
    QTest::newRow("missing") << false;
}

// Where no private folder can be made, the dialogs come up without history and save nothing,
// anywhere; the user's file is as it was.
void TstFileDialogSettings::noUsableTempFolder()
{
    QFETCH(bool, file);
    const SettingsFolder settings;
    const QByteArray given = "[FileDialog]\nsidebarWidth=90\n";
    WriteAll(settings.file(), given);
    QTemporaryDir temp;
    QTemporaryDir shown;
    const QString tempPath = temp.filePath(QStringLiteral("tmp"));
    if (file)
        WriteAll(tempPath, "not a folder");
    // Nor is any other folder swept: a leftover of ours in the working folder stays.
    const QString leftover = temp.filePath(QStringLiteral("zr614-file-dialogs-abc012"));
    QVERIFY(QDir(temp.path()).mkdir(QFileInfo(leftover).fileName()));
    WriteAll(leftover + QStringLiteral("/held"), "");
    QStringList used;  // the settings files Qt's dialogs took
    {
        const TempFolderSet tempSet(tempPath);
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(temp.path()));
        DialogFileChooser chooser;  // sweeps as it is made
        QDir::setCurrent(current);
        QStringList history;
        for (int showing = 0; showing < 2; ++showing) {
            QVERIFY(ShowOnce(chooser, shown.path(), history, [&] {
                used << QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
            }));
        }
    }
    QVERIFY(QFile::exists(leftover + QStringLiteral("/held")));
    for (const QString &name : std::as_const(used))
        QVERIFY2(!QFileInfo::exists(name), qPrintable(name));
    QCOMPARE(ReadAll(settings.file()), given);
    QCOMPARE(QFileInfo(tempPath).isFile(), file);
    QCOMPARE(QFileInfo::exists(tempPath), file);
}

// A program that could not take the lock of its private folder goes without one: another
// program's sweep could take the folder for a leftover and remove it under it.
void TstFileDialogSettings::unheldFolderIsGivenUp()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QProcess program;
    QVERIFY(StartShowing(program, temp.path(), {QStringLiteral("--no-file-left")}));
    const QStringList left =
        QDir(temp.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(30'000));
    QCOMPARE(program.exitCode(), 0);
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--show-dialog") == 0) {
        // A program with a dialog shown, as far as its settings go, until its input ends.
        QCoreApplication app(argc, argv);
        std::vector<int> taken;
        if (argc > 2 && qstrcmp(argv[2], "--no-file-left") == 0) {
            // Every file the program may have open is open: it can make no lock.
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 64);
            ::setrlimit(RLIMIT_NOFILE, &limit);
            for (int fd = ::dup(STDERR_FILENO); fd >= 0; fd = ::dup(STDERR_FILENO))
                taken.push_back(fd);
        }
        {
            FileDialogSettings settings;
            const FileDialogSettings::Use use(settings);
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            while (std::getchar() != EOF) {}
        }
        // Given back before the end, where a leak checker of the sanitizers opens files.
        for (const int fd : taken)
            ::close(fd);
        return 0;
    }
    // Never the user's own settings.
    QTemporaryDir settings;
    SettingsHome = settings.path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    TstFileDialogSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_file_dialog_settings.moc"

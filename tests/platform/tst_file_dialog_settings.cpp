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
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/inotify.h>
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

// Shows an open dialog in `folder` and leaves it by Esc; the folders in its history.
bool ShowOnce(DialogFileChooser &chooser, const QString &folder, QStringList &history)
{
    bool shown = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = QTest::qWaitForWindowExposed(dialog);
        history = dialog->history();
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

}  // namespace

Q_DECLARE_METATYPE(Kind)

class TstFileDialogSettings : public QObject {
    Q_OBJECT
private slots:
    void regularFileKeepsHistory_data();
    void regularFileKeepsHistory();
    void anythingElseIsLeftAlone_data();
    void anythingElseIsLeftAlone();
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

    DialogFileChooser chooser;
    QStringList history;
    QVERIFY(ShowOnce(chooser, shown.path(), history));
    QCOMPARE(history.contains(earlier.path()), exists);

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

int main(int argc, char **argv)
{
    // Never the user's own settings.
    QTemporaryDir settings;
    SettingsHome = settings.path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    TstFileDialogSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_file_dialog_settings.moc"

// A file-size limit on the process (`ulimit -f`) never ends the program. The program and a copy
// of its start-up run as child processes with the limit set and SIGXFSZ at its default action,
// as a shell starts them: the real program ignores the signal from its first line on, and on
// the real main window a Save that meets the limit fails with its message, the work stays, and
// the registry write at exit fails without a word.
#include "DataFile.h"
#include "Eliminator.h"
#include "FileAccess.h"
#include "FileBytes.h"
#include "MDIForm1.h"
#include "MemoryImage.h"
#include "Program.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr rlim_t Limit = 16;         // bytes: every file the program writes is larger
constexpr int MarkAddress = 0x0600;  // a byte no window shows
constexpr uint8_t Mark = 0x42;
const QByteArray ChildFlag = "--size-limited-child";
const QByteArray OldRegistry = "[SoftWare\\ \\MORVA ZR-614]\n\"Model\"=\"3\"\n";

// Runs in the child between fork and exec: what a shell with `ulimit -f` hands a program.
void LimitFileSize()
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(SIGXFSZ, &standard, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGXFSZ);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    const rlimit noCore{0, 0};  // a child that dies of the signal leaves no core file
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit size{Limit, Limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
}

// The child: the program's start-up (with or without its first step) on the real main window,
// then Ctrl+O, an edit, Ctrl+S and the close. Its exit code tells what it saw; stderr says why.
int RunChild(int argc, char **argv)
{
    const bool prepared = QByteArray(argv[2]) == "prepared";
    const QString folder = QString::fromLocal8Bit(argv[3]);
    if (prepared)
        IgnoreFileSizeSignal();
    QApplication app(argc, argv);

    QStringList failures;
    const auto check = [&failures](bool ok, const char *what) {
        if (!ok)
            failures << QString::fromLatin1(what);
    };
    Program program;
    program.registry.path = folder + QStringLiteral("/registry.ini");
    program.locale = QLocale::c();
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    program.setPrompter(prompter);
    program.setFileChooser(chooser);
    {
        MDIForm1 window(program);
        window.MDIForm_Load();
        window.show();
        check(QTest::qWaitForWindowActive(&window), "the main window became active");
        check(program.image.ModelCode == 0x03, "the model code came from the registry");

        chooser.ExpectOpen(folder + QStringLiteral("/old.qk"));
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        check(chooser.verifyDone(), "Ctrl+O opened the old file");

        program.image.RadioImage.setByte(MarkAddress, Mark);
        prompter.ExpectMatching(
            "the write failure",
            [](const Prompter::Prompt &p) {
                return p.icon == QMessageBox::Warning && p.title == "MORVA ZR-614"
                    && p.text.startsWith(qt_error_string(EFBIG));
            },
            QMessageBox::Ok);
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        check(prompter.verifyDone(), "Ctrl+S told the failure");
        check(program.image.RadioImage.byte(MarkAddress) == Mark, "the work stayed");
        check(window.isVisible(), "the window stayed");

        window.close();  // the registry write fails here, silently
    }
    check(prompter.verifyDone(), "the exit asked nothing");
    check(chooser.verifyDone(), "no further file dialog");
    for (const QString &failure : prompter.failures() + chooser.failures() + failures)
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    return failures.isEmpty() && prompter.failures().isEmpty() ? 0 : 1;
}

// Whether a running process ignores SIGXFSZ, from its status in /proc.
bool IgnoresFileSizeSignal(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("SigIgn:"))
            continue;
        bool ok = false;
        const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask >> (SIGXFSZ - 1)) & 1;
    }
    return false;
}

// A child's environment: offscreen, with its home and settings in `home`.
QProcessEnvironment ChildEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    return env;
}

}  // namespace

class TstFileSizeLimit : public QObject {
    Q_OBJECT
private slots:
    void programIgnoresTheSignal();
    void saveAndExitUnderTheLimit_data();
    void saveAndExitUnderTheLimit();
};

void TstFileSizeLimit::programIgnoresTheSignal()
{
    QTemporaryDir home;
    QProcess program;
    program.setProcessEnvironment(ChildEnvironment(home));
    program.setWorkingDirectory(home.path());
    program.setChildProcessModifier(LimitFileSize);
    program.start(QStringLiteral(ZR_PROGRAM_PATH), {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    QDeadlineTimer deadline(30000);
    bool ignored = false;
    while (!ignored && program.state() == QProcess::Running && !deadline.hasExpired()) {
        ignored = IgnoresFileSizeSignal(program.processId());
        if (!ignored)
            program.waitForFinished(20);
    }
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    QVERIFY2(running, qPrintable(program.readAllStandardError()));
    QVERIFY(ignored);
}

void TstFileSizeLimit::saveAndExitUnderTheLimit_data()
{
    QTest::addColumn<bool>("prepared");  // the child runs the program's first step
    QTest::newRow("the program's start-up") << true;
    // The same run without that step ends as the program once did: this is what is guarded.
    QTest::newRow("without ignoring the signal") << false;
}

void TstFileSizeLimit::saveAndExitUnderTheLimit()
{
    QFETCH(bool, prepared);
    QTemporaryDir dir;
    QByteArray old = BuildImagePayload(MemoryImage());
    CompressBytes(old);
    QVERIFY(qsizetype(Limit) < old.size());
    WriteAll(dir.filePath("old.qk"), old);
    WriteAll(dir.filePath("registry.ini"), OldRegistry);
    if (QTest::currentTestFailed())
        return;

    QProcess child;
    child.setProcessEnvironment(ChildEnvironment(dir));
    child.setChildProcessModifier(LimitFileSize);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(ChildFlag), prepared ? "prepared" : "unprepared", dir.path()});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(120000));
    const QByteArray said = child.readAllStandardError();

    if (prepared) {
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, "the program died");
        QVERIFY2(child.exitCode() == 0, said.constData());
    } else {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), SIGXFSZ);
    }
    QCOMPARE(ReadAll(dir.filePath("old.qk")), old);
    QCOMPARE(ReadAll(dir.filePath("registry.ini")), OldRegistry);
}

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == ChildFlag)
        return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    TstFileSizeLimit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_file_size_limit.moc"

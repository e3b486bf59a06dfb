// Start-up and the language switch with hostile files under the layout names beside the program:
// the program starts in normal time with its built-in layouts. A copy of this test program runs
// the start-up in a folder of its own, where the names are a named pipe and a link to /dev/zero.
#include "AddressSpaceCap.h"
#include "BarControl.h"
#include "MDIForm1.h"
#include "Program.h"
#include "RefusedFiles.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

const char ChildOption[] = "--start-up-here";

// The child: the start-up, a switch to Chinese and back; each layout comes from the program.
int StartUpHere(int argc, char **argv, const QString &registryPath)
{
    QApplication app(argc, argv);
    Program program;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    program.registry.path = registryPath;
    program.setPrompter(prompter);
    program.setFileChooser(chooser);
    QStringList faults;
    // An endless read of the link to /dev/zero fails at once, up to the switch back to English.
    std::optional<AddressSpaceCap> cap(std::in_place);
    if (!cap->IsActive())
        faults << QStringLiteral("no cap on the address space");
    MDIForm1 window(program);
    window.MDIForm_Load();
    window.show();

    const auto expectBuiltIn = [&](const char *step, const char *layout) {
        if (window.MainBar()->loadedFrom() != QLatin1String(layout))
            faults << QStringLiteral("%1: layout from %2")
                          .arg(QLatin1String(step), window.MainBar()->loadedFrom());
        if (!window.MainBar()->FindBand(QStringLiteral("BandTree")))
            faults << QStringLiteral("%1: no tree band").arg(QLatin1String(step));
    };
    expectBuiltIn("start-up", ":/layouts/E.tlb");
    window.MainBar_ToolClick(QStringLiteral("miChinese"));
    expectBuiltIn("Chinese", ":/layouts/C.tlb");
    window.MainBar_ToolClick(QStringLiteral("miEnglish"));
    expectBuiltIn("English", ":/layouts/E.tlb");
    cap.reset();
    if (!prompter.verifyDone())
        faults << prompter.failureText();
    window.close();
    for (const QString &fault : faults)
        std::fprintf(stderr, "FAULT: %s\n", qPrintable(fault));
    return faults.isEmpty() ? 0 : 1;
}

}  // namespace

class TstStartUpLayouts : public QObject {
    Q_OBJECT
private slots:
    void startUpDoesNotWaitOnLayoutFiles();
};

void TstStartUpLayouts::startUpDoesNotWaitOnLayoutFiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program =
        folder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    // Opening the pipe would wait for a writer; the guard gives it one after the grace time, so a
    // wrong open shows as a pipe that was opened rather than as a hang.
    NamedPipe pipe(folder.filePath("E.tlb"), std::chrono::seconds(20));
    QVERIFY(pipe.IsReady());
    QVERIFY(QFile::link("/dev/zero", folder.filePath("C.tlb")));

    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, {QString::fromLatin1(ChildOption), folder.filePath("registry.ini")});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    // Far more than a start-up takes on a busy machine, far less than a hang.
    const bool finished = child.waitForFinished(60000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const QByteArray output = child.readAll();
    QVERIFY2(finished, "start-up did not end: " + output);
    QVERIFY2(!pipe.WasOpenedForReading(), "the pipe was opened");
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, "the program crashed: " + output);
    QVERIFY2(child.exitCode() == 0, output.constData());
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], ChildOption) == 0)
        return StartUpHere(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    TstStartUpLayouts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup_layouts.moc"

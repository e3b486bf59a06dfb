// The file dialogs cost no memory each time they are shown: on the real main window with the
// desktop's file chooser, a few showings warm up what lives for the run, then 200 more of one
// command's dialog, each painted and answered Esc, leave the heap at most 1 MiB larger.
#include "FileChooser.h"
#include "frmNote.h"
#include "MDIForm1.h"
#include "PrivateSettingsMain.h"
#include "Program.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZR_HEAP_IS_THE_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZR_HEAP_IS_THE_SANITIZERS 1
#endif
#endif

namespace {

constexpr int WarmUp = 20;
constexpr int Counted = 200;
constexpr size_t Allowed = 1024 * 1024;

// Bytes the program holds on the heap, small blocks and mapped ones.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Lets the file dialog that `start` opens come up, paint (the pictures it shows are made then),
// and take Esc. False, and the dialog closed, when anything but a file dialog came up.
bool AnswerEsc(const std::function<void()> &start)
{
    bool answered = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answered = QTest::qWaitForWindowExposed(dialog);
        dialog->repaint();
        QTest::keyClick(dialog, Qt::Key_Escape);
        answered = answered && !dialog->isVisible();
        if (dialog->isVisible())
            dialog->reject();
    });
    start();
    return answered;
}

// Shows the dialogs: WarmUp of them, then Counted more; the heap's growth over the counted ones,
// or nothing when one of them did not come up as a file dialog answered by Esc.
std::optional<size_t> GrowthOver(const std::function<void()> &start)
{
    for (int i = 0; i < WarmUp; ++i) {
        if (!AnswerEsc(start))
            return std::nullopt;
    }
    const size_t before = HeapInUse();
    for (int i = 0; i < Counted; ++i) {
        if (!AnswerEsc(start))
            return std::nullopt;
    }
    const size_t after = HeapInUse();
    return after > before ? after - before : 0;
}

// Where the dialogs open: a folder of a few entries of each kind, the program's working folder.
struct Folder {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    Folder()
    {
        QDir(dir.path()).mkdir(QStringLiteral("images"));
        for (const char *name : {"radio.qk", "other.qk", "calls.note", "notes.txt"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write("x");
        }
        QDir::setCurrent(dir.path());
    }
    ~Folder() { QDir::setCurrent(previous); }
};

}  // namespace

class TstFileDialogMemory : public QObject {
    Q_OBJECT
private slots:
    void dialogsLeaveNoMemory_data();
    void dialogsLeaveNoMemory();
};

void TstFileDialogMemory::dialogsLeaveNoMemory_data()
{
    QTest::addColumn<QString>("command");  // of the main window, or of the communication note
    QTest::newRow("Open") << "miOpen";
    QTest::newRow("Save As") << "miSave As";
    QTest::newRow("Import") << "Import";
    QTest::newRow("Export") << "Export";
}

void TstFileDialogMemory::dialogsLeaveNoMemory()
{
#ifdef ZR_HEAP_IS_THE_SANITIZERS
    QSKIP("AddressSanitizer keeps freed blocks in its quarantine and its own heap, which the C "
          "library's figures do not see: there is no heap figure to count here");
#endif
    QFETCH(QString, command);
    const Folder folder;
    Program program;
    program.registry.path = folder.dir.filePath(QStringLiteral("registry.ini"));
    program.locale = QLocale::c();
    ScriptedPrompter prompter;
    DialogFileChooser chooser;
    program.setPrompter(prompter);
    program.setFileChooser(chooser);
    program.NoteFileName = folder.dir.filePath(QStringLiteral("calls.note"));
    MDIForm1 window(program);
    window.MDIForm_Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    std::optional<size_t> growth;
    if (command.startsWith(QLatin1String("mi"))) {
        growth = GrowthOver([&] { window.MainBar_ToolClick(command); });
    } else {
        // Both buttons work inside the note, which stays open over all the dialogs.
        bool noteShown = false;
        QTimer::singleShot(0, &window, [&] {
            auto *note = qobject_cast<frmNote *>(QApplication::activeModalWidget());
            if (!note)
                return;
            noteShown = true;
            QPushButton *button =
                command == QLatin1String("Import") ? note->CmdIn() : note->CmdOut();
            growth = GrowthOver([button] { button->click(); });
            note->CmdCannel()->click();
        });
        window.MainBar_ToolClick(QStringLiteral("miNote"));
        QVERIFY2(noteShown, "the communication note did not come up");
    }
    QVERIFY2(growth, "a file dialog did not come up, or did not go on Esc");
    QVERIFY2(
        *growth <= Allowed,
        qPrintable(QStringLiteral("%1 dialogs added %2 KiB").arg(Counted).arg(*growth / 1024)));
    QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
}

ZR_TEST_MAIN_WITH_PRIVATE_SETTINGS(TstFileDialogMemory)

#include "tst_file_dialog_memory.moc"

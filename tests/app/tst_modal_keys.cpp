// Modal windows over the real main window, opened and left as the user does: once one has gone,
// the window that opened it has the keyboard back and takes the next key itself, also where no
// window manager gives it back (a bare X server).
#include "frmChannel.h"
#include "frmDTMF.h"
#include "frmEdit.h"
#include "frmOption.h"
#include "frmSpecialDTMF.h"
#include "frmTreeView.h"
#include "ImageFiles.h"
#include "ListWays.h"
#include "MainWindowTestSupport.h"
#include "MDIForm1.h"
#include "PrivateSettingsMain.h"
#include "Program.h"
#include "RadioFixture.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "WidgetDriver.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct Fixture {
    QTemporaryDir dir;
    Program program;
    StrictPrompter prompter{program};  // leaving a dialog asks nothing
    ScriptedFileChooser chooser;
    std::unique_ptr<MDIForm1> window;

    Fixture()
    {
        program.setFileChooser(chooser);
        window = ShowMainWindow(program, dir);
        // The demonstration channels, as saved: nothing asks to be saved before a file opens.
        window->MainBar_ToolClick(QStringLiteral("miIni"));
        MarkImageSaved(program, *window, window->Files());
        QVERIFY(ListWays::Settle(window.get()));
    }
    ~Fixture()
    {
        window.reset();
        QVERIFY2(chooser.verifyDone(), qPrintable(chooser.failureText()));
    }

    void clickTreeNode(int index)
    {
        QTreeWidget *tree = window->TreeView()->Tree0();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(window->TreeView()->NodeByIndex(index)).center());
    }

    // The keyboard is the main window's: Ctrl+O typed next asks for a file to open.
    void nextKeyReachesMainWindow()
    {
        QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
        chooser.ExpectOpen(QString());
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY2(chooser.pending() == 0, "Ctrl+O did not reach the main window");
    }
};

// Runs `drive` on the modal dialog of class D that comes up next, once it is the active window,
// and waits until `open` has brought it up and `drive` has run. A click on the tree opens its
// dialog a little after the click.
template <class D>
void InModal(const std::function<void()> &open, const std::function<void(D *)> &drive)
{
    bool driven = false;
    QObject context;
    WhenModal<D>(&context, [&](D *dialog) {
        driven = true;
        const QPointer<D> shown = dialog;
        [&] {
            QVERIFY(Drive::Activate(dialog));
            drive(dialog);
        }();
        // A check that failed on the way must not leave the dialog waiting.
        if (shown && shown->isVisible())
            shown->reject();
    });
    open();
    QTRY_VERIFY2(driven, D::staticMetaObject.className());
}

void Leave(QDialog *dialog, const QString &way, QAbstractButton *ok, QAbstractButton *cancel)
{
    if (way == QLatin1String("OK"))
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (way == QLatin1String("Cancel"))
        QTest::mouseClick(cancel, Qt::LeftButton);
    else
        dialog->close();
    QVERIFY(!dialog->isVisible());
}

}  // namespace

class TstModalKeys : public QObject {
    Q_OBJECT
private slots:
    void nextKeyReachesTheOpener_data();
    void nextKeyReachesTheOpener();
};

void TstModalKeys::nextKeyReachesTheOpener_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("way");
    const struct {
        const char *name;
        const char *dialog;
        const char *way;
    } rows[] = {
        {"channel edit, OK", "frmEdit", "OK"},
        {"channel edit, Cancel", "frmEdit", "Cancel"},
        {"function settings, Cancel", "frmOption", "Cancel"},
        // Gone before the keyboard is given back: it deletes itself as it closes.
        {"memory map, close box", "frmMemoryMap", "close box"},
        // Over a dialog: the keyboard goes back to that dialog, then to the main window.
        {"DTMF composer, Cancel", "frmSpecialDTMF", "Cancel"},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.dialog) << QString::fromLatin1(r.way);
}

void TstModalKeys::nextKeyReachesTheOpener()
{
    QFETCH(QString, dialog);
    QFETCH(QString, way);
    Fixture f;

    if (dialog == "frmEdit") {
        EditGrid *grid = f.window->ChannelWindow().grid();
        InModal<frmEdit>([&] { Drive::ClickCell(grid, 8, 10); },  // the ">>" of channel 7
                         [&](frmEdit *d) { Leave(d, way, d->CmdOK(), d->CmdCannel()); });
    } else if (dialog == "frmOption") {
        InModal<frmOption>([&] { f.clickTreeNode(frmTreeView::Item2); },
                           [&](frmOption *d) { Leave(d, way, d->CmdOK(), d->CmdCannel()); });
    } else if (dialog == "frmMemoryMap") {
        // The program's hidden way in: a right click on the progress bar with Shift, Ctrl and Alt.
        InModal<QDialog>(
            [&] {
                QTest::mousePress(f.window->PrgClone(), Qt::RightButton,
                                  Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            },
            [&](QDialog *d) {
                QVERIFY(d->inherits("frmMemoryMap"));
                d->close();
            });
    } else {
        InModal<frmDTMF>(
            [&] { f.clickTreeNode(frmTreeView::Item3); },
            [&](frmDTMF *dtmf) {
                InModal<frmSpecialDTMF>(
                    [&] { QTest::mouseClick(dtmf->Command1(), Qt::LeftButton); },
                    [&](frmSpecialDTMF *d) { Leave(d, way, d->CmdOK(), d->CmdCannel()); });
                // The DTMF dialog's next key: Tab leaves the button that opened the composer.
                QTRY_COMPARE(QGuiApplication::focusWindow(), dtmf->windowHandle());
                QCOMPARE(QApplication::focusWidget(), dtmf->Command1());
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
                QVERIFY2(QApplication::focusWidget() != dtmf->Command1(),
                         "Tab did not reach the DTMF dialog");
                QTest::mouseClick(dtmf->CmdCannel(), Qt::LeftButton);
            });
    }
    f.nextKeyReachesMainWindow();
}

// The main window keeps nothing of the user's: its settings are in a folder of the test.
ZR_TEST_MAIN_WITH_PRIVATE_SETTINGS(TstModalKeys)

#include "tst_modal_keys.moc"

// Every command, tree node and hidden trigger of the real main window reaches the window or
// question it is meant for, with or without the commit step and the grid's save before it. No
// entry point is replaced here: a command wired to the wrong dialog, or to a name nothing
// registered, fails.
#include "CriticalMessages.h"
#include "EditGrid.h"
#include "ImageState.h"
#include "MDIForm1.h"
#include "MemoryImage.h"
#include "Program.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "frmChannel.h"
#include "frmTreeView.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int MarkAddress = 0x0600;  // a byte no window shows
constexpr uint8_t Mark = 0x42;
const QByteArray GridRx = QByteArray::fromHex("04460062");  // channel 1's receive frequency, stored
const QString MissingDevice = QStringLiteral("/nonexistent/ttyZR614");

struct Fixture {
    FailOnCriticalMessages criticals;
    QTemporaryDir dir;
    Program program;
    StrictPrompter prompter{program};
    ScriptedFileChooser chooser;
    std::unique_ptr<MDIForm1> window;

    Fixture()
    {
        program.registry.path = dir.filePath(QStringLiteral("registry.ini"));
        program.locale = QLocale::c();
        program.setFileChooser(chooser);
        // COM1 is pinned to a device that does not exist: no command here touches a real port.
        QFile ports(dir.filePath(QStringLiteral("ports.ini")));
        if (ports.open(QIODevice::WriteOnly))
            ports.write("COM1=" + MissingDevice.toUtf8() + "\n");
        ports.close();
        window = std::make_unique<MDIForm1>(program);
        window->MDIForm_Load();
        window->show();
    }
    frmChannel &channel() { return window->ChannelWindow(); }
};

// What the image held when the window or question came up.
struct Seen {
    bool reached = false;
    QString what;
    bool committed = false;  // the mark had become part of the commit point
    bool gridSaved = false;  // the grid's pending channel had reached the image
};

void Capture(Fixture &f, Seen &seen, const QString &what)
{
    seen.reached = true;
    seen.what = what;
    seen.committed = f.program.image.ImageSnapshot.byte(MarkAddress) == Mark;
    seen.gridSaved = f.program.image.RadioImage.slice(0x2000, 4) == GridRx;
}

// Polls for the next modal window, records its class and closes it. The timer belongs to
// `owner`, so it ends with the test row even when nothing modal came up.
void WhenModalShows(QObject *owner, std::function<void(QWidget *)> seen)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        seen(modal);
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->reject();
        else if (modal->isVisible())
            modal->close();
    });
    timer->start();
}

}  // namespace

class TstCommands : public QObject {
    Q_OBJECT
private slots:
    void reachesItsWindow_data();
    void reachesItsWindow();
};

void TstCommands::reachesItsWindow_data()
{
    QTest::addColumn<QString>("way");    // "command", "node", "edit request", "map request", "map press"
    QTest::addColumn<QString>("name");   // the command or the node's key
    QTest::addColumn<QString>("opens");  // a window class, or "ask:<n>", "save", "port"
    QTest::addColumn<bool>("commits");
    QTest::addColumn<bool>("savesGrid");

    const struct {
        const char *name;
        const char *opens;
        bool commits;
        bool savesGrid;
    } commands[] = {
        {"miNew", "ask:1322", false, false},
        {"miOpen", "ask:1320", false, true},  // the image differs from the saved one
        {"miSave", "save", true, true},
        {"miSave As", "save", true, true},
        {"miModel Information", "frmModel", true, true},
        {"miDTMF", "frmDTMF", true, true},
        {"mi2Tone", "frm2Tone", true, true},
        {"mi5Tone", "frm5Tone", true, true},
        {"miKey Setting", "frmkey", true, true},
        {"miCH Scan", "frmSC", true, true},
        {"miNote", "frmNote", true, true},
        {"miEmergency Information", "frmEmg", true, true},
        {"miChannel Edit", "frmEdit", false, true},
        {"miFunction Setting", "frmOption", true, true},
        {"miEmb", "port", false, false},  // the radio-information read opens COM1
        {"miRead", "ask:1881", false, false},
        {"miWrite", "ask:1880", true, true},
        {"miAbout", "frmAbout", false, false},
        {"miCommunication Port", "frmComPort", false, false},
    };
    for (const auto &c : commands)
        QTest::newRow(c.name) << "command" << c.name << c.opens << c.commits << c.savesGrid;

    // The tree's road never commits; two of its nodes save the grid first.
    const struct {
        const char *key;
        const char *opens;
        bool savesGrid;
    } nodes[] = {
        {"Item2", "frmOption", true}, {"Item3", "frmDTMF", false}, {"Item4", "frm2Tone", false},
        {"Item5", "frm5Tone", false}, {"Item6", "frmSC", true},    {"Item8", "frmNote", false},
    };
    for (const auto &n : nodes)
        QTest::newRow(qPrintable(QStringLiteral("node %1").arg(n.key))) << "node" << n.key << n.opens
                                                                         << false << n.savesGrid;

    QTest::newRow("grid's edit request") << "edit request" << "" << "frmEdit" << false << false;
    // The memory map shows the grid's texts: they reach the image before it opens.
    QTest::newRow("grid's memory map") << "map request"
                                       << ""
                                       << "frmMemoryMap" << false << true;
    QTest::newRow("progress bar's memory map") << "map press"
                                               << ""
                                               << "frmMemoryMap" << false << true;
}

void TstCommands::reachesItsWindow()
{
    QFETCH(QString, way);
    QFETCH(QString, name);
    QFETCH(QString, opens);
    QFETCH(bool, commits);
    QFETCH(bool, savesGrid);

    Fixture f;
    f.program.image.RadioImage.setByte(MarkAddress, Mark);  // changed since the last commit point
    f.channel().setChannelRx(1, QStringLiteral("446.00625"));  // in the grid, not yet in the image
    QVERIFY(f.program.image.RadioImage.slice(0x2000, 4) != GridRx);

    Seen seen;
    QObject rowScope;
    const auto question = [&](const QString &text, QMessageBox::StandardButton answer) {
        f.prompter.ExpectMatching(text, [&, text](const Prompter::Prompt &p) {
            Capture(f, seen, opens);
            return text.isEmpty() ? p.text.contains(MissingDevice) : p.text == text;
        }, answer);
    };
    if (opens.startsWith(QLatin1String("ask:"))) {
        const int n = opens.mid(4).toInt();
        QString text = f.program.text(n);
        if (n == 1880 || n == 1881)  // the transfer's confirmation has a second line
            text += QStringLiteral("\r\n") + f.program.text(1882);
        question(text, QMessageBox::Cancel);
    } else if (opens == QLatin1String("port")) {
        question(QString(), QMessageBox::Ok);
    } else if (opens == QLatin1String("save")) {
        f.chooser.ExpectSave(QString(), [&](const ScriptedFileChooser::Request &) {
            Capture(f, seen, opens);
            return true;
        });
    } else if (way != QLatin1String("map request")) {
        WhenModalShows(&rowScope, [&](QWidget *modal) {
            Capture(f, seen, QString::fromLatin1(modal->metaObject()->className()));
        });
    }

    if (way == QLatin1String("command")) {
        f.window->MainBar_ToolClick(name);
    } else if (way == QLatin1String("node")) {
        QTreeWidget *tree = f.window->TreeView()->Tree0();
        QTreeWidgetItem *item = f.window->TreeView()->NodeByKey(name);
        QVERIFY(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QTRY_VERIFY(seen.reached);
    } else if (way == QLatin1String("edit request")) {
        emit f.channel().channelEditRequested();
    } else if (way == QLatin1String("map request")) {
        // Shown without waiting: it is there when the request returns.
        emit f.channel().memoryMapRequested();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits("frmMemoryMap")) {
                Capture(f, seen, QString::fromLatin1(w->metaObject()->className()));
                QVERIFY(!w->isModal());
                w->close();
            }
        }
    } else {
        QTest::mousePress(f.window->PrgClone(), Qt::RightButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    }

    QVERIFY2(seen.reached, "nothing came up");
    QCOMPARE(seen.what, opens);
    QCOMPARE(seen.committed, commits);
    QCOMPARE(seen.gridSaved, savesGrid);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY2(f.chooser.verifyDone(), qPrintable(f.chooser.failureText()));
}

QTEST_MAIN(TstCommands)
#include "tst_commands.moc"

// What a refresh of the main window (Open, New, Initialize Data, a language switch) leaves: no
// object more than before, and every control where it was.
#include "BarControl.h"
#include "DataFile.h"
#include "Eliminator.h"
#include "frmTreeView.h"
#include "ImageFiles.h"
#include "MDIForm1.h"
#include "Program.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "Twips.h"

#include <QDockWidget>
#include <QMap>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The main window over a registry of its own, with every dialog and file command real.
struct Fixture {
    QTemporaryDir dir;
    Program program;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    std::unique_ptr<MDIForm1> window;
    QString imageFile;

    Fixture()
    {
        program.registry.path = dir.filePath(QStringLiteral("registry.ini"));
        program.locale = QLocale::c();
        program.setPrompter(prompter);
        program.setFileChooser(chooser);
        window = std::make_unique<MDIForm1>(program);
        window->MDIForm_Load();
        window->show();

        // An image file of the band in use, for Open.
        imageFile = dir.filePath(QStringLiteral("same.qk"));
        ImageState state;
        state.ModelCode = program.image.ModelCode;
        LoadDefaultImage(state);
        QByteArray stream = BuildImagePayload(state.RadioImage);
        CompressBytes(stream);
        QFile file(imageFile);
        if (file.open(QIODevice::WriteOnly))
            file.write(stream);
    }
    void command(const char *name) { window->MainBar_ToolClick(QString::fromLatin1(name)); }
    QWidget *treeDock() const
    {
        return window->MainBar()->FindBand(QStringLiteral("BandTree"))->widget();
    }
};

// Everything a refresh could leave behind runs its course: posted layouts and paints, and the
// bars it replaced, which go by deleteLater.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The objects of the program's windows by class: everything under each top-level window (the
// main window, the menus, the dialogs kept for the run) and every widget anywhere.
QMap<QString, int> Census()
{
    QMap<QString, int> count;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        ++count[QStringLiteral("top-level ") + QString::fromLatin1(top->metaObject()->className())];
        for (const QObject *o : top->findChildren<QObject *>())
            ++count[QString::fromLatin1(o->metaObject()->className())];
    }
    count[QStringLiteral("widgets")] = int(QApplication::allWidgets().size());
    return count;
}

QString CensusDifference(const QMap<QString, int> &before, const QMap<QString, int> &after)
{
    QStringList lines;
    QMap<QString, int> all = before;
    all.insert(after);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (before.value(it.key()) != after.value(it.key()))
            lines << QStringLiteral("%1: %2 -> %3")
                         .arg(it.key())
                         .arg(before.value(it.key()))
                         .arg(after.value(it.key()));
    }
    return lines.join(QStringLiteral("; "));
}

// One refresh of each kind, as the user gives it.
using Refresh = std::function<void(Fixture &)>;

void RefreshRows()
{
    QTest::addColumn<Refresh>("refresh");
    QTest::newRow("refresh") << Refresh([](Fixture &f) { f.window->RefreshAll(); });
    QTest::newRow("Initialize Data") << Refresh([](Fixture &f) { f.command("miIni"); });
    QTest::newRow("New") << Refresh([](Fixture &f) {
        f.prompter.Expect(f.program.text(1322), QMessageBox::Ok);
        f.command("miNew");
    });
    QTest::newRow("Open") << Refresh([](Fixture &f) {
        f.chooser.ExpectOpen(f.imageFile);
        f.command("miOpen");
    });
}

}  // namespace

Q_DECLARE_METATYPE(Refresh)

class TstRefresh : public QObject {
    Q_OBJECT
private slots:
    void refreshLeavesNothingBehind_data();
    void refreshLeavesNothingBehind();
    void refreshMovesNoControl_data();
    void refreshMovesNoControl();
};

void TstRefresh::refreshLeavesNothingBehind_data()
{
    RefreshRows();
    QTest::newRow("language switch, there and back") << Refresh([](Fixture &f) {
        f.command("miChinese");
        f.command("miEnglish");
    });
}

void TstRefresh::refreshLeavesNothingBehind()
{
    QFETCH(Refresh, refresh);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // The first rounds create what lives for the run (the dialogs and caches a command makes on
    // first use).
    for (int i = 0; i < 2; ++i)
        refresh(f);
    Settle();
    const QMap<QString, int> before = Census();
    const qsizetype actions = f.window->findChildren<QAction *>().size();

    for (int i = 0; i < 50; ++i) {
        refresh(f);
        Settle();
    }
    const QMap<QString, int> after = Census();
    QVERIFY2(before == after, qPrintable(CensusDifference(before, after)));
    QCOMPARE(f.window->findChildren<QAction *>().size(), actions);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY2(f.chooser.verifyDone(), qPrintable(f.chooser.failureText()));
}

void TstRefresh::refreshMovesNoControl_data()
{
    QTest::addColumn<Refresh>("refresh");
    QTest::addColumn<bool>("chinese");
    // Each refresh in each language; the language switch comes before the first measure.
    for (bool chinese : {false, true}) {
        const char *language = chinese ? "Chinese" : "English";
        QTest::newRow(qPrintable(QStringLiteral("%1, refresh").arg(language)))
            << Refresh([](Fixture &f) { f.window->RefreshAll(); }) << chinese;
        QTest::newRow(qPrintable(QStringLiteral("%1, Initialize Data").arg(language)))
            << Refresh([](Fixture &f) { f.command("miIni"); }) << chinese;
        QTest::newRow(qPrintable(QStringLiteral("%1, New").arg(language)))
            << Refresh([](Fixture &f) {
                   f.prompter.Expect(f.program.text(1322), QMessageBox::Ok);
                   f.command("miNew");
               })
            << chinese;
        QTest::newRow(qPrintable(QStringLiteral("%1, Open").arg(language)))
            << Refresh([](Fixture &f) {
                   f.chooser.ExpectOpen(f.imageFile);
                   f.command("miOpen");
               })
            << chinese;
    }
}

// The tree band keeps its width and the workspace its place. A large tree font makes the English
// node texts wider than the band's own size and the Chinese ones narrower, whatever fonts the
// system has, so the band's width depends on the texts of the language in force.
void TstRefresh::refreshMovesNoControl()
{
    QFETCH(Refresh, refresh);
    QFETCH(bool, chinese);
    Fixture f;
    QFont font = f.window->TreeView()->Tree0()->font();
    font.setPixelSize(16);
    f.window->TreeView()->Tree0()->setFont(font);
    f.window->RefreshAll();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const int bandSize = TwipsToPixels(2900, f.treeDock()->logicalDpiX());
    const int englishNeed = f.window->TreeView()->Tree0()->minimumWidth();
    f.command("miChinese");
    QVERIFY2(englishNeed > bandSize && f.window->TreeView()->Tree0()->minimumWidth() < bandSize,
             "the fixture shows no difference of the languages");
    if (!chinese)
        f.command("miEnglish");
    Settle();

    QMdiArea *mdi = f.window->MdiArea();
    const auto place = [&] { return QRect(mdi->mapTo(f.window.get(), QPoint()), mdi->size()); };
    const int width = f.treeDock()->width();
    const QRect workspace = place();
    for (int round = 1; round <= 2; ++round) {
        refresh(f);
        Settle();
        QCOMPARE(f.treeDock()->width(), width);
        QCOMPARE(place(), workspace);
    }
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY2(f.chooser.verifyDone(), qPrintable(f.chooser.failureText()));
}

QTEST_MAIN(TstRefresh)
#include "tst_refresh.moc"

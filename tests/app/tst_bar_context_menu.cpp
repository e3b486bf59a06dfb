// The main window's bars offer no right-click menu of their own: the tree and the tool bar are
// shown and hidden only by the View commands, so their check marks and the view flags keep
// agreeing with the window.
#include "BarControl.h"
#include "MDIForm1.h"
#include "Program.h"
#include "ScriptedPrompter.h"

#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

class TstBarContextMenu : public QObject {
    Q_OBJECT
private slots:
    void rightClickOnBarsOpensNothing();
};

void TstBarContextMenu::rightClickOnBarsOpensNothing()
{
    QTemporaryDir dir;
    Program program;
    StrictPrompter prompter(program);
    program.registry.path = dir.filePath(QStringLiteral("registry.ini"));
    MDIForm1 window(program);
    window.MDIForm_Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.createPopupMenu());

    BarControl *bar = window.MainBar();
    QWidget *toolBar = bar->FindBand(QStringLiteral("ToolBar"))->widget();
    auto *dock = qobject_cast<QDockWidget *>(bar->FindBand(QStringLiteral("BandTree"))->widget());
    QVERIFY(dock);
    const QList<QWidget *> targets = {window.menuBar(), toolBar, dock};
    for (QWidget *target : targets) {
        // The bars' free space at the right end, the dock's title at the left.
        const QPoint at(target == dock ? 10 : target->width() - 4, 4);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &click);
        QVERIFY2(!QApplication::activePopupWidget(), target->metaObject()->className());
    }
}

QTEST_MAIN(TstBarContextMenu)
#include "tst_bar_context_menu.moc"

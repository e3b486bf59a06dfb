#pragma once
// The ways a text reaches a line edit in one piece, other than by keys.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace Drive {

// Brings `text` into the box the named way: "ctrl+v", "shift+insert", "menu" (the box's context
// menu, Paste), "drop" (at `dropAt`, in the box) or "input method" (a composed text). The
// clipboard holds `text` afterwards. A way the box does not offer fails the running test.
inline void Arrive(QLineEdit *box, const QString &way, const QString &text, QPoint dropAt)
{
    QApplication::clipboard()->setText(text);
    if (way == "ctrl+v") {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == "shift+insert") {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == "menu") {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                    box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &menuEvent);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    } else if (way == "drop") {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(dropAt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(dropAt), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);  // refused when it brings nothing the box takes
    } else if (way == "input method") {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(box, &composed);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such way in: ") + way));
    }
}

}  // namespace Drive

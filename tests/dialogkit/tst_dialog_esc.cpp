// Esc in every dialog that the main window opens, from a box of each kind: the dialog stays open,
// the box keeps the focus and its text, or gets back the text it had when the focus came to it
// where the box has an Esc of its own; a grid's cell editor ends its edit with the cell's former
// text. Only Cancel and the close box end a dialog.
#include "EditGrid.h"
#include "frm5Tone.h"
#include "frmEdit.h"
#include "ListWays.h"
#include "MainWindowDialogs.h"
#include "WidgetDriver.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace {

// Opens the named dialog and drives it once it is the active window, as it is for the user's
// keys.
void Open(MainWindowDialogs &f, const QString &name, const DriveDialog &drive)
{
    OpenDialog(f, name, [&](QDialog *dialog) {
        QVERIFY(Drive::Activate(dialog));
        drive(dialog);
    });
}

// Brings the tab page that holds `w` to the front.
void Reveal(QWidget *w)
{
    for (QWidget *page = w; page && !page->isWindow(); page = page->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(
                page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr)) {
            const int index = tabs->indexOf(page);
            if (index >= 0)
                tabs->setCurrentIndex(index);
        }
    }
}

bool IsGridEditor(const QWidget *w)
{
    const QWidget *viewport = w->parentWidget();
    return viewport && qobject_cast<const EditGrid *>(viewport->parentWidget());
}

// The first control of its kind that the user can reach by Tab, brought into view.
template <class W>
W *FirstUsable(QDialog *dialog, const std::function<bool(W *)> &fits = {})
{
    for (W *w : dialog->findChildren<W *>()) {
        if (w->window() != dialog || IsGridEditor(w) || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus) || (fits && !fits(w)))
            continue;
        Reveal(w);
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

void Esc()
{
    Drive::Press(Qt::Key_Escape);
    QApplication::processEvents();
}

}  // namespace

class TstDialogEsc : public QObject {
    Q_OBJECT
private slots:
    void escKeepsTheDialog_data();
    void escKeepsTheDialog();
};

void TstDialogEsc::escKeepsTheDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("box");
    const struct {
        const char *dialog;
        std::initializer_list<const char *> boxes;
    } rows[] = {
        {"frmOption", {"text", "list", "check", "button"}},
        {"frmkey", {"check", "button"}},
        {"frmSC", {"list", "check", "button"}},
        {"frmEmg", {"list", "button"}},
        {"frmDTMF", {"text", "list", "check", "button"}},
        {"frmSpecialDTMF", {"text", "list", "button"}},
        {"frm2Tone", {"text", "list", "check", "button", "grid text"}},
        {"frm5Tone", {"text", "list", "check", "button", "grid text", "grid list"}},
        {"frmSpecial", {"text", "list", "button"}},
        {"frmSpecial1", {"list", "button"}},
        {"frmNote", {"button", "grid text"}},
        {"frmEdit", {"text", "name box", "tone box", "list", "check", "button"}},
        {"frmModel", {"list", "button"}},
        {"frmComPort", {"button"}},
        {"frmAbout", {"button"}},
        {"frmclone", {"window"}},
        {"frmEmb", {"button"}},
    };
    for (const auto &r : rows) {
        for (const char *box : r.boxes)
            QTest::addRow("%s, %s", r.dialog, box)
                << QString::fromLatin1(r.dialog) << QString::fromLatin1(box);
    }
}

void TstDialogEsc::escKeepsTheDialog()
{
    QFETCH(QString, dialog);
    QFETCH(QString, box);
    MainWindowDialogs f;  // Esc asks nothing anywhere
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    bool checked = false;
    Open(f, dialog, [&](QDialog *d) {
        QWidget *control = nullptr;
        // What the control shows after Esc, read the same way before.
        std::function<QString()> shows;
        QString expected;
        if (box.startsWith("grid")) {
            auto *grid = d->findChild<EditGrid *>();
            QVERIFY(grid);
            Reveal(grid);
            const int col = dialog == "frm5Tone"
                ? (box == "grid list" ? frm5Tone::ColLength : frm5Tone::ColCode)
                : 1;
            // A row with a code, where every column keeps its own editor.
            grid->setCellText(1, dialog == "frm5Tone" ? frm5Tone::ColCode : col,
                              QStringLiteral("12"));
            Drive::FocusCell(grid, 1, col);
            Drive::Press(Qt::Key_Return);
            QWidget *editor = grid->shownEditor();
            QVERIFY(editor);
            expected = grid->editOldText();
            Drive::Press(box == "grid list" ? Qt::Key_Down : Qt::Key_3);
            if (auto *text = qobject_cast<QLineEdit *>(editor))
                QVERIFY(text->text() != expected);
            else
                QVERIFY(static_cast<QComboBox *>(editor)->currentText() != expected);
            shows = [grid] { return grid->cellText(grid->editRow(), grid->editCol()); };
            Esc();
            QVERIFY(!grid->shownEditor());
            control = grid;
        } else {
            auto *edit = qobject_cast<frmEdit *>(d);
            if (box == "text" || box == "name box") {
                QLineEdit *text = edit ? (box == "text" ? edit->txtRXFreq() : edit->txtAlias())
                                       : FirstUsable<QLineEdit>(d, [](QLineEdit *e) {
                                             return !qobject_cast<QComboBox *>(e->parentWidget());
                                         });
                QVERIFY(text);
                Drive::Focus(text);
                const QString before = text->text();
                QTest::keyClick(text, Qt::Key_End);
                Drive::Type(QStringLiteral("1"));
                expected = box == "name box" ? before : text->text();
                control = text;
                shows = [text] { return text->text(); };
            } else if (box == "tone box") {
                QComboBox *tone = edit->Combo1(3);
                Drive::Focus(tone);
                const QString before = tone->currentText();
                tone->lineEdit()->end(false);
                Drive::Type(QStringLiteral("1"));  // also drops the list down
                QVERIFY(ListWays::WaitShown(tone));
                QVERIFY(tone->currentText() != before);
                expected = before;
                control = tone;
                shows = [tone] { return tone->currentText(); };
            } else if (box == "list") {
                QComboBox *list =
                    FirstUsable<QComboBox>(d, [](QComboBox *c) { return !c->isEditable(); });
                QVERIFY(list);
                Drive::Focus(list);
                Drive::Press(Qt::Key_Down);
                expected = list->currentText();
                control = list;
                shows = [list] { return list->currentText(); };
            } else if (box == "check") {
                QCheckBox *check = FirstUsable<QCheckBox>(d);
                QVERIFY(check);
                Drive::Focus(check);
                Drive::Press(Qt::Key_Space);
                expected = check->isChecked() ? "ticked" : "clear";
                control = check;
                shows = [check] { return QString(check->isChecked() ? "ticked" : "clear"); };
            } else if (box == "window") {
                // No control takes the focus: the key goes to the window itself.
                QVERIFY(!QApplication::focusWidget());
                shows = [] { return QString(); };
            } else {
                QPushButton *button = FirstUsable<QPushButton>(d);
                QVERIFY(button);
                Drive::Focus(button);
                control = button;
                shows = [] { return QString(); };
            }
            Esc();
        }
        QVERIFY2(d->isVisible(), "Esc closed the dialog");
        QCOMPARE(QApplication::activeModalWidget(), d);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        QCOMPARE(shows(), expected);
        // Cancel and the close box still end it.
        d->close();
        QVERIFY(!d->isVisible());
        checked = true;
    });
    QVERIFY(checked);
}

QTEST_MAIN(TstDialogEsc)
#include "tst_dialog_esc.moc"

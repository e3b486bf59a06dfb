// The boxes that select their whole text when the focus comes to them, in their dialogs opened
// from the main window: their own menu, the middle-button paste and the window being activated
// again leave the text and the selection as the user had them, whether the paste is refused or
// taken, so the next key goes where the user means it to. A middle-button paste goes in where the
// button was pressed, also when that press brings the focus; one that finds the box full changes
// nothing.
#include "CriticalMessages.h"
#include "DialogTestSupport.h"
#include "frm2Tone.h"
#include "frm5Tone.h"
#include "frmDTMF.h"
#include "frmOption.h"
#include "frmSpecial.h"
#include "frmSpecial1.h"
#include "frmSpecialDTMF.h"
#include "MainWindowTestSupport.h"
#include "MDIForm1.h"
#include "PasteWays.h"
#include "Program.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "WidgetDriver.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using BoxCheck = std::function<void(QLineEdit *)>;

struct Fixture {
    FailOnCriticalMessages criticals;
    QTemporaryDir dir;
    Program program;
    StrictPrompter prompter{program};  // no box here asks anything
    ScriptedFileChooser chooser;
    std::unique_ptr<MDIForm1> window;

    Fixture()
    {
        program.setFileChooser(chooser);
        window = ShowMainWindow(program, dir);
        window->MainBar_ToolClick(QStringLiteral("miIni"));
        program.image.RadioImage.setByte(0x0238, 1);  // the power-on password in use
    }

    // Opens the dialog of class D by `command` and runs `drive` on it once it is active.
    template <class D>
    void open(const char *command, const std::function<void(D *)> &drive)
    {
        const bool shown =
            RunModal<D>([&] { window->MainBar_ToolClick(QString::fromLatin1(command)); },
                        [&](D *dialog) {
                            QVERIFY(QTest::qWaitForWindowActive(dialog));
                            drive(dialog);
                        });
        QVERIFY2(shown, command);
    }
};

// A composer opened modal by `button` of its dialog.
template <class D>
void Compose(QPushButton *button, const std::function<void(D *)> &drive)
{
    const bool shown = RunModal<D>([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                   [&](D *composer) {
                                       QVERIFY(QTest::qWaitForWindowActive(composer));
                                       drive(composer);
                                   });
    QVERIFY2(shown, "no composer came up");
}

// Runs `check` on the named box in its dialog, opened the user's way.
void WithBox(Fixture &f, const QString &box, const BoxCheck &check)
{
    if (box == "power-on text" || box == "power-on password") {
        f.open<frmOption>("miFunction Setting", [&](frmOption *d) {
            check(box == "power-on text" ? d->Text1() : d->Text2());
        });
    } else if (box.startsWith("five-tone ")) {
        f.open<frm5Tone>("mi5Tone", [&](frm5Tone *d) {
            if (box == "five-tone group name") {
                for (int i = 0; i < d->Combo1(11)->count() && !d->Text3()->isEnabled(); ++i)
                    d->Combo1(11)->setCurrentIndex(i);
            }
            if (box == "five-tone own ID")
                check(d->TxtID());
            else if (box == "five-tone group name")
                check(d->Text3());
            else if (box == "five-tone group ID")
                check(d->Text4());
            else if (box == "five-tone BOT")
                check(d->Text5());
            else if (box == "five-tone EOT")
                check(d->Text6());
            else if (box == "five-tone composer ID" || box == "five-tone composer message")
                Compose<frmSpecial>(d->Command2(), [&](frmSpecial *c) {
                    check(box == "five-tone composer ID" ? c->Text1() : c->Text2());
                });
            else if (box == "five-tone call-list composer ANI ID")
                Compose<frmSpecial1>(d->Command1(), [&](frmSpecial1 *c) {
                    c->Combo1()->setCurrentIndex(SpecialCallComposer::AniCall);
                    check(c->Text3());
                });
            else
                QFAIL(qPrintable("no such box: " + box));
        });
    } else if (box == "two-tone tone") {
        f.open<frm2Tone>("mi2Tone", [&](frm2Tone *d) {
            d->SSTab1()->setCurrentIndex(1);  // "Dec"
            for (int t = 0; t < 4; ++t) {
                if (d->Text1(t)->isEnabled())
                    return check(d->Text1(t));
            }
            QFAIL("no tone box is in use");
        });
    } else if (box == "DTMF composer code") {
        f.open<frmDTMF>("miDTMF", [&](frmDTMF *d) {
            Compose<frmSpecialDTMF>(d->Command1(), [&](frmSpecialDTMF *c) { check(c->Text1()); });
        });
    } else {
        QFAIL(qPrintable("no such box: " + box));
    }
}

// Lets the focus come back to `box` and whatever its coming back sets off run.
void Settle(QLineEdit *box)
{
    QTRY_VERIFY(box->hasFocus());
    QTest::qWait(20);
}

// Another window over the box's dialog takes the activation and gives it back, as a message box
// would. (A window over it counts as active with it, so the activation itself is waited for.)
void ActivateAnotherWindow(QLineEdit *box)
{
    QWidget *dialog = box->window();
    QDialog other(dialog);
    other.resize(120, 60);
    other.show();
    QVERIFY(Drive::Activate(&other));
    QVERIFY(!box->hasFocus());
    other.hide();
    QVERIFY(Drive::Activate(dialog));
}

}  // namespace

class TstSelectOnFocus : public QObject {
    Q_OBJECT
private slots:
    void selectionOutlivesMenusAndActivation_data();
    void selectionOutlivesMenusAndActivation();
};

void TstSelectOnFocus::selectionOutlivesMenusAndActivation_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");     // the box's text, with room for two more
    QTest::addColumn<QString>("refused");  // a paste of which the box takes nothing
    QTest::addColumn<QString>("way");

    const struct {
        const char *box;
        const char *text;
        const char *refused;
    } boxes[] = {
        {"power-on text", "HELLO", "\t\xc3\xa9\xe4\xb8\xad"},
        {"power-on password", "1234", "abc"},
        {"five-tone own ID", "123", "abc"},
        {"five-tone group name", "GROUP", "\t\xc3\xa9"},
        {"five-tone group ID", "1234", "-.x"},
        {"five-tone BOT", "1234", "-.x"},
        {"five-tone EOT", "1234", "-.x"},
        {"five-tone composer ID", "123", "-.x"},
        {"five-tone composer message", "HELLO", "-.#"},
        {"five-tone call-list composer ANI ID", "123", "-.x"},
        {"two-tone tone", "1000", "-#x"},
        {"DTMF composer code", "123", "abc"},
    };
    for (const auto &b : boxes) {
        for (const char *way :
             {"menu, refused", "menu, taken", "menu, dismissed", "middle button, refused",
              "middle button, taken", "middle button, full", "middle button, focusing, taken",
              "middle button, focusing, taken at once", "middle button, focusing, refused",
              "window activation"}) {
            QTest::addRow("%s, %s", b.box, way)
                << QString::fromLatin1(b.box) << QString::fromLatin1(b.text)
                << QString::fromUtf8(b.refused) << QString::fromLatin1(way);
        }
    }
}

void TstSelectOnFocus::selectionOutlivesMenusAndActivation()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(QString, way);
    if (way.startsWith("middle") && !QApplication::clipboard()->supportsSelection())
        QSKIP("no selection clipboard on this platform");

    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    bool checked = false;
    WithBox(f, box, [&](QLineEdit *edit) {
        // The focus is on another control of the box's window, which has the keyboard.
        QVERIFY(Drive::Activate(edit->window()));
        auto *button = edit->window()->findChild<QPushButton *>();
        QVERIFY(button);
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        QString start = text;
        if (way.endsWith("full")) {
            // The box's own characters again, up to its length limit.
            while (start.size() < edit->maxLength())
                start += text;
            start.truncate(edit->maxLength());
        }
        edit->setText(start);
        QCOMPARE(edit->text(), start);
        // Pressed left of the text, away from the cursor: a middle-button paste goes in first.
        const QPoint left(3, edit->height() / 2);
        QCOMPARE(edit->cursorPositionAt(left), 0);
        const bool focusing = way.contains("focusing");
        if (!focusing) {
            // A click into the box, the focus coming from another control, selects the whole
            // text.
            QTest::mouseClick(edit, Qt::LeftButton, {}, left);
            QTRY_COMPARE(edit->selectedText(), start);
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
            QCOMPARE(edit->selectedText(), start.right(2));
        }
        const int kept = int(start.size()) - 2;

        // After the way: the text, its selection and the cursor, and where the next keys go.
        QString expected = start;
        QString selection = start.right(2);
        int cursor = kept;
        int at = kept;
        QString typed = "98";
        // The paste's one admitted character went in at `position`, in place of `replaced` ones.
        const auto taken = [&](int position, int replaced) {
            expected = start.left(position) + "7" + start.mid(position + replaced);
            selection.clear();
            cursor = at = position + 1;
            typed = "9";
        };
        if (way == "menu, refused") {
            Drive::Arrive(edit, "menu", refused, {});
        } else if (way == "menu, taken") {
            Drive::Arrive(edit, "menu", refused + "7", {});
            taken(kept, 2);
        } else if (way == "menu, dismissed") {
            QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                        edit->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(edit, &menuEvent);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_Escape);
        } else if (way.startsWith("middle button")) {
            // A paste takes no selected character's place: a full box has no room for it.
            const bool brings =
                way.endsWith("taken") || way.endsWith("at once") || way.endsWith("full");
            QApplication::clipboard()->setText(brings ? refused + "7" : refused,
                                               QClipboard::Selection);
            if (way.endsWith("focusing, taken")) {
                // Held while the focus settles in: its select-all comes before the release.
                QTest::mousePress(edit, Qt::MiddleButton, {}, left);
                QTRY_COMPARE(edit->selectedText(), start);
                QTest::mouseRelease(edit, Qt::MiddleButton, {}, left);
            } else {
                QTest::mouseClick(edit, Qt::MiddleButton, {}, left);
            }
            if (brings && !way.endsWith("full")) {
                taken(0, 0);
            } else if (focusing) {
                // Nothing pasted: the focus selects the whole text, as a click's would.
                selection = start;
                cursor = int(start.size());
                at = 0;
            }
        } else {
            ActivateAnotherWindow(edit);
        }
        if (QTest::currentTestFailed())
            return;
        Settle(edit);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(edit->selectedText(), selection);
        QCOMPARE(edit->cursorPosition(), cursor);

        // The next keys go in where the user left off.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), expected.left(at) + typed + expected.mid(at + selection.size()));
        checked = true;
    });
    QVERIFY(checked);
}

QTEST_MAIN(TstSelectOnFocus)
#include "tst_select_on_focus.moc"

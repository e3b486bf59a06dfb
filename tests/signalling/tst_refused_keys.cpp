// A key that a filtered box refuses changes neither its text nor its selection, whether it is
// typed over all of the text, over part of it or where nothing is selected; in every kind of
// filtered box the dialogs use, and in the DTMF dialog, where the own ID's rule would otherwise
// run with an ID nobody typed.
#include "DialogKit.h"
#include "DTMFBoxes.h"
#include "FakeMainWindowOps.h"
#include "FiveToneBoxes.h"
#include "frmDTMF.h"
#include "ImageState.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "SignallingState.h"

#include <QLineEdit>
#include <QtTest>
#include <QVBoxLayout>

#include <functional>

namespace {

using MakeBox = std::function<void(QLineEdit *)>;

}  // namespace

Q_DECLARE_METATYPE(MakeBox)

class TstRefusedKeys : public QObject {
    Q_OBJECT
private slots:
    void refusedKeyChangesNothing_data();
    void refusedKeyChangesNothing();
    void dtmfOwnIdKeepsItsCalls();
};

void TstRefusedKeys::refusedKeyChangesNothing_data()
{
    QTest::addColumn<MakeBox>("make");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");  // keys, each refused
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");

    const struct {
        const char *name;
        MakeBox make;
        const char *text;
        const char *refused;
    } kinds[] = {
        {"digits (password, own IDs)",
         [](QLineEdit *b) { DialogKit::SetKeyFilter(b, DialogKit::IsDigit, 6); }, "123456", "a.x "},
        {"printable (power-on text)",
         [](QLineEdit *b) { DialogKit::SetKeyFilter(b, DialogKit::IsPrintableAscii, 6); }, "HELLO",
         "\xc3\xa9"},
        {"tone digits (two-tone tones)",
         [](QLineEdit *b) { DialogKit::SetKeyFilter(b, DialogKit::AnyOf("0123456789."), 6); },
         "321.7", "x-,"},
        {"DTMF codes", [](QLineEdit *b) { DTMFBoxes::SetCodeFilter(b, 16); }, "5001", "xe.-"},
        {"five-tone digits",
         [](QLineEdit *b) { FiveTone::SetUpperCaseFilter(b, FiveTone::ToneDigits, 8); }, "12345",
         "xg.-"},
    };
    for (const auto &k : kinds) {
        const QString text = QString::fromUtf8(k.text);
        for (const auto &[where, start, length] :
             {std::tuple{"all", 0, int(text.size())}, std::tuple{"part", 1, 2},
              std::tuple{"none", 2, 0}}) {
            QTest::addRow("%s, over %s", k.name, where)
                << k.make << text << QString::fromUtf8(k.refused) << start << length;
        }
    }
}

void TstRefusedKeys::refusedKeyChangesNothing()
{
    QFETCH(MakeBox, make);
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(int, start);
    QFETCH(int, length);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new QLineEdit;
    layout->addWidget(box);
    make(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->setText(text);
    for (const QChar key : refused) {
        if (length > 0)
            box->setSelection(start, length);
        else
            box->setCursorPosition(start);
        if (key.unicode() < 0x80)
            QTest::keyClick(box, key.toLatin1());
        else  // a key of another keyboard layout
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(key), {});
        QCOMPARE(box->text(), text);
        QCOMPARE(int(box->selectedText().size()), length);
        QCOMPARE(box->selectionStart(), length > 0 ? start : -1);
        if (length == 0)
            QCOMPARE(box->cursorPosition(), start);
    }
}

// The own ID selected whole, a refused key, then Tab: the ID and the calls made with it stay.
void TstRefusedKeys::dtmfOwnIdKeepsItsCalls()
{
    Program program;
    StrictPrompter prompter{program};
    FakeOps ops;
    SignallingState state;
    program.locale = QLocale::c();
    LoadDefaultImage(program.image);
    ApplyModelLimits(program.image);

    frmDTMF dialog(program, ops, state);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.Txtdtmf(0)->setFocus(Qt::TabFocusReason);
    dialog.Txtdtmf(0)->selectAll();
    QTest::keyClicks(dialog.Txtdtmf(0), "5001");
    dialog.TxtID()->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialog.TxtID()->text(), QStringLiteral("001"));
    dialog.TxtID()->selectAll();
    QTest::keyClick(dialog.TxtID(), 'x');
    QCOMPARE(dialog.TxtID()->text(), QStringLiteral("001"));
    QTest::keyClick(dialog.TxtID(), Qt::Key_Tab);
    QCOMPARE(dialog.TxtID()->text(), QStringLiteral("001"));
    QCOMPARE(dialog.Txtdtmf(0)->text(), QStringLiteral("5001"));
    QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
}

QTEST_MAIN(TstRefusedKeys)
#include "tst_refused_keys.moc"

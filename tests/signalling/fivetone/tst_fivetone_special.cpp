// The two five-tone special-call composers, opened modal from the five-tone dialog's buttons:
// what they compose, where they write it (the parent's boxes and grid cells only), the called-ID
// checks and the key filters.
#include "FiveToneFixture.h"
#include "frmSpecial.h"
#include "frmSpecial1.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using C = frm5Tone;
// The refusal text that calledIdRefused expects twice: once when focus leaves the short called-ID
// box, and once from OK.
const QString IdLength = QStringLiteral("ID Length shonld be 5");

// The composer's fields as the user fills them: call type 0 message, 1 ANI, 2 PTT ID.
struct Call {
    int type = 0;
    QString calledId = QStringLiteral("12345");
    QString message;
    int separator = -1;  // Combo2 entry; -1 leaves the list as the call type sets it
};

// Fill sets the call type first, because changing Combo1 rebuilds the separator list. In
// opensOnDefaults, choosing ANI selects D, so a separator chosen before the type would be
// overwritten. The called ID goes into Text3 for ANI and into Text1 for the other types, which is
// the box each type shows. The message always goes into Text2, even for types that hide it.
void Fill(SpecialCallComposer *c, const Call &call)
{
    c->Combo1()->setCurrentIndex(call.type);
    QLineEdit *id = call.type == 1 ? c->Text3() : c->Text1();
    id->setText(call.calledId);
    c->Text2()->setText(call.message);
    if (call.separator >= 0)
        c->Combo2()->setCurrentIndex(call.separator);
}

// A composer takes keys once the window system has made it the active window; keys sent before
// that reach the five-tone dialog under it. The dialog's window counts as active as soon as the
// dialog under it is, so it is the application's active window that tells.
bool WaitUntilActive(QWidget *composer)
{
    // qWaitFor keeps the event loop running while it polls, and returns false after its default
    // timeout. Callers wrap the result in QVERIFY, so a composer that never becomes active fails
    // the test instead of sending its keys to the five-tone dialog underneath.
    return QTest::qWaitFor([composer] { return QApplication::activeWindow() == composer; });
}

}  // namespace

// Each slot builds its own fixture and goes through RunModal. The first lambda clicks a five-tone
// dialog button. The second runs while the modal composer is up, and ends by closing it with OK,
// Cancel or close().
class TstFiveToneSpecial : public QObject {
    Q_OBJECT
private slots:
    void opensOnDefaults();
    void beginAndEndCodes_data();
    void beginAndEndCodes();
    void longMessageIsCut();
    void callListEntry();
    void calledIdRefused();
    void keyFilters();
};

void TstFiveToneSpecial::opensOnDefaults()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    // The target is set to 1 first, so the 0 read back after Command2 shows that the begin button
    // wrote it. Command3 later writes 1 again.
    f.state.SpecialCallTarget = 1;
    QString title;
    QVERIFY(RunModal([&] { QTest::mouseClick(f.w->Command2(), Qt::LeftButton); },
                     [&](QDialog *d) {
                         auto *c = qobject_cast<frmSpecial *>(d);
                         QVERIFY(c);
                         // The label is read inside the lambda while the composer still exists,
                         // and compared once RunModal has returned.
                         title = c->Label1()->text();
                         QCOMPARE(c->windowTitle(), QStringLiteral("Special Call"));
                         QCOMPARE(c->Combo1()->currentText(), QStringLiteral("Send Message"));
                         QCOMPARE(c->Frame2()->title(), QStringLiteral("Send Message"));
                         QVERIFY(c->Text1()->isVisible() && c->Text2()->isVisible());
                         QVERIFY(!c->Text3()->isVisible() && !c->Combo2()->isVisible());
                         QCOMPARE(c->Text1()->text(), QStringLiteral("12345"));
                         QCOMPARE(c->Text3()->text(), QStringLiteral("12345"));
                         // Until a call type uses a separator, none of Combo2's seven entries is
                         // selected.
                         QCOMPARE(c->Combo2()->currentIndex(), -1);
                         QCOMPARE(c->Combo2()->count(), 7);
                         // Switching to ANI swaps the visible called-ID box from Text1 to Text3,
                         // retitles the group and selects D as the separator.
                         c->Combo1()->setCurrentIndex(1);
                         QCOMPARE(c->Frame2()->title(), QStringLiteral("ANI"));
                         QCOMPARE(c->Combo2()->currentText(), QStringLiteral("D"));
                         QVERIFY(c->Text3()->isVisible() && !c->Text1()->isVisible());
                         // A PTT ID hides the whole Frame2 group.
                         c->Combo1()->setCurrentIndex(2);
                         QVERIFY(!c->Frame2()->isVisible());
                         QTest::mouseClick(c->CmdCannel(), Qt::LeftButton);
                     }));
    QCOMPARE(title, QStringLiteral("PTT ID Starting(BOT)"));
    // Command2 set the target to 0 before the composer opened, and Cancel left it there.
    QCOMPARE(f.state.SpecialCallTarget, uint8_t(0));
    QCOMPARE(f.w->Text5()->text(), QString());  // Cancel writes nothing

    QVERIFY(RunModal([&] { QTest::mouseClick(f.w->Command3(), Qt::LeftButton); },
                     [&](QDialog *d) {
                         title = static_cast<frmSpecial *>(d)->Label1()->text();
                         d->close();
                     }));
    QCOMPARE(title, QStringLiteral("PTT ID Ending(EOT)"));
    QCOMPARE(f.state.SpecialCallTarget, uint8_t(1));
    QVERIFY(f.w->isVisible());
}

void TstFiveToneSpecial::beginAndEndCodes_data()
{
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("calledId");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("separator");
    QTest::addColumn<bool>("end");
    QTest::addColumn<QString>("code");
    // Worked row: own ID 54321, ANI to 12345 with the separator the type selects gives the called
    // ID, then D, then the own ID: 12345D54321.
    QTest::newRow("ANI, separator D") << "54321" << 1 << "12345" << "" << -1 << false << "12345D54321";
    QTest::newRow("ANI, no stop") << "54321" << 1 << "12345" << "" << 0 << true << "12345E4321";
    QTest::newRow("PTT ID") << "11234" << 2 << "" << "" << -1 << false << "E61E234";
    // With end set, Command3 is clicked and the code lands in Text6. An empty message still yields
    // E1E2345E.
    QTest::newRow("message, empty") << "12345" << 0 << "12345" << "" << -1 << true << "E1E2345E";
    // HI appends 4849 to the empty-message code E1E2345E. Each message character becomes the two
    // hex digits of its character code.
    QTest::newRow("message HI") << "12345" << 0 << "12345" << "HI" << -1 << false << "E1E2345E4849";
}

void TstFiveToneSpecial::beginAndEndCodes()
{
    QFETCH(QString, ownId);
    QFETCH(int, type);
    QFETCH(QString, calledId);
    QFETCH(QString, message);
    QFETCH(int, separator);
    QFETCH(bool, end);
    QFETCH(QString, code);
    FiveToneFixture f;
    QVERIFY(f.open());
    // The own ID differs between rows because it feeds the ANI and PTT ID codes.
    f.w->TxtID()->setText(ownId);
    // Codes without repeats: a changed own ID runs both boxes' rules as the focus leaves it.
    f.w->Text5()->setText(QStringLiteral("78"));
    f.w->Text6()->setText(QStringLiteral("89"));
    // The image is compared after OK: a composer writes only into the dialog's boxes, never into
    // the memory image.
    const MemoryImage before = f.image();
    // The begin button writes Text5 and the end button writes Text6. The box not chosen must keep
    // the value set above.
    QVERIFY(RunModal([&] { QTest::mouseClick(end ? f.w->Command3() : f.w->Command2(), Qt::LeftButton); },
                     [&](QDialog *d) {
                         auto *c = static_cast<frmSpecial *>(d);
                         // The hidden called-ID boxes do not matter to a PTT ID.
                         c->Text1()->setText(QStringLiteral("1"));
                         Fill(c, {type, calledId, message, separator});
                         QTest::mouseClick(c->CmdOK(), Qt::LeftButton);
                     }));
    QCOMPARE((end ? f.w->Text6() : f.w->Text5())->text(), code);
    QCOMPARE((end ? f.w->Text5() : f.w->Text6())->text(), end ? QStringLiteral("78") : QStringLiteral("89"));
    COMPARE_IMAGE(f.image(), before);
}

void TstFiveToneSpecial::longMessageIsCut()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    QVERIFY(RunModal([&] { QTest::mouseClick(f.w->Command2(), Qt::LeftButton); },
                     [&](QDialog *d) {
                         auto *c = static_cast<frmSpecial *>(d);
                         // Sixteen letters are sent, but only the first eight, A to H, reach the
                         // code, each as two hex digits: E1E2345E followed by 4142434445464748.
                         Fill(c, {0, QStringLiteral("12345"), QStringLiteral("ABCDEFGHIJKLMNOP"), -1});
                         QTest::mouseClick(c->CmdOK(), Qt::LeftButton);
                     }));
    QCOMPARE(f.w->Text5()->text(), QStringLiteral("E1E2345E4142434445464748"));
}

void TstFiveToneSpecial::callListEntry()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    // Row 8's code, standard and name are set beforehand, so the checks show that OK replaces only
    // the kind and code cells.
    f.w->setCellText(8, C::ColCode, QStringLiteral("777"));
    f.w->setCellText(8, C::ColStandard, QStringLiteral("EEA"));
    f.w->setCellText(8, C::ColName, QStringLiteral("CAR"));
    // The current cell is put on row 3 so the composer's starting entry can be traced back to it.
    f.grid()->setCurrent(3, C::ColLength);
    const MemoryImage before = f.image();

    int startEntry = -1;
    QVERIFY(RunModal([&] { QTest::mouseClick(f.w->Command1(), Qt::LeftButton); },
                     [&](QDialog *d) {
                         auto *c = qobject_cast<frmSpecial1 *>(d);
                         QVERIFY(c);
                         QCOMPARE(c->Label1()->text(), QStringLiteral("Choose Encoding Group NO."));
                         QCOMPARE(c->Combo3()->count(), 100);
                         // Combo3 index n stands for grid row n+1: row 3 opens at index 2, and
                         // choosing index 7 below writes row 8.
                         startEntry = c->Combo3()->currentIndex();
                         c->Combo3()->setCurrentIndex(7);
                         Fill(c, {1, QStringLiteral("12345"), QString(), -1});
                         QTest::mouseClick(c->CmdOK(), Qt::LeftButton);
                     }));
    QCOMPARE(startEntry, 2);  // the grid's current row 3
    QCOMPARE(f.cell(8, C::ColKind), QStringLiteral("ANI"));
    QCOMPARE(f.cell(8, C::ColCode), QStringLiteral("12345D"));
    QCOMPARE(f.cell(8, C::ColStandard), QStringLiteral("EEA"));
    QCOMPARE(f.cell(8, C::ColName), QStringLiteral("CAR"));
    // Writing the entry leaves the grid's current cell where it was. The image is untouched
    // because only grid cells change.
    QCOMPARE(f.grid()->row(), 3);  // the current cell stays
    COMPARE_IMAGE(f.image(), before);

    // PTT ID empties column 2; a message writes the whole message, repeats unconverted.
    QVERIFY(RunModal([&] { QTest::mouseClick(f.w->Command1(), Qt::LeftButton); },
                     [&](QDialog *d) {
                         auto *c = static_cast<frmSpecial1 *>(d);
                         c->Combo3()->setCurrentIndex(7);
                         // A PTT ID writes its kind and clears the code cell.
                         Fill(c, {2, QString(), QString(), -1});
                         QTest::mouseClick(c->CmdOK(), Qt::LeftButton);
                     }));
    QCOMPARE(f.cell(8, C::ColKind), QStringLiteral("PTT ID"));
    QCOMPARE(f.cell(8, C::ColCode), QString());
    QVERIFY(RunModal([&] { QTest::mouseClick(f.w->Command1(), Qt::LeftButton); },
                     [&](QDialog *d) {
                         auto *c = static_cast<frmSpecial1 *>(d);
                         // Combo3 is left alone here, so the entry written is the one for the
                         // current row 3.
                         Fill(c, {0, QStringLiteral("11111"), QStringLiteral("ABCDEFGHIJKLMNOP"), -1});
                         QTest::mouseClick(c->CmdOK(), Qt::LeftButton);
                     }));
    QCOMPARE(f.cell(3, C::ColKind), QStringLiteral("Send"));
    // Unlike the frmSpecial boxes, a call-list message keeps all sixteen letters and is not turned
    // into hex digits.
    QCOMPARE(f.cell(3, C::ColCode), QStringLiteral("11111\u3000\u3000Information：ABCDEFGHIJKLMNOP"));
}

void TstFiveToneSpecial::calledIdRefused()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    f.w->Text5()->setText(QStringLiteral("77"));
    bool stayedOpen = false;
    // The two expectations are listed in the order the prompts appear: first as focus leaves
    // Text3, then from OK's own check.
    f.prompter.Expect(IdLength, QStringLiteral("Caution"), QMessageBox::Ok);  // leaving the box
    f.prompter.Expect(IdLength, QStringLiteral("Caution"), QMessageBox::Ok);  // OK
    QVERIFY(RunModal([&] { QTest::mouseClick(f.w->Command2(), Qt::LeftButton); },
                     [&](QDialog *d) {
                         auto *c = static_cast<frmSpecial *>(d);
                         QVERIFY(WaitUntilActive(c));
                         c->Combo1()->setCurrentIndex(1);
                         // Four digits, one fewer than the five the prompt asks for.
                         FiveToneFixture::retype(c->Text3(), QStringLiteral("1234"));
                         // Focus is still in Text3, so the click on OK moves it out and raises the
                         // first prompt before OK raises the second.
                         QCOMPARE(QApplication::focusWidget(), c->Text3());
                         QTest::mouseClick(c->CmdOK(), Qt::LeftButton);
                         // Recorded before Cancel, showing that the refused OK left the composer
                         // open.
                         stayedOpen = c->isVisible();
                         // Cancel asks nothing about the box it leaves.
                         QTest::mouseClick(c->CmdCannel(), Qt::LeftButton);
                     }));
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY(stayedOpen);
    // A refused composer writes nothing to the begin box.
    QCOMPARE(f.w->Text5()->text(), QStringLiteral("77"));
}

void TstFiveToneSpecial::keyFilters()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    QString calledId, message;
    QVERIFY(RunModal([&] { QTest::mouseClick(f.w->Command1(), Qt::LeftButton); },
                     [&](QDialog *d) {
                         auto *c = static_cast<frmSpecial1 *>(d);
                         QVERIFY(WaitUntilActive(c));
                         // Focus passes through Combo1 so that it enters Text1 afresh, which
                         // selects Text1's whole text. The first typed key then replaces 12345.
                         FiveToneFixture::focus(c->Combo1());
                         FiveToneFixture::focus(c->Text1());
                         QCOMPARE(c->Text1()->selectedText(), QStringLiteral("12345"));
                         // Trace: 1 replaces the selection, b is refused, a is taken as A, then 2,
                         // 3 and 4 fill the five places, and the final 5 is not taken. The result
                         // is 1A234.
                         FiveToneFixture::type(QStringLiteral("1ba2345"));
                         calledId = c->Text1()->text();
                         FiveToneFixture::press(Qt::Key_Return);  // Enter moves on
                         QCOMPARE(QApplication::focusWidget(), c->Text2());
                         // In the message box the blank is dropped and the letters are
                         // upper-cased: z 9y gives Z9Y.
                         FiveToneFixture::type(QStringLiteral("z 9y"));
                         message = c->Text2()->text();
                         QTest::mouseClick(c->CmdCannel(), Qt::LeftButton);
                     }));
    QCOMPARE(calledId, QStringLiteral("1A234"));
    QCOMPARE(message, QStringLiteral("Z9Y"));
}

QTEST_MAIN(TstFiveToneSpecial)
#include "tst_fivetone_special.moc"

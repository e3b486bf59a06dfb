// The five-tone call-list grid driven by keys and mouse: which editor opens where, the reset
// question of special-call rows, the code recognition and the repeat-tone rule, moving on, the
// list editor and the tone table, and what OK takes from an open editor.
#include "FiveToneFixture.h"
#include "FiveToneRecords.h"
#include "ListWays.h"

#include <QClipboard>
#include <QPushButton>
#include <QtTest>

namespace {

using C = frm5Tone;

const QString ResetQuestion = QStringLiteral("Reset Special Call of this channel,OK or Not");
const QString Product = QStringLiteral("MORVA ZR-614");

bool IsStopIconWithOkCancel(const Prompter::Prompt &p)
{
    return p.text == ResetQuestion && p.title == Product && p.icon == QMessageBox::Critical
        && p.buttons == (QMessageBox::Ok | QMessageBox::Cancel);
}

}  // namespace

class TstFiveToneGrid : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void emptyRowWorksInColumnTwo();
    void firstKeyOfACode();
    void resetQuestionOnSpecialRows();
    void pttIdRowOpensWithoutQuestion();
    void typedCodes_data();
    void typedCodes();
    void editorKeys();
    void nameEditorAndMovingOn();
    void listEditors();
    void listTakesTheRowMovedTo_data();
    void listTakesTheRowMovedTo();
    void escInAListKeepsTheCell_data();
    void escInAListKeepsTheCell();
    void okTakesTheOpenEditor();
    void codeBoxesApplyRepeatTones();
};

void TstFiveToneGrid::layout()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    EditGrid *g = f.grid();
    QCOMPARE(g->rows(), 101);
    QCOMPARE(g->cols(), 6);
    const QStringList headers{"NO.", "Special Call", "Encode ID", "Encode Standard",
                              "Time of Encode Tone(ms)", "Name"};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(f.cell(0, c), headers.at(c));
        QVERIFY(g->cellAlignment(1, c) & Qt::AlignHCenter);
    }
    QCOMPARE(f.cell(1, C::ColNumber), QStringLiteral("0"));
    // At least as designed, and wider where a message row needs it (every text fits: tst_text_fit).
    QVERIFY(g->columnWidthPixels(C::ColCode) >= g->twipsToPixelsX(3980));
}

void TstFiveToneGrid::emptyRowWorksInColumnTwo()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    f.focusCell(5, C::ColLength);
    FiveToneFixture::type(QStringLiteral("x"));
    QCOMPARE(f.grid()->col(), int(C::ColCode));
    QVERIFY(!f.w->Txt5Tone()->isVisible());

    f.focusCell(5, C::ColLength);
    FiveToneFixture::type(QStringLiteral("5"));
    QVERIFY(f.w->Txt5Tone()->isVisible());
    QCOMPARE(f.w->Txt5Tone()->text(), QStringLiteral("5"));
    QCOMPARE(f.w->Txt5Tone()->cursorPosition(), 1);
    FiveToneFixture::type(QStringLiteral("6"));
    FiveToneFixture::press(Qt::Key_Return);
    QCOMPARE(f.cell(5, C::ColCode), QStringLiteral("56"));

    // A click anywhere on an empty row opens column 2.
    f.click(7, C::ColName);
    QCOMPARE(f.grid()->col(), int(C::ColCode));
    QVERIFY(f.w->Txt5Tone()->isVisible());
    QCOMPARE(f.w->Txt5Tone()->geometry().topLeft(), f.grid()->cellRect(7, C::ColCode).topLeft());
}

void TstFiveToneGrid::firstKeyOfACode()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    for (const QString &key : {QStringLiteral("A"), QStringLiteral(".")}) {
        f.focusCell(1, C::ColCode);
        FiveToneFixture::type(key);
        QVERIFY(!f.w->Txt5Tone()->isVisible());
    }
    // Enter opens the cell's whole text, selected; the letters pass once the editor is open.
    FiveToneFixture::press(Qt::Key_Return);
    QVERIFY(f.w->Txt5Tone()->isVisible());
    QCOMPARE(f.w->Txt5Tone()->selectedText(), QStringLiteral("12345"));
    FiveToneFixture::press(Qt::Key_End);
    FiveToneFixture::type(QStringLiteral("aF"));
    QCOMPARE(f.w->Txt5Tone()->text(), QStringLiteral("12345AF"));
}

void TstFiveToneGrid::resetQuestionOnSpecialRows()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    f.w->setCellText(3, C::ColKind, QStringLiteral("ANI"));
    f.w->setCellText(3, C::ColCode, QStringLiteral("12345D"));
    f.w->setCellText(3, C::ColName, QStringLiteral("BOB"));

    // Cancel: nothing changes and nothing opens.
    f.prompter.ExpectMatching(QStringLiteral("reset question"), IsStopIconWithOkCancel, QMessageBox::Cancel);
    f.click(3, C::ColCode);
    QVERIFY(!f.w->Txt5Tone()->isVisible());
    QCOMPARE(f.cell(3, C::ColKind), QStringLiteral("ANI"));
    QCOMPARE(f.cell(3, C::ColCode), QStringLiteral("12345D"));

    // The right button asks too, but never opens the editor.
    f.prompter.ExpectMatching(QStringLiteral("reset question"), IsStopIconWithOkCancel, QMessageBox::Cancel);
    f.click(3, C::ColCode, Qt::RightButton);
    QVERIFY(!f.w->Txt5Tone()->isVisible());

    // A key that opens nothing still asks; OK empties columns 1 and 2.
    f.prompter.Expect(ResetQuestion, QMessageBox::Ok);
    f.focusCell(3, C::ColCode);
    FiveToneFixture::press(Qt::Key_Backspace);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY(!f.w->Txt5Tone()->isVisible());
    QCOMPARE(f.cell(3, C::ColKind), QString());
    QCOMPARE(f.cell(3, C::ColCode), QString());
    QCOMPARE(f.cell(3, C::ColName), QStringLiteral("BOB"));

    // A left click after OK opens an empty editor; Esc leaves the emptied cells.
    f.w->setCellText(4, C::ColKind, QStringLiteral("Send"));
    f.w->setCellText(4, C::ColCode, QStringLiteral("12345\u3000\u3000Information：HI"));
    f.prompter.Expect(ResetQuestion, QMessageBox::Ok);
    f.click(4, C::ColCode);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QVERIFY(f.w->Txt5Tone()->isVisible());
    QCOMPARE(f.w->Txt5Tone()->text(), QString());
    FiveToneFixture::type(QStringLiteral("77"));
    FiveToneFixture::press(Qt::Key_Escape);
    QVERIFY(!f.w->Txt5Tone()->isVisible());
    QCOMPARE(f.cell(4, C::ColKind), QString());
    QCOMPARE(f.cell(4, C::ColCode), QString());
    QCOMPARE(QApplication::focusWidget(), f.grid());
}

void TstFiveToneGrid::pttIdRowOpensWithoutQuestion()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    f.w->setCellText(2, C::ColKind, QStringLiteral("PTT ID"));
    f.click(2, C::ColKind);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(f.grid()->col(), int(C::ColCode));
    QVERIFY(f.w->Txt5Tone()->isVisible());
    QCOMPARE(f.cell(2, C::ColKind), QStringLiteral("PTT ID"));
}

void TstFiveToneGrid::typedCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::newRow("PTT ID") << "E612345" << "PTT ID" << "";
    QTest::newRow("short E1") << "E1234" << "" << "";
    QTest::newRow("ANI with separator") << "12345D12345" << "ANI" << "12345D";
    QTest::newRow("ANI") << "1234512345" << "ANI" << "12345";
    QTest::newRow("plain") << "11223" << "" << "1E2E3";
    QTest::newRow("message") << "E112345E4142" << "Send" << "12345\u3000\u3000Information：";
}

void TstFiveToneGrid::typedCodes()
{
    QFETCH(QString, typed);
    QFETCH(QString, kind);
    QFETCH(QString, code);
    FiveToneFixture f;
    QVERIFY(f.open());
    // The first key must be a digit; the rest is typed into the open editor.
    f.focusCell(6, C::ColCode);
    FiveToneFixture::press(Qt::Key_Return);
    FiveToneFixture::type(typed);
    FiveToneFixture::press(Qt::Key_Return);
    QCOMPARE(f.cell(6, C::ColKind), kind);
    QCOMPARE(f.cell(6, C::ColCode), code);
    QCOMPARE(f.grid()->row(), 6);
    QCOMPARE(f.grid()->col(), int(C::ColStandard));
    QVERIFY(!f.w->Cbo()->isVisible());  // Enter moves on without opening the list
}

void TstFiveToneGrid::editorKeys()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    f.focusCell(9, C::ColCode);
    FiveToneFixture::type(QStringLiteral("1"));
    FiveToneFixture::type(QStringLiteral("g2.b"));  // g and . are dropped, b passes as B
    QCOMPARE(f.w->Txt5Tone()->text(), QStringLiteral("12B"));
    FiveToneFixture::press(Qt::Key_Backspace);
    QCOMPARE(f.w->Txt5Tone()->text(), QStringLiteral("12"));
    FiveToneFixture::type(QString(45, u'3'));  // typing stops at 40
    QCOMPARE(f.w->Txt5Tone()->text().size(), 40);

    // The editor always takes its cell's whole text, however long.
    FiveToneFixture::press(Qt::Key_Escape);
    f.w->setCellText(9, C::ColCode, QStringLiteral("1"));
    f.w->setCellText(9, C::ColName, QStringLiteral("LONGER NAME"));
    f.focusCell(9, C::ColName);
    FiveToneFixture::press(Qt::Key_Return);
    QCOMPARE(f.w->Txt5Tone()->text(), QStringLiteral("LONGER NAME"));
    // A paste finds no room in it, as a key would not.
    f.w->Txt5Tone()->end(false);
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    QTest::keyClick(f.w->Txt5Tone(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.w->Txt5Tone()->text(), QStringLiteral("LONGER NAME"));
}

void TstFiveToneGrid::nameEditorAndMovingOn()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    // A name is written as typed, a leading E6 with the own ID included; the eighth key is dropped.
    f.focusCell(1, C::ColName);
    FiveToneFixture::type(QStringLiteral("E612344"));
    FiveToneFixture::press(Qt::Key_Backspace);
    FiveToneFixture::type(QStringLiteral("5Z"));
    FiveToneFixture::press(Qt::Key_Return);
    QCOMPARE(f.cell(1, C::ColName), QStringLiteral("E612345"));
    QCOMPARE(f.cell(1, C::ColKind), QString());
    QCOMPARE(f.grid()->row(), 2);
    QCOMPARE(f.grid()->col(), int(C::ColCode));

    f.w->setCellText(100, C::ColCode, QStringLiteral("9"));
    f.focusCell(100, C::ColName);
    FiveToneFixture::type(QStringLiteral("x"));
    FiveToneFixture::press(Qt::Key_Return);
    QCOMPARE(f.cell(100, C::ColName), QStringLiteral("x"));
    QCOMPARE(f.grid()->row(), 1);
    QCOMPARE(f.grid()->col(), int(C::ColCode));
    QVERIFY(!f.w->Txt5Tone()->isVisible());
}

void TstFiveToneGrid::listEditors()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    QComboBox *cbo = f.w->Cbo();
    f.w->setCellText(1, C::ColStandard, QStringLiteral("CCIR1"));
    f.focusCell(1, C::ColStandard);
    FiveToneFixture::press(Qt::Key_Return);
    QVERIFY(cbo->isVisible());
    QCOMPARE(cbo->count(), 14);
    QCOMPARE(cbo->currentText(), QStringLiteral("CCIR1"));
    QCOMPARE(f.toneTable().at(1), QStringLiteral("CCIR1"));
    cbo->setCurrentIndex(9);  // EEA: the table at once, the cell when the list closes
    QCOMPARE(f.toneTable().at(1), QStringLiteral("EEA"));
    QCOMPARE(f.cell(1, C::ColStandard), QStringLiteral("CCIR1"));
    FiveToneFixture::press(Qt::Key_Return);
    QCOMPARE(f.cell(1, C::ColStandard), QStringLiteral("EEA"));
    QVERIFY(!cbo->isVisible());
    QCOMPARE(f.grid()->col(), int(C::ColLength));

    f.w->setCellText(1, C::ColLength, QStringLiteral("100"));
    f.click(1, C::ColLength);
    QVERIFY(cbo->isVisible());
    QCOMPARE(cbo->count(), 8);
    QCOMPARE(cbo->currentText(), QStringLiteral("100"));
    cbo->setCurrentIndex(0);
    QCOMPARE(f.toneTable().at(1), QStringLiteral("EEA"));  // a length leaves the table
    // Leaving for another control stores the choice there.
    FiveToneFixture::focus(f.w->Combo1(9));
    QVERIFY(!cbo->isVisible());
    QCOMPARE(f.cell(1, C::ColLength), QStringLiteral("30"));
    QCOMPARE(QApplication::focusWidget(), f.w->Combo1(9));
}

void TstFiveToneGrid::listTakesTheRowMovedTo_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("close");
    for (const char *way : {"Space", "F4", "Alt+Down", "arrow"}) {
        for (const bool moved : {false, true}) {
            for (const char *close : {"Enter", "Tab"}) {
                QTest::addRow("%s, %s, %s", way, moved ? "moved" : "not moved", close)
                    << QString::fromLatin1(way) << moved << QString::fromLatin1(close);
            }
        }
    }
}

// The tone length list of a call: however it opened, the row the user moved to is the choice.
void TstFiveToneGrid::listTakesTheRowMovedTo()
{
    QFETCH(QString, way);
    QFETCH(bool, moved);
    QFETCH(QString, close);
    FiveToneFixture f;
    QVERIFY(f.open());
    QComboBox *cbo = f.w->Cbo();
    QCOMPARE(f.cell(1, C::ColLength), QStringLiteral("70"));
    f.click(1, C::ColLength);
    QVERIFY(cbo->isVisible());
    ListWays::Open(cbo, way);
    QVERIFY(ListWays::WaitShown(cbo));
    if (moved)
        FiveToneFixture::press(Qt::Key_Down);
    FiveToneFixture::press(close == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
    QVERIFY(!cbo->isVisible());
    QCOMPARE(f.cell(1, C::ColLength), moved ? QStringLiteral("80") : QStringLiteral("70"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid()));
}

void TstFiveToneGrid::escInAListKeepsTheCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("popup");  // "closed" or the way it opened
    QTest::addColumn<bool>("moved");
    for (const int col : {int(C::ColStandard), int(C::ColLength)}) {
        for (const char *popup : {"closed", "F4", "arrow"}) {
            for (const bool moved : {false, true}) {
                QTest::addRow("column %d, %s, %s", col, popup, moved ? "moved" : "not moved")
                    << col << QString::fromLatin1(popup) << moved;
            }
        }
    }
}

// Esc in a list editor, its popup open or not, puts the cell's text back and leaves the dialog
// and every other edit as they were: OK then stores them.
void TstFiveToneGrid::escInAListKeepsTheCell()
{
    QFETCH(int, col);
    QFETCH(QString, popup);
    QFETCH(bool, moved);
    FiveToneFixture f;
    QVERIFY(f.open());
    QComboBox *cbo = f.w->Cbo();
    f.focusCell(1, C::ColCode);
    FiveToneFixture::type(QStringLiteral("\r6789\r"));
    QCOMPARE(f.cell(1, C::ColCode), QStringLiteral("6789"));
    const QString before = f.cell(1, col);
    const QStringList table = f.toneTable();
    f.click(1, col);
    QVERIFY(cbo->isVisible());
    if (popup != "closed") {
        ListWays::Open(cbo, popup);
        QVERIFY(ListWays::WaitShown(cbo));
    }
    if (moved) {
        FiveToneFixture::press(Qt::Key_Down);
        QVERIFY(cbo->view()->currentIndex().row() != cbo->findText(before)
                || cbo->currentText() != before);
    }
    FiveToneFixture::press(Qt::Key_Escape);
    QVERIFY2(f.w->isVisible(), "Esc closed the dialog");
    QVERIFY(!cbo->isVisible());
    QVERIFY(!cbo->view()->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid()));
    QCOMPARE(f.cell(1, col), before);
    // The tone table is the cell's standard's again, or as it was.
    if (col == C::ColStandard)
        QCOMPARE(f.toneTable().at(1), before);
    else
        QCOMPARE(f.toneTable(), table);

    QTest::mouseClick(f.w->CmdOK(), Qt::LeftButton);
    QVERIFY(!f.w->isVisible());
    QVERIFY(f.open());
    QCOMPARE(f.cell(1, C::ColCode), QStringLiteral("6789"));
    QCOMPARE(f.cell(1, col), before);
}

void TstFiveToneGrid::okTakesTheOpenEditor()
{
    FiveToneFixture f;
    QVERIFY(f.open());
    f.focusCell(11, C::ColCode);
    FiveToneFixture::type(QStringLiteral("1234512345"));  // an ANI of the own ID, still open
    QVERIFY(f.w->Txt5Tone()->isVisible());
    f.w->TransferFocus5Tone();
    QVERIFY(!f.w->Txt5Tone()->isVisible());
    QCOMPARE(f.cell(11, C::ColKind), QStringLiteral("ANI"));

    f.focusCell(12, C::ColCode);
    FiveToneFixture::type(QStringLiteral("99"));
    QTest::mouseClick(f.w->CmdOK(), Qt::LeftButton);
    QVERIFY(!f.w->isVisible());
    // Row 11 is entry 10: count 10, tone length 7, the called ID and the own ID.
    QCOMPARE(f.image().slice(FiveTone::CallEntryAddress(10) + 2, 7),
             QByteArray::fromHex("0A071234512345"));
    const int entry11 = FiveTone::CallEntryAddress(11);
    QCOMPARE(int(f.image().byte(entry11 + 2)), 2);
    QCOMPARE(int(f.image().byte(entry11 + 4)), 0x9E);  // the repeat tone, then the filler
    QVERIFY(!f.image().mapBit(ImageMap::FiveToneEmptyMap, 10));
    QVERIFY(!f.image().mapBit(ImageMap::FiveToneEmptyMap, 11));
}

void TstFiveToneGrid::codeBoxesApplyRepeatTones()
{
    FiveToneFixture f;
    f.image().fill(0x0325, 5, 0);
    f.image().setSlice(0x0325, QByteArray::fromHex("0101020304"));  // own ID 11234
    f.commit();
    QVERIFY(f.open());
    FiveToneFixture::retype(f.w->Text5(), QStringLiteral("E611234"));
    QCOMPARE(f.w->Text5()->text(), QStringLiteral("E61E234"));
    FiveToneFixture::retype(f.w->Text6(), QStringLiteral("e112345e5555"));
    QCOMPARE(f.w->Text6()->text(), QStringLiteral("E1E2345E5555"));
    FiveToneFixture::retype(f.w->Text5(), QString());
    QCOMPARE(f.w->Text5()->text(), QString());
    // At most 24 digits, as stored.
    FiveToneFixture::retype(f.w->Text6(), QString(30, u'1'));
    QCOMPARE(f.w->Text6()->text(), QStringLiteral("1E").repeated(12));
}

QTEST_MAIN(TstFiveToneGrid)
#include "tst_fivetone_grid.moc"

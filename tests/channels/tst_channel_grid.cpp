// The channel grid window driven through its real widgets: keys, mouse, the floating editors,
// and what reaches the radio image.
#include "ChannelCodec.h"
#include "DialogTestSupport.h"
#include "EditGrid.h"
#include "FrequencyText.h"
#include "ImageState.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "ToneList.h"
#include "WidgetDriver.h"
#include "frmChannel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using C = frmChannel;

// One program and one shown channel window per test.
struct Fixture : WidgetDriver<Fixture> {
    Program program;
    ScriptedPrompter prompter;
    std::unique_ptr<frmChannel> w;

    explicit Fixture(uint8_t modelCode = 0x31, const QLocale &locale = QLocale::c())
    {
        program.locale = locale;
        program.ToneList = BuildToneList(program.text(1137), program.locale);
        program.image.ModelCode = modelCode;
        LoadDefaultImage(program.image);
        ApplyModelLimits(program.image);
        program.setPrompter(prompter);
    }
    // Every test ends with the prompter's check: a message box that no test expected fails it,
    // and so does an expected one that never came.
    ~Fixture()
    {
        if (!QTest::currentTestFailed())
            QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
    }
    // Loads and shows the window; returns false when it never became active.
    bool show()
    {
        w = std::make_unique<frmChannel>(program);
        w->Form_Load();
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w.get());
    }
    MemoryImage &image() { return program.image.RadioImage; }
    EditGrid *grid() { return w->grid(); }
    QString cell(int row, int col) { return w->cellText(row, col); }
    int recordByte(int slot, int field) { return image().byte(ChannelRecordAddress(slot) + field); }

    // A used channel written straight into the image, then shown.
    void putChannel(int slot, const QByteArray &freqBcd)
    {
        const int base = ChannelRecordAddress(slot);
        image().fill(base, ChannelField::Size, 0x00);
        image().setSlice(base, freqBcd);
        SetChannelMarkedEmpty(image(), slot, false);
    }
    // Enter on a receive cell, the given text over the selection, Enter.
    void typeRx(int row, const QString &text)
    {
        focusCell(row, C::ColRxFreq);
        press(Qt::Key_Return);
        if (text.isEmpty())
            press(Qt::Key_Backspace);
        else
            type(text);
        press(Qt::Key_Return);
    }
};

const QByteArray Freq446 = QByteArray::fromHex("04460062");  // 446.00625

}  // namespace

class TstChannelGrid : public QObject {
    Q_OBJECT
private slots:
    void loadedFace();
    void noticesInTheirOrder();
    void newRowDefaults_data();
    void newRowDefaults();
    void textEditorKeys();
    void frequencyDecimalMark_data();
    void frequencyDecimalMark();
    void nameEditorLimitsPasteAndInputMethod();
    void listEditors();
    void squelchMode_data();
    void squelchMode();
    void forcedColumnAndMoreColumn();
    void scrollCommits();
    void aboveMaximumShowsOneMessage();
    void saveDataOwnsOnlyItsBytes();
    void writtenRecordsOfEmptyRowsKept();
    void refreshPrunesAndMapsValues();
    void blankingSetsMapBits_data();
    void blankingSetsMapBits();
    void languageSwitchKeepsImage();
    void untouchedNamesKeepTheirBytes();
    void commaStartsNoEdit_data();
    void commaStartsNoEdit();
    void toneDecimalMark_data();
    void toneDecimalMark();
    void splitBeyondOffsetRefused_data();
    void splitBeyondOffsetRefused();
};

void TstChannelGrid::loadedFace()
{
    Fixture f;
    f.program.OpenForms = {};
    QVERIFY(f.show());
    QVERIFY(f.program.OpenForms.testFlag(OpenWindow::Channel));
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Channel Information(CH. 0)"));
    QCOMPARE(f.grid()->rows(), 204);
    QCOMPARE(f.grid()->cols(), 11);
    QCOMPARE(f.grid()->row(), 1);
    QCOMPARE(f.grid()->col(), 1);
    QCOMPARE(f.cell(0, 0), QStringLiteral("CH."));
    QCOMPARE(f.cell(0, 7), QStringLiteral("QT/DQT Dec"));
    QCOMPARE(f.cell(0, 10), QStringLiteral("More.."));
    QCOMPARE(f.cell(1, 0), QStringLiteral("0"));
    QCOMPARE(f.cell(200, 0), QStringLiteral("199"));
    QCOMPARE(f.cell(201, 0), QStringLiteral("PA"));
    QCOMPARE(f.cell(203, 0), QStringLiteral("VFO"));
    QCOMPARE(f.cell(57, 10), QStringLiteral(">>"));
    QCOMPARE(f.grid()->cellForeColor(0, 3), QColor(0x13, 0x3A, 0x95));
    QCOMPARE(f.grid()->cellFontSize(0, 3), 10.0);
    QCOMPARE(f.grid()->cellForeColor(9, 0), QColor(Qt::blue));
    QCOMPARE(f.grid()->cellBackColor(2, 5), QColor(0xFE, 0xFC, 0xF8));
    QCOMPARE(f.grid()->cellBackColor(3, 5), QColor());
    QCOMPARE(f.grid()->cellBackColor(202, 10), QColor(0xFE, 0xFC, 0xF8));
    QCOMPARE(f.grid()->cellAlignment(5, 3), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(f.grid()->columnWidthPixels(7), f.grid()->twipsToPixelsX(1450));
    QCOMPARE(f.grid()->horizontalHeader()->height(), f.grid()->twipsToPixelsY(500));

    QSignalSpy caption(f.w.get(), &frmChannel::captionChanged);
    f.program.CurrentGridRow = 201;
    f.w->RefreshChannel();
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Channel Information(CH.  PA)"));
    QCOMPARE(caption.count(), 1);
    // Opening an editor names its row.
    f.w->setChannelRx(203, QStringLiteral("446"));
    f.click(203, C::ColStep);
    QVERIFY(f.w->cboChannel(1)->isVisible());
    QCOMPARE(f.w->windowTitle(), QStringLiteral("Channel Information(CH.  VFO)"));

    f.w->Form_Unload();
    QVERIFY(!f.program.OpenForms.testFlag(OpenWindow::Channel));
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

void TstChannelGrid::newRowDefaults_data()
{
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("step");
    QTest::newRow("0x31") << 0x31 << "446.00625" << "446.00625" << "5K";
    QTest::newRow("0x03") << 0x03 << "145.0125" << "145.01250" << "2.5K";
}

void TstChannelGrid::newRowDefaults()
{
    QFETCH(int, modelCode);
    QFETCH(QString, typed);
    Fixture f{uint8_t(modelCode)};
    QVERIFY(f.show());
    // Whatever the row's record held before, a new channel starts from clean settings.
    const int base = ChannelRecordAddress(5);
    for (int i = 0; i < 32; ++i)
        f.image().setByte(base + i, uint8_t(0xA5 + i));
    f.image().setByte(base + ChannelField::ToneTypes, 0xB6);

    // A digit typed in the power column of an empty row starts the receive frequency.
    f.focusCell(5, C::ColPower);
    f.type(typed.left(1));
    QCOMPARE(f.grid()->col(), int(C::ColRxFreq));
    QVERIFY(f.w->txtChannel()->isVisible());
    QCOMPARE(f.w->txtChannel()->text(), typed.left(1));
    f.type(typed.mid(1));
    f.press(Qt::Key_Return);

    QTEST(f.cell(5, 1), "rx");
    QTEST(f.cell(5, 2), "rx");
    const QStringList rest{f.cell(5, 3), f.cell(5, 4), f.cell(5, 5), f.cell(5, 6),
                           f.cell(5, 7), f.cell(5, 8), f.cell(5, 9)};
    QFETCH(QString, step);
    QCOMPARE(rest, (QStringList{"", step, "25K", "High", "None", "None", "Off"}));
    QCOMPARE(f.grid()->col(), int(C::ColTxFreq));  // Enter moved one to the right
    QVERIFY(!f.w->txtChannel()->isVisible());
    using namespace ChannelField;
    for (int field : {OptSignalType, TwoToneSelection, FiveToneSelection, BusyLockOut, PttIdMode,
                      SquelchMode, Scrambler, Flags1, Flags2})
        QCOMPARE(f.recordByte(5, field), 0);
    QCOMPARE(f.recordByte(5, ToneTypes), 0x06);
    QCOMPARE(f.recordByte(5, 0x04), 0xA5 + 4);  // not a new-channel field
    QVERIFY(!IsChannelMarkedEmpty(f.image(), 5));
    QVERIFY(!IsScanSkipped(f.image(), 5));

    // Changing the receive frequency of an existing row keeps the rest.
    const QString kept = typed.left(3) + QStringLiteral(".90000");
    f.w->setCellText(5, C::ColTxFreq, kept);
    SetScanSkipped(f.image(), 5, true);
    f.image().setByte(base + SquelchMode, 4);
    f.typeRx(5, typed.left(3));
    QCOMPARE(f.cell(5, 2), kept);
    QVERIFY(IsScanSkipped(f.image(), 5));
    QCOMPARE(f.recordByte(5, SquelchMode), 4);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

void TstChannelGrid::textEditorKeys()
{
    Fixture f;
    f.putChannel(3, Freq446);
    QVERIFY(f.show());
    QLineEdit *txt = f.w->txtChannel();

    // A letter on an empty row moves to the receive cell and opens nothing.
    f.focusCell(4, C::ColSignal);
    f.type(QStringLiteral("q"));
    QCOMPARE(f.grid()->col(), int(C::ColRxFreq));
    QVERIFY(!txt->isVisible());

    // A comma starts no edit; Enter opens the old text selected; a digit starts a new text.
    f.focusCell(3, C::ColRxFreq);
    f.type(QStringLiteral(","));
    QVERIFY(!txt->isVisible());
    f.press(Qt::Key_Return);
    QVERIFY(txt->isVisible());
    QCOMPARE(txt->selectedText(), QStringLiteral("446.00625"));
    f.press(Qt::Key_Escape);
    QVERIFY(!txt->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid()));
    f.type(QStringLiteral("1"));
    QCOMPARE(txt->text(), QStringLiteral("1"));
    QCOMPARE(txt->cursorPosition(), 1);
    f.type(QStringLiteral("x2")); // letters are dropped
    QCOMPARE(txt->text(), QStringLiteral("12"));
    // Esc after typing leaves cell and image as they were.
    const MemoryImage before = f.image();
    f.press(Qt::Key_Escape);
    QCOMPARE(f.cell(3, 1), QStringLiteral("446.00625"));
    QVERIFY(f.image() == before);

    // Name: printable characters, seven at most; Enter commits and moves to the step column.
    f.focusCell(3, C::ColName);
    f.type(QStringLiteral("Ab c-12345"));
    QCOMPARE(txt->text(), QStringLiteral("Ab c-12"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(3, 3), QStringLiteral("Ab c-12"));
    QCOMPARE(f.grid()->col(), int(C::ColStep));

    // A blank transmit frequency is refused: the cell gets its old text back.
    f.focusCell(3, C::ColTxFreq);
    f.press(Qt::Key_Return);
    f.press(Qt::Key_Backspace);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(3, 2), QStringLiteral("446.00625"));

    // TransferFocus commits an open editor into its cell and focuses the grid.
    f.click(3, C::ColTxFreq);
    QVERIFY(txt->isVisible());
    f.type(QStringLiteral("441.00625"));
    f.w->TransferFocus();
    QVERIFY(!txt->isVisible());
    QCOMPARE(f.cell(3, 2), QStringLiteral("441.00625"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid()));
    f.w->TransferFocus();  // nothing open: nothing happens
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid()));

    f.w->SaveData();
    QCOMPARE(GetChannelName(f.image(), 3), QStringLiteral("Ab c-12"));
    QCOMPARE(f.image().slice(ChannelRecordAddress(3) + ChannelField::Offset, 3), QByteArray::fromHex("050000"));
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

void TstChannelGrid::frequencyDecimalMark_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("cell");
    const QLocale c = QLocale::c();
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("comma in a period locale") << c << "446,5" << "446.5" << "446.50000";
    QTest::newRow("read up to a second mark") << c << "446.0.1"
                                              << "446.0.1"
                                              << "446.00000";
    QTest::newRow("read up to a second comma") << de << "446.5,25"
                                               << "446,5,25"
                                               << "446,50000";
    QTest::newRow("period in a comma locale") << de << "446.5" << "446,5" << "446,50000";
    QTest::newRow("comma in a comma locale") << de << "446,0125" << "446,0125" << "446,01250";
    QTest::newRow("mark first") << de << ".5" << ",5" << "400,00000";
}

// Either mark typed in a frequency editor is the locale's decimal mark; a second one stays and the
// text is read up to it.
void TstChannelGrid::frequencyDecimalMark()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, keys);
    Fixture f(0x31, locale);
    QVERIFY(f.show());
    f.focusCell(7, C::ColRxFreq);
    f.press(Qt::Key_Return);
    f.type(keys);
    QTEST(f.w->txtChannel()->text(), "editor");
    f.press(Qt::Key_Return);
    QTEST(f.cell(7, 1), "cell");
    QCOMPARE(f.cell(7, 2), f.cell(7, 1));
}

// The name editor admits seven printable characters however they arrive.
void TstChannelGrid::nameEditorLimitsPasteAndInputMethod()
{
    Fixture f;
    f.putChannel(2, Freq446);
    QVERIFY(f.show());
    QLineEdit *txt = f.w->txtChannel();
    f.focusCell(2, C::ColName);
    f.press(Qt::Key_Return);

    QApplication::clipboard()->setText(QStringLiteral("Gr\u00fc\u00dfe 1"));
    txt->selectAll();
    txt->paste();
    QCOMPARE(txt->text(), QStringLiteral("Gre 1"));
    QApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJ"));
    txt->selectAll();
    txt->paste();
    QCOMPARE(txt->text(), QStringLiteral("ABCDEFG"));

    txt->selectAll();
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u4e2d1\u6587234567"));
    QApplication::sendEvent(txt, &composed);
    for (const QChar c : txt->text())
        QVERIFY(c.unicode() >= 0x20 && c.unicode() <= 0x7E);
    QVERIFY(txt->text().size() <= 7);
    QCOMPARE(txt->text(), QStringLiteral("1234567"));  // filtered first, then cut to seven

    f.press(Qt::Key_Return);
    f.w->SaveData();
    QCOMPARE(GetChannelName(f.image(), 2), QStringLiteral("1234567"));
}

void TstChannelGrid::listEditors()
{
    Fixture f;
    f.putChannel(4, Freq446);
    QVERIFY(f.show());
    QComboBox *tone = f.w->cboChannel(0);
    QComboBox *choice = f.w->cboChannel(1);

    // The choice list offers the column's entries and shows the cell's text.
    f.click(4, C::ColStep);
    QVERIFY(choice->isVisible());
    QCOMPARE(choice->count(), 9);
    QCOMPARE(choice->currentText(), QStringLiteral("5K"));
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(4, 4), QStringLiteral("6.25K"));
    QCOMPARE(f.grid()->col(), int(C::ColSpacing));
    QVERIFY(!choice->isVisible());

    // Opened on a text that is none of its entries and left alone, it empties the cell.
    f.w->setCellText(4, C::ColPower, QStringLiteral("bogus"));
    f.click(4, C::ColPower);
    QCOMPARE(choice->currentIndex(), -1);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(4, 6), QString());

    // The tone editor: typed text through the key rule, with the list dropped down.
    f.click(4, C::ColRxTone);
    QVERIFY(tone->isVisible());
    QCOMPARE(tone->itemText(0), QStringLiteral("None"));
    f.type(QStringLiteral("88.5"));
    QVERIFY(tone->view()->isVisible());
    QCOMPARE(tone->currentText(), QStringLiteral("88.5"));
    f.press(Qt::Key_Return);
    QVERIFY(!tone->view()->isVisible());
    QCOMPARE(f.cell(4, 7), QStringLiteral("88.5"));
    QCOMPARE(f.grid()->col(), int(C::ColTxTone));

    f.press(Qt::Key_Return);
    f.type(QStringLiteral("dx754i"));
    QCOMPARE(tone->currentText(), QStringLiteral("D754I"));
    // Esc puts back the text it had on opening and keeps the editor open.
    f.press(Qt::Key_Escape);
    QVERIFY(tone->isVisible());
    QCOMPARE(tone->currentText(), QStringLiteral("None"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(4, 8), QStringLiteral("None"));
    QCOMPARE(f.grid()->col(), int(C::ColSignal));
    f.click(4, C::ColTxTone);
    f.type(QStringLiteral("D23"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(4, 8), QStringLiteral("D023N"));

    // Tab in the open list closes it and leaves the editor as it does a closed one: committed.
    f.click(4, C::ColRxTone);
    f.type(QStringLiteral("67"));
    QVERIFY(tone->view()->isVisible());
    f.press(Qt::Key_Tab);
    QVERIFY(!tone->view()->isVisible());
    QVERIFY(!tone->isVisible());
    QCOMPARE(f.cell(4, 7), QStringLiteral("67.0"));
    f.click(4, C::ColRxTone);
    f.type(QStringLiteral("88.5"));
    f.press(Qt::Key_Backtab);
    QVERIFY(!tone->view()->isVisible());
    QCOMPARE(f.cell(4, 7), QStringLiteral("88.5"));

    // A value outside the tone list brings the old text back.
    f.click(4, C::ColRxTone);
    f.type(QStringLiteral("300"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(4, 7), QStringLiteral("88.5"));

    // From the receive tone, Enter skips a blank transmit tone; a blank tone opens nothing.
    f.w->setCellText(4, C::ColTxTone, QString());
    f.click(4, C::ColRxTone);
    f.press(Qt::Key_Return);
    QCOMPARE(f.grid()->col(), int(C::ColSignal));
    f.grid()->setCurrent(4, C::ColTxTone);
    f.w->setCellText(4, C::ColTxFreq, QStringLiteral("446.00625"));
    f.click(4, C::ColTxTone);
    QVERIFY(!tone->isVisible());

    // A transmit tone left blank becomes "None" when a transmit frequency is committed.
    f.click(4, C::ColTxFreq);
    f.type(QStringLiteral("447"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(4, 8), QStringLiteral("None"));

    f.w->SaveData();
    const int base = ChannelRecordAddress(4);
    QCOMPARE(f.image().byte(base + ChannelField::Step), 1);
    QCOMPARE(f.image().bits(base + ChannelField::ToneTypes, 2, 2), 1);
    QCOMPARE(f.image().byte(base + ChannelField::RxCtcss), 9);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
}

void TstChannelGrid::squelchMode_data()
{
    QTest::addColumn<QString>("rxTone");
    QTest::addColumn<QString>("fromSignal");
    QTest::addColumn<QString>("key");  // picks the new signalling in the choice list
    QTest::addColumn<int>("squelch");
    QTest::newRow("carrier") << "None" << "DTMF" << "O" << 0;
    QTest::newRow("tone") << "88.5" << "DTMF" << "O" << 1;
    QTest::newRow("signalling") << "None" << "Off" << "2" << 2;
    QTest::newRow("both") << "D023N" << "Off" << "5" << 3;
    QTest::newRow("unchanged writes nothing") << "88.5" << "DTMF" << "D" << 0xEE;
}

void TstChannelGrid::squelchMode()
{
    QFETCH(QString, rxTone);
    QFETCH(QString, fromSignal);
    QFETCH(QString, key);
    Fixture f;
    f.putChannel(6, Freq446);
    QVERIFY(f.show());
    f.w->setCellText(6, C::ColRxTone, rxTone);
    f.w->setCellText(6, C::ColSignal, fromSignal);
    f.image().setByte(ChannelRecordAddress(6) + ChannelField::SquelchMode, 0xEE);
    f.click(6, C::ColSignal);
    f.type(key);
    f.press(Qt::Key_Return);
    QTEST(f.recordByte(6, ChannelField::SquelchMode), "squelch");
}

// Also: the tone column counts a retyped text as a change; the transmit tone writes nothing.
void TstChannelGrid::forcedColumnAndMoreColumn()
{
    Fixture f;
    f.putChannel(1, Freq446);
    f.putChannel(9, Freq446);
    QVERIFY(f.show());
    QSignalSpy edit(f.w.get(), &frmChannel::channelEditRequested);
    QSignalSpy map(f.w.get(), &frmChannel::memoryMapRequested);

    // Another dialog left CurrentGridRow at 1, a used row: the grid's own row decides.
    f.focusCell(10, C::ColPower);
    f.program.CurrentGridRow = 1;
    f.type(QStringLiteral("4"));
    QCOMPARE(f.grid()->row(), 10);
    QCOMPARE(f.grid()->col(), int(C::ColRxFreq));
    QCOMPARE(f.w->txtChannel()->text(), QStringLiteral("4"));
    f.press(Qt::Key_Escape);

    // A click on the transmit tone of a row with a blank transmit cell edits the transmit cell.
    f.w->setCellText(9, C::ColTxFreq, QString());
    f.click(9, C::ColTxTone);
    QCOMPARE(f.grid()->col(), int(C::ColTxFreq));
    QVERIFY(f.w->txtChannel()->isVisible());
    f.type(QStringLiteral("446.1"));

    // A click on ">>" commits the open editor, saves, and asks for the edit dialog of that row.
    f.click(1, C::ColMore);
    QCOMPARE(edit.count(), 1);
    QCOMPARE(f.program.CurrentGridRow, 1);
    QCOMPARE(f.cell(9, 2), QStringLiteral("446.10000"));
    QCOMPARE(f.image().slice(ChannelRecordAddress(9) + ChannelField::Offset, 3), QByteArray::fromHex("000937"));

    // Any key on ">>" of a used row does the same; on an empty row it goes to the receive cell.
    f.focusCell(9, C::ColMore);
    f.type(QStringLiteral("z"));
    QCOMPARE(edit.count(), 2);
    QCOMPARE(f.program.CurrentGridRow, 9);
    f.focusCell(12, C::ColMore);
    f.press(Qt::Key_Return);
    QCOMPARE(edit.count(), 2);
    QVERIFY(f.w->txtChannel()->isVisible());
    f.press(Qt::Key_Escape);

    // Right button with Shift, Ctrl and Alt asks for the memory map; two of them do nothing.
    f.click(9, C::ColName, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(map.count(), 0);
    f.click(9, C::ColName, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(map.count(), 1);
    QVERIFY(!f.w->txtChannel()->isVisible());

    // A retyped receive tone recomputes the squelch mode; the transmit tone never does.
    f.w->setCellText(9, C::ColRxTone, QStringLiteral("88.5"));
    f.w->setCellText(9, C::ColSignal, QStringLiteral("DTMF"));
    f.image().setByte(ChannelRecordAddress(9) + ChannelField::SquelchMode, 0xEE);
    f.click(9, C::ColTxTone);
    f.type(QStringLiteral("67"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.recordByte(9, ChannelField::SquelchMode), 0xEE);
    f.click(9, C::ColRxTone);
    f.type(QStringLiteral("88.50"));
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(9, 7), QStringLiteral("88.5"));
    QCOMPARE(f.recordByte(9, ChannelField::SquelchMode), 3);
    f.click(9, C::ColRxTone);
    f.press(Qt::Key_Backspace);
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(9, 7), QStringLiteral("None"));
    QCOMPARE(f.recordByte(9, ChannelField::SquelchMode), 2);
}

void TstChannelGrid::scrollCommits()
{
    Fixture f;
    f.putChannel(2, Freq446);
    QVERIFY(f.show());
    f.click(2, C::ColTxFreq);
    f.type(QStringLiteral("450"));
    f.grid()->verticalScrollBar()->setValue(f.grid()->verticalScrollBar()->value() + 5);
    QVERIFY(!f.w->txtChannel()->isVisible());
    QCOMPARE(f.cell(2, 2), QStringLiteral("450.00000"));

    f.grid()->verticalScrollBar()->setValue(0);
    f.click(2, C::ColPower);
    f.press(Qt::Key_Down);
    f.grid()->verticalScrollBar()->setValue(3);
    QVERIFY(!f.w->cboChannel(1)->isVisible());
    QCOMPARE(f.cell(2, 6), QStringLiteral("Mid"));
}

// Above the transmit maximum the normaliser's message shows once, whichever way the commit
// comes: Enter, a click elsewhere, TransferFocus, SaveData.
void TstChannelGrid::aboveMaximumShowsOneMessage()
{
    Fixture f(0x02);  // receive 136-173.9975, transmit 144-145.9975 MHz
    QVERIFY(f.show());
    const QString text = f.program.text(1654), title = f.program.text(1655);

    f.typeRx(3, QStringLiteral("140"));
    QCOMPARE(f.cell(3, 2), QStringLiteral("144.00000"));
    QCOMPARE(f.prompter.shown().size(), 0);

    f.prompter.Expect(text, title, QMessageBox::Ok);
    f.typeRx(4, QStringLiteral("150"));
    QCOMPARE(f.cell(4, 2), QStringLiteral("145.99750"));
    QCOMPARE(f.cell(4, 4), QStringLiteral("2.5K"));
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(f.prompter.shown().size(), 1);
    const Prompter::Prompt shown = f.prompter.shown().first();
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    const auto commitBy = [&](const std::function<void()> &leave) {
        f.prompter.Expect(text, title, QMessageBox::Ok);
        f.click(3, C::ColTxFreq);
        f.type(QStringLiteral("146.5"));
        leave();
        QCOMPARE(f.cell(3, 2), QStringLiteral("145.99750"));
        QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
        f.w->setCellText(3, C::ColTxFreq, QStringLiteral("144.00000"));
    };
    commitBy([&] { f.click(5, C::ColName); });
    commitBy([&] { f.w->TransferFocus(); });
    commitBy([&] { f.w->SaveData(); });
    commitBy([&] { f.press(Qt::Key_Return); });
    QCOMPARE(f.prompter.shown().size(), 5);
}

// SaveData writes the fields it owns, from texts that RefreshData made of them: with every other
// byte of the image random, a refresh and a save change nothing at all.
// Bytes the memory map wrote into the record of a row the grid shows empty stay at the next
// saves, until the row gets a channel; a used row's record comes from its cells after the reload.
void TstChannelGrid::writtenRecordsOfEmptyRowsKept()
{
    Fixture f;
    f.putChannel(2, Freq446);
    QVERIFY(f.show());
    const int empty = ChannelRecordAddress(6);
    const int used = ChannelRecordAddress(2);
    const int pruned = ChannelRecordAddress(3);
    f.putChannel(3, Freq446);  // shown once reloaded, then pruned by what is written
    f.w->RefreshChannel();
    QCOMPARE(f.cell(3, C::ColRxFreq), QStringLiteral("446.00625"));

    f.image().setByte(empty + 0x05, 0xCD);
    f.image().setByte(used + 0x01, 0x45);    // 445.00625
    f.image().setByte(pruned + 0x00, 0xCD);  // no frequency any more
    f.w->KeepWrittenRecords({empty + 0x05, used + 0x01, pruned});
    f.w->RefreshChannel();
    QCOMPARE(f.cell(6, C::ColRxFreq), QString());
    QCOMPARE(f.cell(2, C::ColRxFreq), QStringLiteral("445.00625"));
    QCOMPARE(f.cell(3, C::ColRxFreq), QString());
    const QByteArray emptyRecord = f.image().slice(empty, ChannelField::Size);
    const QByteArray prunedRecord = f.image().slice(pruned, ChannelField::Size);
    for (int round = 0; round < 2; ++round) {  // also after a further reload
        f.w->SaveData();
        QCOMPARE(f.image().slice(empty, ChannelField::Size), emptyRecord);
        QCOMPARE(f.image().slice(pruned, ChannelField::Size), prunedRecord);
        QVERIFY(IsChannelMarkedEmpty(f.image(), 6) && IsChannelMarkedEmpty(f.image(), 3));
        QCOMPARE(f.image().slice(used, 4), QByteArray::fromHex("04450062"));
        f.w->RefreshChannel();
    }

    // Deleting the used row, or giving the empty row a channel and deleting it, empties the
    // record as every deleted channel's.
    f.typeRx(2, QString());
    f.typeRx(6, QStringLiteral("447"));
    f.typeRx(6, QString());
    f.w->SaveData();
    QCOMPARE(f.image().slice(used, ChannelField::Size), QByteArray(ChannelField::Size, '\0'));
    QCOMPARE(f.image().slice(empty, ChannelField::Size), QByteArray(ChannelField::Size, '\0'));
    // Bytes written elsewhere into a kept record make it the grid's again.
    f.image().setByte(pruned + 0x10, 0x01);
    f.w->SaveData();
    QCOMPARE(f.image().slice(pruned, ChannelField::Size), QByteArray(ChannelField::Size, '\0'));
}

void TstChannelGrid::saveDataOwnsOnlyItsBytes()
{
    Fixture f;
    QRandomGenerator rng(614);
    MemoryImage &image = f.image();
    for (int a = 0; a < ImageMap::ImageSize; ++a)
        image.setByte(a, uint8_t(rng.bounded(256)));
    ApplyModelLimits(f.program.image);

    using namespace ChannelField;
    for (int slot = 1; slot <= ChannelSlot::Count; ++slot) {
        const int base = ChannelRecordAddress(slot);
        if (slot % 5 == 0) {  // empty slots are all zero with both bits set
            image.fill(base, Size, 0x00);
            SetChannelMarkedEmpty(image, slot, true);
            SetScanSkipped(image, slot, true);
            continue;
        }
        SetChannelMarkedEmpty(image, slot, false);
        // In band, on the 6.25 kHz raster: 400 MHz + slot x 125 kHz... as BCD.
        const qint64 units = 40000000 + qint64(slot) * 12500 + (slot % 2 ? 625 : 0);
        image.setBcd(base + RxFreq, 8, units / 10);
        const int direction = slot % 3 == 0 ? 0 : slot % 3 == 1 ? DirectionBelow : DirectionAbove;
        SetRecordBits(image, slot, Direction, direction);
        image.setBcd(base + Offset, 6, direction == 0 ? 0 : 50000 + slot * 125);
        image.setByte(base + Step, uint8_t(slot % 9));
        SetRecordBits(image, slot, Spacing, slot % 3);
        SetRecordBits(image, slot, Power, (slot / 3) % 3);
        for (const bool rx : {true, false}) {
            const int type = (slot / (rx ? 1 : 2)) % 3;
            SetRecordBits(image, slot, rx ? RxToneType : TxToneType, type);
            image.setByte(base + (rx ? RxCtcss : TxCtcss), uint8_t(rng.bounded(51)));
        }
        image.setByte(base + OptSignalType, uint8_t(slot % 4));
        if (slot % 4 == 1)
            image.fill(base + Name, NameSize, 0x00);
        else
            for (int i = 0; i < NameSize; ++i)
                image.setByte(base + Name + i, uint8_t(0x20 + rng.bounded(95)));
    }

    QVERIFY(f.show());  // loading refreshes the grid from the image
    const MemoryImage refreshed = image;
    f.w->SaveData();
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        if (image.byte(a) != refreshed.byte(a))
            QFAIL(qPrintable(QStringLiteral("byte 0x%1 changed from %2 to %3")
                                 .arg(a, 4, 16, QLatin1Char('0'))
                                 .arg(refreshed.byte(a))
                                 .arg(image.byte(a))));
    }
}

void TstChannelGrid::refreshPrunesAndMapsValues()
{
    Fixture f;
    using namespace ChannelField;
    f.putChannel(10, QByteArray::fromHex("01500000"));  // 150 MHz: outside 400-489.995
    f.putChannel(11, QByteArray::fromHex("FFFFFFFF"));  // memory never written
    f.putChannel(12, Freq446);
    const int base = ChannelRecordAddress(12);
    f.image().setByte(base + Step, 12);
    f.image().setByte(base + OptSignalType, 7);
    SetRecordBits(f.image(), 12, Spacing, 3);
    SetRecordBits(f.image(), 12, Power, 1);
    SetScanSkipped(f.image(), 12, true);
    QVERIFY(f.show());

    for (int slot : {10, 11}) {
        for (int c = 1; c <= 9; ++c)
            QCOMPARE(f.cell(slot, c), QString());
        QCOMPARE(f.cell(slot, 10), QStringLiteral(">>"));
        QVERIFY(IsChannelMarkedEmpty(f.image(), slot));
        QVERIFY(IsScanSkipped(f.image(), slot));
    }
    QCOMPARE(f.recordByte(10, 1), 0x50);  // the record stays until SaveData
    QCOMPARE(f.cell(12, 4), QStringLiteral("5K"));
    QCOMPARE(f.cell(12, 5), QStringLiteral("25K"));
    QCOMPARE(f.cell(12, 6), QStringLiteral("Mid"));
    QCOMPARE(f.cell(12, 9), QStringLiteral("None"));

    f.w->SaveData();
    QCOMPARE(f.image().slice(ChannelRecordAddress(10), 32), QByteArray(32, '\0'));
    QCOMPARE(f.image().slice(ChannelRecordAddress(11), 32), QByteArray(32, '\0'));
    QCOMPARE(f.recordByte(12, Step), 0);
    QCOMPARE(f.recordByte(12, OptSignalType), 0);
    QVERIFY(IsScanSkipped(f.image(), 12));  // a used slot keeps its skip bit
    QVERIFY(!IsChannelMarkedEmpty(f.image(), 12));
}

void TstChannelGrid::blankingSetsMapBits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("byteOffset");  // from each map's base; -1 for no bit
    QTest::addColumn<int>("bit");
    QTest::newRow("channel 127") << 128 << 0x0F << 7;
    QTest::newRow("channel 128") << 129 << 0x10 << 0;
    QTest::newRow("PB") << 202 << 0x19 << 1;
    QTest::newRow("VFO") << 203 << -1 << 0;
}

void TstChannelGrid::blankingSetsMapBits()
{
    QFETCH(int, row);
    QFETCH(int, byteOffset);
    QFETCH(int, bit);
    Fixture f;
    f.putChannel(row, Freq446);
    if (byteOffset >= 0)
        SetScanSkipped(f.image(), row, false);
    QVERIFY(f.show());
    QCOMPARE(f.cell(row, 1), QStringLiteral("446.00625"));
    const MemoryImage before = f.image();

    f.typeRx(row, QString());
    for (int c = 1; c <= 9; ++c)
        QCOMPARE(f.cell(row, c), QString());
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        const bool mapped = byteOffset >= 0
            && (a == ImageMap::ChannelEmptyMap + byteOffset || a == ImageMap::ScanSkipMap + byteOffset);
        QCOMPARE(f.image().byte(a), mapped ? uint8_t(before.byte(a) | (1 << bit)) : before.byte(a));
    }

    f.w->SaveData();
    QCOMPARE(f.image().slice(ChannelRecordAddress(row), 32), QByteArray(32, '\0'));
}

// A language switch changes texts only: the image saved in Chinese and back is the same.
void TstChannelGrid::languageSwitchKeepsImage()
{
    Fixture f;
    for (int slot : {1, 2, 3, 201})
        f.putChannel(slot, Freq446);
    using namespace ChannelField;
    SetRecordBits(f.image(), 2, ChannelField::Power, 1);
    SetRecordBits(f.image(), 3, ChannelField::Power, 2);
    f.image().setByte(ChannelRecordAddress(3) + OptSignalType, 2);
    QVERIFY(f.show());
    f.w->SaveData();
    const MemoryImage saved = f.image();

    for (const int language : {Language::Chinese, Language::English}) {
        f.program.CurrentLanguage = uint8_t(language);
        f.program.ToneList[0] = f.program.text(1137);
        f.w->RefreshChannel();
        QCOMPARE(f.cell(0, 10), language == Language::Chinese ? QStringLiteral("更多..") : QStringLiteral("More.."));
        QCOMPARE(f.cell(2, 6), f.program.text(1399));
        QCOMPARE(f.cell(1, 7), f.program.text(1137));
        f.w->SaveData();
        QVERIFY(f.image() == saved);
    }
}

// Names as a radio may leave them: bytes outside the printable range, in channels and in the PA,
// PB and VFO records.
const struct {
    int slot;
    const char *hex;
} OddNames[] = {
    {1, "4142FFFFFFFFFF"},                // "AB" padded with FF
    {2, "41C47F20202020"},
    {3, "41420043442020"},                // a 0x00 after the first byte
    {ChannelSlot::PA, "E9202020202020"},
    {ChannelSlot::PB, "7F7F7F7F7F7F7F"},
    {ChannelSlot::VFO, "FFFFFFFFFFFFFF"},
};

// A name nobody edited goes back byte for byte through the grid, also when its editor was opened
// and left; an edited name changes only its own bytes, and only the typed characters meet the rule.
void TstChannelGrid::untouchedNamesKeepTheirBytes()
{
    Fixture f;
    for (const auto &n : OddNames) {
        f.putChannel(n.slot, Freq446);
        f.image().setSlice(ChannelRecordAddress(n.slot) + ChannelField::Name, QByteArray::fromHex(n.hex));
    }
    QVERIFY(f.show());
    QCOMPARE(f.cell(1, C::ColName), QString::fromLatin1(QByteArray::fromHex("4142FFFFFFFFFF")));
    f.w->SaveData();
    const MemoryImage loaded = f.image();
    f.w->SaveData();
    COMPARE_IMAGE(f.image(), loaded);

    // Opened and committed every way an editor ends without typing.
    QLineEdit *txt = f.w->txtChannel();
    f.click(1, C::ColName);
    QCOMPARE(txt->text(), f.cell(1, C::ColName));
    f.press(Qt::Key_Return);
    f.click(2, C::ColName);
    f.click(3, C::ColName);  // the focus moves on: commits row 2
    f.w->TransferFocus();
    f.focusCell(ChannelSlot::PA, C::ColName);
    f.press(Qt::Key_Return);
    f.press(Qt::Key_Escape);
    f.click(ChannelSlot::VFO, C::ColName);
    f.w->SaveData();
    COMPARE_IMAGE(f.image(), loaded);

    // One character typed over the last: the other six keep their bytes. A typed or pasted
    // character outside the rule is dropped, and the box still holds at most seven.
    f.click(1, C::ColName);
    txt->setSelection(6, 1);
    f.type(QStringLiteral("Z"));
    QApplication::clipboard()->setText(QStringLiteral("\u00e9Q"));
    txt->end(false);
    txt->paste();
    QCOMPARE(txt->text(), QString::fromLatin1(QByteArray::fromHex("4142FFFFFFFF5A")));
    txt->setSelection(2, 1);
    txt->paste();
    QCOMPARE(txt->text(), QString::fromLatin1(QByteArray::fromHex("414251FFFFFF5A")));
    f.press(Qt::Key_Return);
    f.w->SaveData();
    MemoryImage expected = loaded;
    expected.setSlice(ChannelRecordAddress(1) + ChannelField::Name, QByteArray::fromHex("414251FFFFFF5A"));
    COMPARE_IMAGE(f.image(), expected);
}

void TstChannelGrid::commaStartsNoEdit_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("mark");
    QTest::newRow("point locale") << QLocale::c() << ".";
    QTest::newRow("comma locale") << QLocale(QLocale::German, QLocale::Germany) << ",";
}

// On the grid a comma never starts an edit; a period does, and shows the locale's mark.
void TstChannelGrid::commaStartsNoEdit()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, mark);
    Fixture f(0x31, locale);
    f.putChannel(3, Freq446);
    QVERIFY(f.show());
    QLineEdit *txt = f.w->txtChannel();
    for (const int col : {int(C::ColRxFreq), int(C::ColTxFreq)}) {
        f.focusCell(3, col);
        f.type(QStringLiteral(","));
        QVERIFY(!txt->isVisible());
        f.type(QStringLiteral("."));
        QVERIFY(txt->isVisible());
        QCOMPARE(txt->text(), mark);
        f.press(Qt::Key_Escape);
    }
    QCOMPARE(f.cell(3, C::ColRxFreq), FormatTenHz(44600625, locale));
}

void TstChannelGrid::toneDecimalMark_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("cell");
    const QLocale c = QLocale::c();
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("period, point locale") << c << "88.5"
                                          << "88.5"
                                          << "88.5";
    QTest::newRow("comma, point locale") << c << "88,5"
                                         << "88.5"
                                         << "88.5";
    QTest::newRow("comma, comma locale") << de << "88,5"
                                         << "88,5"
                                         << "88,5";
    QTest::newRow("period, comma locale") << de << "88.5"
                                          << "88,5"
                                          << "88,5";
    QTest::newRow("second mark dropped") << de << "88,.5"
                                         << "88,5"
                                         << "88,5";
    QTest::newRow("not in the list") << de << "88,4"
                                     << "88,4"
                                     << "None";
}

// Either mark typed in the tone editor is the locale's, so a typed tone finds its list entry.
void TstChannelGrid::toneDecimalMark()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, keys);
    QFETCH(QString, cell);
    Fixture f(0x31, locale);
    f.putChannel(4, Freq446);
    QVERIFY(f.show());
    QComboBox *tone = f.w->cboChannel(0);
    f.click(4, C::ColRxTone);
    QVERIFY(tone->isVisible());
    f.type(keys);
    QTEST(tone->currentText(), "editor");
    f.press(Qt::Key_Return);
    QCOMPARE(f.cell(4, C::ColRxTone), cell);
    f.w->SaveData();
    QCOMPARE(GetChannelTone(f.image(), ChannelSide::Rx, 4, f.program.ToneList), cell);
}

void TstChannelGrid::splitBeyondOffsetRefused_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("rx");     // the row as loaded
    QTest::addColumn<QString>("tx");
    QTest::addColumn<int>("col");        // the cell typed into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("rxAfter");
    QTest::addColumn<QString>("txAfter");
    const int rxCol = C::ColRxFreq, txCol = C::ColTxFreq;
    const int en = Language::English, zh = Language::Chinese;
    QTest::newRow("TX 139.995 MHz above") << en << "350.00000" << "350.00000" << txCol << "489.995"
                                          << true << "350.00000" << "350.00000";
    QTest::newRow("TX refused, Chinese") << zh << "350.00000" << "400.00000" << txCol << "489.995"
                                         << true << "350.00000" << "400.00000";
    QTest::newRow("TX 111.995 MHz below") << en << "511.99500" << "489.99500" << txCol << "400"
                                          << true << "511.99500" << "489.99500";
    QTest::newRow("TX 99.995 MHz above") << en << "350.00000" << "350.00000" << txCol << "449.995"
                                         << false << "350.00000" << "449.99500";
    QTest::newRow("RX moved away from TX") << en << "400.00000" << "489.99500" << rxCol << "350"
                                           << true << "400.00000" << "489.99500";
    QTest::newRow("RX within reach") << en << "400.00000" << "489.99500" << rxCol << "390"
                                     << false << "390.00000" << "489.99500";
}

// A split the offset field cannot hold is refused where it is typed, with a message; the cell
// keeps its text, and what is stored is what the grid shows.
void TstChannelGrid::splitBeyondOffsetRefused()
{
    QFETCH(int, language);
    QFETCH(QString, rx);
    QFETCH(QString, tx);
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    Fixture f(0x34);  // receive 350-511.995, transmit 400-489.995 MHz
    f.program.CurrentLanguage = uint8_t(language);
    const QLocale &c = f.program.locale;
    f.putChannel(6, {});
    SetChannelFreq(f.image(), ChannelSide::Rx, 6, rx, {}, c);
    SetChannelFreq(f.image(), ChannelSide::Tx, 6, tx, rx, c);
    QVERIFY(f.show());
    QCOMPARE(f.cell(6, C::ColTxFreq), tx);

    if (refused)
        f.prompter.Expect(Text(language, 12121), Text(language, 1655), QMessageBox::Ok);
    f.focusCell(6, col);
    f.press(Qt::Key_Return);
    f.type(typed);
    f.press(Qt::Key_Return);
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(f.prompter.shown().size(), refused ? 1 : 0);
    QTEST(f.cell(6, C::ColRxFreq), "rxAfter");
    QTEST(f.cell(6, C::ColTxFreq), "txAfter");

    f.w->SaveData();
    const QString storedRx = GetChannelFreq(f.image(), ChannelSide::Rx, 6, {}, c);
    QCOMPARE(storedRx, f.cell(6, C::ColRxFreq));
    QCOMPARE(GetChannelFreq(f.image(), ChannelSide::Tx, 6, storedRx, c), f.cell(6, C::ColTxFreq));
}

// One edit, two notices: the transmit frequency cut to the band's top is told first, then the
// split that the offset field cannot hold, which refuses the edit.
void TstChannelGrid::noticesInTheirOrder()
{
    Fixture f(0x34);  // receive 350-511.995, transmit 400-489.995 MHz
    const QLocale &c = f.program.locale;
    f.putChannel(6, {});
    SetChannelFreq(f.image(), ChannelSide::Rx, 6, QStringLiteral("350.00000"), {}, c);
    SetChannelFreq(f.image(), ChannelSide::Tx, 6, QStringLiteral("400.00000"),
                   QStringLiteral("350.00000"), c);
    QVERIFY(f.show());
    f.prompter.Expect(Text(Language::English, 1654), Text(Language::English, 1655),
                      QMessageBox::Ok);
    f.prompter.Expect(Text(Language::English, 12121), Text(Language::English, 1655),
                      QMessageBox::Ok);
    f.focusCell(6, C::ColTxFreq);
    f.press(Qt::Key_Return);
    f.type(QStringLiteral("600\r"));
    QVERIFY2(f.prompter.verifyDone(), qPrintable(f.prompter.failureText()));
    QCOMPARE(f.cell(6, C::ColTxFreq), QStringLiteral("400.00000"));
}

QTEST_MAIN(TstChannelGrid)
#include "tst_channel_grid.moc"

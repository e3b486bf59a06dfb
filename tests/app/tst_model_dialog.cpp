/*
 * Drives the model dialog over a real Program, with a FakeOps that records the main-window calls
 * the dialog makes and a StrictPrompter that fails the test on any question it was not told to
 * expect. The checks cover how a stored model code picks an entry in the band list, and that OK
 * with the list unchanged asks nothing and keeps the image. A changed list asks for a warning, and
 * once that is confirmed the default image is rebuilt for the new code. Leaving by Cancel or the
 * close box keeps everything, and each way out of the dialog ends with SelectChannelNode.
 */
#include "MainWindowOps.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "frmModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include "DialogTestSupport.h"
#include "FakeMainWindowOps.h"

#include <QTest>
#include <QTimer>

namespace {


// A program on the default image of `code`, with a byte that a model change would clear.
void Prepare(Program &program, uint8_t code)
{
    // The code is set before the default image and limits are applied, the same order the
    // confirmed case uses to build its expected image, so the two can be compared byte for byte.
    program.image.ModelCode = code;
    LoadDefaultImage(program.image);
    ApplyModelLimits(program.image);
    // Written last, so neither the default image nor the limits overwrite it: a kept image still
    // holds it, while a rebuilt one is compared with a fresh image built without this write.
    program.image.RadioImage.setByte(0x0600, 0x5A);
}

}  // namespace

class TestModelDialog : public QObject {
    Q_OBJECT
private slots:
    void entryOfCode_data();
    void entryOfCode();
    void okWithoutChange();
    void okWithChange_data();
    void okWithChange();
    void everyCloseSelectsChannelNode_data();
    void everyCloseSelectsChannelNode();
};

// Rows named "as" are codes that open on another code's entry. The unknown codes 0x08, 0x3A and
// 0xFF all fall back to entry 19, the entry and band text of 0x31.
void TestModelDialog::entryOfCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::newRow("0x00") << 0x00 << 0 << "RX(26-45.9950MHz) TX(26-45.9950MHz)";
    QTest::newRow("0x06") << 0x06 << 6 << "RX(144-147.99750MHz) TX(144-147.99750MHz)";
    QTest::newRow("0x07 as 0x03") << 0x07 << 3 << "RX(136-173.99750MHz) TX(136-173.99750MHz)";
    QTest::newRow("0x10") << 0x10 << 7 << "RX(245-245.98750MHz) TX(245-245.98750MHz)";
    QTest::newRow("0x22") << 0x22 << 17 << "RX(350-389.9950MHz) TX(350-389.9950MHz)";
    QTest::newRow("0x23 as 0x20") << 0x23 << 15 << "RX(300-399.9950MHz) TX(300-399.9950MHz)";
    QTest::newRow("0x27 as 0x20") << 0x27 << 15 << "RX(300-399.9950MHz) TX(300-399.9950MHz)";
    QTest::newRow("0x30") << 0x30 << 18 << "RX(400-469.9950MHz) TX(400-469.9950MHz)";
    QTest::newRow("0x31") << 0x31 << 19 << "RX(400-489.9950MHz) TX(400-489.9950MHz)";
    QTest::newRow("0x39") << 0x39 << 27 << "RX(400-499.9950MHz) TX(400-499.9950MHz)";
    QTest::newRow("0x08 unknown") << 0x08 << 19 << "RX(400-489.9950MHz) TX(400-489.9950MHz)";
    QTest::newRow("0x3A unknown") << 0x3A << 19 << "RX(400-489.9950MHz) TX(400-489.9950MHz)";
    QTest::newRow("0xFF unknown") << 0xFF << 19 << "RX(400-489.9950MHz) TX(400-489.9950MHz)";
}

void TestModelDialog::entryOfCode()
{
    QFETCH(int, code);
    QFETCH(int, entry);
    QFETCH(QString, text);
    // The static mapping is checked first, then the dialog is expected to open its band list on
    // that same entry.
    QCOMPARE(frmModel::EntryOfCode(uint8_t(code)), entry);

    Program program;
    StrictPrompter prompter(program);
    program.image.ModelCode = uint8_t(code);
    FakeOps ops;
    frmModel dialog(program, ops);
    // 28 entries, 0 to 27, so the last one, 27, is the entry of 0x39.
    QCOMPARE(dialog.Combo1(1)->count(), 28);
    QCOMPARE(dialog.Combo1(1)->currentIndex(), entry);
    QCOMPARE(dialog.Combo1(1)->currentText(), text);
    // The model list shows one fixed name and is disabled, so only the band list can be changed.
    QCOMPARE(dialog.Combo1(0)->currentText(), QString("MORVA ZR-614"));
    QVERIFY(!dialog.Combo1(0)->isEnabled());
}

void TestModelDialog::okWithoutChange()
{
    Program program;
    StrictPrompter prompter(program);
    Prepare(program, 0x31);
    // A copy taken before the dialog opens, so the image and code can be compared after OK.
    const ImageState before = program.image;
    FakeOps ops;
    frmModel dialog(program, ops);
    dialog.show();
    QTest::mouseClick(dialog.Command1(), Qt::LeftButton);

    // No expectation was queued, so verifyDone passing means the dialog asked no question at all.
    QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));  // no question
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    COMPARE_IMAGE(program.image.RadioImage, before.RadioImage);
    QCOMPARE(program.image.ModelCode, uint8_t(0x31));
    QCOMPARE(ops.calls, QStringList({"SelectChannelNode"}));
}

// A pickEntry of -1 leaves the list where it opened. For 0x07 that is entry 3, which still counts
// as a change to 0x03, and for 0x3A it is entry 19, which becomes 0x31 once confirmed.
void TestModelDialog::okWithChange_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("startCode");
    QTest::addColumn<int>("pickEntry");  // -1: the list as it opened
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("newCode");
    QTest::newRow("confirmed") << 0 << 0x31 << 3 << true << 0x03;
    QTest::newRow("warning cancelled") << 0 << 0x31 << 3 << false << 0x31;
    QTest::newRow("0x07 shown as 0x03, confirmed") << 0 << 0x07 << -1 << true << 0x03;
    QTest::newRow("0x07 shown as 0x03, cancelled") << 0 << 0x07 << -1 << false << 0x07;
    QTest::newRow("unknown code shown as 0x31") << 0 << 0x3A << -1 << true << 0x31;
    QTest::newRow("Chinese") << 1 << 0x31 << 27 << true << 0x39;
}

void TestModelDialog::okWithChange()
{
    QFETCH(int, language);
    QFETCH(int, startCode);
    QFETCH(int, pickEntry);
    QFETCH(bool, confirm);
    QFETCH(int, newCode);

    Program program;
    program.CurrentLanguage = uint8_t(language);
    // A file name set here must survive even a confirmed rebuild; it is checked after the click.
    program.CurrentFileName = "/kept/name.qk";
    StrictPrompter prompter(program);
    Prepare(program, uint8_t(startCode));
    const ImageState before = program.image;
    FakeOps ops;
    frmModel dialog(program, ops);
    QCOMPARE(dialog.windowTitle(), language ? QString("机型信息") : QString("Model Information"));
    // The button text comes from the program's text table rather than a fixed string, so it
    // follows the language.
    QCOMPARE(dialog.Command1()->text(), program.text(1093));
    if (pickEntry >= 0)
        dialog.Combo1(1)->setCurrentIndex(pickEntry);

    const QString text = language ? "频率数据将被清除。" : "Frequency will be cleared.";
    const QString title = language ? "警告" : "Warning";
    // The warning must match exactly: the language's text and title, a warning icon, OK and
    // Cancel, with Cancel as default. It is answered OK or Cancel by the row.
    prompter.ExpectMatching("the warning", [&](const Prompter::Prompt &p) {
        return p.text == text && p.title == title && p.icon == QMessageBox::Warning
            && p.buttons == (QMessageBox::Ok | QMessageBox::Cancel) && p.defaultButton == QMessageBox::Cancel;
    }, confirm ? QMessageBox::Ok : QMessageBox::Cancel);
    dialog.show();
    QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
    QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));

    // A cancelled change keeps the start code, so in the cancelled 0x07 row the code stays 0x07
    // although the list showed the entry of 0x03.
    QCOMPARE(program.image.ModelCode, uint8_t(newCode));
    QCOMPARE(program.CurrentFileName, QString("/kept/name.qk"));
    if (confirm) {
        ImageState fresh;
        fresh.ModelCode = uint8_t(newCode);
        LoadDefaultImage(fresh);
        ApplyModelLimits(fresh);
        COMPARE_IMAGE(program.image.RadioImage, fresh.RadioImage);
        // The snapshot must differ from the one taken before, not only the image bytes.
        QVERIFY(program.image.ImageSnapshot != before.ImageSnapshot);
        QCOMPARE(program.image.RxFreqMax, BandLimits(uint8_t(newCode)).rxMax);
        // The refreshes must come in this order, with SelectChannelNode last.
        QCOMPARE(ops.calls, QStringList({"RefreshChannel", "RefreshAll", "RefreshMainCaption",
                                         "SelectChannelNode"}));
    } else {
        COMPARE_IMAGE(program.image.RadioImage, before.RadioImage);
        QCOMPARE(program.image.RxFreqMax, before.RxFreqMax);
        QCOMPARE(ops.calls, QStringList({"SelectChannelNode"}));
    }
}

void TestModelDialog::everyCloseSelectsChannelNode_data()
{
    AddWayOutRows({WayOut::Cancel, WayOut::CloseBox});
}

void TestModelDialog::everyCloseSelectsChannelNode()
{
    QFETCH(WayOut, way);
    Program program;
    StrictPrompter prompter(program);
    Prepare(program, 0x31);
    const ImageState before = program.image;
    FakeOps ops;

    // Through the modal entry point, as the main window opens it; the list is changed first.
    QVERIFY(RunModal<frmModel>([&] { frmModel::Show(program, ops); }, [&](frmModel *dialog) {
        // Entry 0 differs from the entry 19 that 0x31 opens on, so a change is pending; leaving
        // this way must still ask nothing and keep the code and image.
        dialog->Combo1(1)->setCurrentIndex(0);
        LeaveBy(way, dialog, dialog->Command2());
    }));
    QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
    QCOMPARE(program.image.ModelCode, uint8_t(0x31));
    COMPARE_IMAGE(program.image.RadioImage, before.RadioImage);
    QCOMPARE(ops.calls, QStringList({"SelectChannelNode"}));
}

QTEST_MAIN(TestModelDialog)
#include "tst_model_dialog.moc"

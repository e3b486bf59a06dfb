/*
 * Tests the key-lock dialog frmkey against a SettingsFixture image. Each bit of the byte at 0x022A
 * drives one check box, counting up from FirstKeyBox. Each test seeds that byte and builds the
 * dialog over the fixture's program and ops. It then reads the boxes, clicks OK or leaves, and
 * compares the image and the recorded ops calls. OK writes the byte from the boxes, while Cancel,
 * the close box and Enter write nothing.
 */
#include "SettingsFixture.h"
#include "frmkey.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

class TestKeyLock : public QObject {
    Q_OBJECT
private slots:
    void loadTicksTheSetBits_data();
    void loadTicksTheSetBits();
    void eachBoxWritesItsBitOnly_data();
    void eachBoxWritesItsBitOnly();
    void cancelAndCloseWriteNothing();
    void enterDoesNothing();
    void face_data();
    void face();
};

void TestKeyLock::loadTicksTheSetBits_data()
{
    QTest::addColumn<int>("mask");
    // The masks show each bit position both set and clear; 0xAA ticks only the odd-numbered boxes.
    QTest::newRow("all") << 0xFF;
    QTest::newRow("none") << 0x00;
    QTest::newRow("Fun and Up/Down") << 0x41;
    QTest::newRow("alternate") << 0xAA;
}

void TestKeyLock::loadTicksTheSetBits()
{
    QFETCH(int, mask);
    SettingsFixture f;
    PatternFill(f.image);
    f.image.setByte(0x022A, uint8_t(mask));
    const MemoryImage before = f.image;
    frmkey dialog(f.program, f.ops);
    // Bit n maps to box FirstKeyBox + n, so mask 0x41 ticks only boxes FirstKeyBox and FirstKeyBox
    // + 6.
    for (int bit = 0; bit < 8; ++bit)
        QCOMPARE(dialog.Check1(frmkey::FirstKeyBox + bit)->isChecked(), bool(mask & (1 << bit)));
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);  // unchanged boxes write the byte back
    COMPARE_IMAGE(f.image, before);
    // Leaving by OK records exactly one ops call.
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

void TestKeyLock::eachBoxWritesItsBitOnly_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("bit");
    for (int bit = 0; bit < 8; ++bit) {
        QTest::addRow("0xFF, bit %d", bit) << 0xFF << bit;
        QTest::addRow("0x00, bit %d", bit) << 0x00 << bit;
    }
}

void TestKeyLock::eachBoxWritesItsBitOnly()
{
    QFETCH(int, start);
    QFETCH(int, bit);
    SettingsFixture f;
    PatternFill(f.image);
    f.image.setByte(0x022A, uint8_t(start));
    MemoryImage expected = f.image;
    // Clicking one box flips only its bit: start 0xFF with bit 3 expects 0xF7, and every other
    // byte of the pattern-filled image stays the same.
    expected.setByte(0x022A, uint8_t(start ^ (1 << bit)));
    frmkey dialog(f.program, f.ops);
    // Shown so that the mouse click below reaches a visible widget.
    dialog.show();
    QCheckBox *box = dialog.Check1(frmkey::FirstKeyBox + bit);
    // The click lands 4 pixels from the left edge at mid-height, on the box's indicator, so it
    // toggles the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    COMPARE_IMAGE(f.image, expected);
}

void TestKeyLock::cancelAndCloseWriteNothing()
{
    for (const WayOut way : {WayOut::Cancel, WayOut::CloseBox}) {
        SettingsFixture f;
        f.image.setByte(0x022A, 0x0F);
        const MemoryImage before = f.image;
        frmkey dialog(f.program, f.ops);
        dialog.show();
        // Every box is flipped before leaving, so any write would change the stored 0x0F.
        for (int i = frmkey::FirstKeyBox; i <= frmkey::LastKeyBox; ++i)
            dialog.Check1(i)->toggle();
        LEAVE_WRITING_NOTHING(way, &dialog, dialog.CmdCannel(), f.image, before);
        // Even when nothing is written, leaving calls SelectChannelNode once.
        QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
    }
}

void TestKeyLock::enterDoesNothing()
{
    SettingsFixture f;
    frmkey dialog(f.program, f.ops);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCheckBox *box = dialog.Check1(7);
    box->setFocus();
    // Return on a focused box neither toggles it, nor moves the focus, nor presses OK.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(box->hasFocus());
    QVERIFY(!box->isChecked());
    QVERIFY(dialog.isVisible());  // the OK button was not pressed either
    // The dialog is still open, so not even the SelectChannelNode call made on leaving has
    // happened yet.
    QVERIFY(f.ops.calls.isEmpty());
}

void TestKeyLock::face_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<QString>("lastKey");
    QTest::newRow("English") << 0 << "Key Lock" << "Panel Key" << "Hand Key" << "Fun Key"
                             << "Digital Key";
    QTest::newRow("Chinese") << 1 << QString::fromUtf8("按键锁定") << QString::fromUtf8("面板按键")
                             << QString::fromUtf8("手咪按键") << QString::fromUtf8("Fun 键")
                             << QString::fromUtf8("数字 键");
}

void TestKeyLock::face()
{
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, panel);
    QFETCH(QString, hand);
    QFETCH(QString, firstKey);
    QFETCH(QString, lastKey);
    SettingsFixture f;
    f.program.CurrentLanguage = uint8_t(language);
    frmkey dialog(f.program, f.ops);
    // Captions follow CurrentLanguage: 0 gives the English row, 1 the Chinese one.
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.frame3()->title(), panel);
    QCOMPARE(dialog.Frame1()->title(), hand);
    QCOMPARE(dialog.Check1(4)->text(), firstKey);
    QCOMPARE(dialog.Check1(11)->text(), lastKey);
    // In either language, OK's caption is string-table entry 1093.
    QCOMPARE(dialog.CmdOK()->text(), f.program.text(1093));
    // Six panel keys in the left frame, the two microphone keys in the right one.
    QCOMPARE(dialog.frame3()->findChildren<QCheckBox *>().size(), 6);
    QCOMPARE(dialog.Check1(10)->parentWidget(), dialog.Frame1());
    QCOMPARE(dialog.Check1(11)->parentWidget(), dialog.Frame1());
}

QTEST_MAIN(TestKeyLock)
#include "tst_key_lock.moc"

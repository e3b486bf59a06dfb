/*
 * Tests the emergency settings dialog frmEmg against the memory image of a fresh program. Each
 * case writes the bytes 0x03A0 to 0x03A9 and, where needed, marks which DTMF memories, five-tone
 * entries and channels are in use. It then builds the dialog; the checks run after construction,
 * so every byte must be set beforehand. The checks read the nine Combo1 lists, then press OK,
 * cancel or close, and compare the bytes written back. Each case makes its own SettingsFixture, so
 * no image or dialog state carries over.
 */
#include "SettingsFixture.h"
#include "frmEmg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// "E" enabled or "D" disabled for Combo1(0) to Combo1(8).
QString Enabling(const frmEmg &dialog)
{
    // One letter per list in index order. For example, EDDEDDEEE means lists 1, 2, 4 and 5 are
    // disabled.
    QString states;
    for (int i = 0; i <= 8; ++i)
        states += dialog.Combo1(i)->isEnabled() ? 'E' : 'D';
    return states;
}

// DTMF memory k (0-15) in use when its length byte is not 0.
void SetDtmfMemoriesUsed(MemoryImage &image, const QList<int> &used)
{
    // Memory k's record is 16 bytes long, starts at 0x0400 + 16k and has its length at offset
    // 0x0C. Memory 4 gets 7 at 0x044C, and 3 + k keeps every used length non-zero.
    for (int k = 0; k < 16; ++k)
        image.setByte(0x0400 + 16 * k + 0x0C, used.contains(k) ? uint8_t(3 + k) : uint8_t(0));
}

// Five-tone call entry i (0-99) in use when its empty-map bit is clear.
void SetFiveToneEntriesUsed(MemoryImage &image, const QList<int> &used)
{
    // A set bit marks an empty entry, so entries in used have their bit cleared and all others
    // have it set.
    for (int i = 0; i < 100; ++i)
        image.setMapBit(0x0390, i, !used.contains(i));
}

}  // namespace

class TestEmergencySettings : public QObject {
    Q_OBJECT
private slots:
    void defaultImage_data();
    void defaultImage();
    void alarmTypeRule_data();
    void alarmTypeRule();
    void emergencyIdList_data();
    void emergencyIdList();
    void switchingTheEniType_data();
    void switchingTheEniType();
    void valueLists_data();
    void valueLists();
    void okWritesOnlyItsFields();
    void cancelAndCloseWriteNothing();
    void face_data();
    void face();
};

void TestEmergencySettings::defaultImage_data()
{
    QTest::addColumn<bool>("channel0");
    QTest::newRow("channel 0 in use") << true;
    QTest::newRow("channel 0 empty") << false;
}

void TestEmergencySettings::defaultImage()
{
    QFETCH(bool, channel0);
    SettingsFixture f;
    // Channel 12 keeps the channel list non-empty in both rows; only channel 0 decides whether the
    // stored channel can show.
    SetChannelsUsed(f.image, channel0 ? QList<int>{0, 12} : QList<int>{12});
    frmEmg dialog(f.program, f.ops);
    const auto text = [&](int n) { return f.program.text(n); };
    QCOMPARE(dialog.Combo1(0)->currentText(), text(1575));
    QCOMPARE(dialog.Combo1(1)->currentText(), text(1150));
    QCOMPARE(dialog.Combo1(2)->count(), 0);
    QCOMPARE(dialog.Combo1(3)->currentText(), QString("10"));
    QCOMPARE(dialog.Combo1(4)->currentText(), QString("1"));
    QCOMPARE(dialog.Combo1(5)->currentText(), QString("1"));
    QCOMPARE(dialog.Combo1(6)->currentText(), text(1579));
    QCOMPARE(dialog.Combo1(7)->currentText(), channel0 ? QString("0") : QString());
    QCOMPARE(dialog.Combo1(8)->currentText(), text(1505));
    // The same pattern alarmTypeRule expects for alarm type 0.
    QCOMPARE(Enabling(dialog), QString("EDDEDDEEE"));
}

void TestEmergencySettings::alarmTypeRule_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("pick");  // -1: as loaded
    QTest::addColumn<QString>("enabling");
    // Type 0, and any value above 3, disables lists 1, 2, 4 and 5; types 1 to 3 disable only list
    // 3. Picking a type after loading applies the same rule.
    QTest::newRow("Alarm") << 0 << -1 << "EDDEDDEEE";
    QTest::newRow("Transpond+Background") << 1 << -1 << "EEEDEEEEE";
    QTest::newRow("Transpond+Alarm") << 2 << -1 << "EEEDEEEEE";
    QTest::newRow("Both") << 3 << -1 << "EEEDEEEEE";
    QTest::newRow("4 reads as Alarm") << 4 << -1 << "EDDEDDEEE";
    QTest::newRow("Alarm, then Both") << 0 << 3 << "EEEDEEEEE";
    QTest::newRow("Both, then Alarm") << 3 << 0 << "EDDEDDEEE";
}

void TestEmergencySettings::alarmTypeRule()
{
    QFETCH(int, stored);
    QFETCH(int, pick);
    QFETCH(QString, enabling);
    SettingsFixture f;
    SetDtmfMemoriesUsed(f.image, {1, 4});
    SetChannelsUsed(f.image, {3});
    f.image.setByte(0x03A0, uint8_t(stored));
    // Bytes for 0x03A1 to 0x03A9; the first element is skipped because 0x03A0 holds the alarm
    // type. ENI type 1 with stored memory 4, which is in use, shows "M5", since memories are shown
    // counted from 1. Channel 3, stored at 0x03A8, is in use.
    const uint8_t row58[] = {0, 1, 4, 20, 30, 40, 1, 0, 3, 9};
    for (int i = 1; i < 10; ++i)
        f.image.setByte(0x03A0 + i, row58[i]);
    frmEmg dialog(f.program, f.ops);
    QStringList before;
    for (int i = 1; i <= 8; ++i)
        before << dialog.Combo1(i)->currentText();
    if (pick >= 0)
        dialog.Combo1(0)->setCurrentIndex(pick);
    QCOMPARE(Enabling(dialog), enabling);
    QStringList after;
    for (int i = 1; i <= 8; ++i)
        after << dialog.Combo1(i)->currentText();
    QCOMPARE(after, before);  // the rule changes no selection
    // Disabled lists still show their loaded values.
    QCOMPARE(after.mid(0, 2), QStringList({"DTMF", "M5"}));
}

void TestEmergencySettings::emergencyIdList_data()
{
    QTest::addColumn<int>("eniType");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("written");
    using L = QList<int>;
    using S = QStringList;
    // The DTMF list shows each used memory k as M(k+1). A stored memory that is not in use, or out
    // of range like 255, shows nothing and OK writes 0. The five-tone list shows entry numbers,
    // and with none in use it still holds "0" while nothing is selected. Off leaves the list empty
    // and writes 0.
    QTest::newRow("DTMF, 6") << 1 << L{2, 6} << 6 << S{"M3", "M7"} << "M7" << 6;
    QTest::newRow("DTMF, 2") << 1 << L{2, 6} << 2 << S{"M3", "M7"} << "M3" << 2;
    QTest::newRow("DTMF, 0") << 1 << L{2, 6} << 0 << S{"M3", "M7"} << "" << 0;
    QTest::newRow("DTMF, 4") << 1 << L{2, 6} << 4 << S{"M3", "M7"} << "" << 0;
    QTest::newRow("DTMF, 15") << 1 << L{0, 15} << 15 << S{"M1", "M16"} << "M16" << 15;
    QTest::newRow("DTMF, 255") << 1 << L{0, 15} << 255 << S{"M1", "M16"} << "" << 0;
    QTest::newRow("DTMF, none in use") << 1 << L{} << 0 << S{} << "" << 0;
    QTest::newRow("5Tone, 5") << 2 << L{0, 5} << 5 << S{"0", "5"} << "5" << 5;
    QTest::newRow("5Tone, 0") << 2 << L{0, 5} << 0 << S{"0", "5"} << "0" << 0;
    QTest::newRow("5Tone, 7") << 2 << L{0, 5} << 7 << S{"0", "5"} << "" << 0;
    QTest::newRow("5Tone, 99") << 2 << L{99} << 99 << S{"99"} << "99" << 99;
    QTest::newRow("5Tone, none in use") << 2 << L{} << 0 << S{"0"} << "" << 0;
    QTest::newRow("Off") << 0 << L{0, 5} << 5 << S{} << "" << 0;
}

void TestEmergencySettings::emergencyIdList()
{
    QFETCH(int, eniType);
    QFETCH(QList<int>, used);
    QFETCH(int, stored);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(int, written);
    SettingsFixture f;
    // Pattern bytes make any stray read or write show up as a difference from the expected values.
    PatternFill(f.image);
    // The kind not under test gets entries 1 and 3, so a list built from the wrong kind would
    // differ.
    SetDtmfMemoriesUsed(f.image, eniType == 1 ? used : QList<int>{1, 3});
    SetFiveToneEntriesUsed(f.image, eniType == 2 ? used : QList<int>{1, 3});
    // Alarm type 1 keeps list 2 enabled.
    f.image.setByte(0x03A0, 1);
    f.image.setByte(0x03A1, uint8_t(eniType));
    f.image.setByte(0x03A2, uint8_t(stored));
    frmEmg dialog(f.program, f.ops);
    QCOMPARE(Entries(dialog.Combo1(2)), entries);
    QCOMPARE(dialog.Combo1(2)->currentText(), shown);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    QCOMPARE(int(f.image.byte(0x03A2)), written);
}

void TestEmergencySettings::switchingTheEniType_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("written");
    using S = QStringList;
    // Switching rebuilds list 2 for the new type and selects its first entry. The stored 6 is not
    // kept, so DTMF shows M3 and writes memory 2.
    QTest::newRow("to DTMF") << 0 << 1 << S{"M3", "M7"} << "M3" << 2;
    QTest::newRow("to 5Tone") << 1 << 2 << S{"4", "60"} << "4" << 4;
    QTest::newRow("to Off") << 2 << 0 << S{} << "" << 0;
}

void TestEmergencySettings::switchingTheEniType()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, entries);
    QFETCH(QString, shown);
    QFETCH(int, written);
    SettingsFixture f;
    SetDtmfMemoriesUsed(f.image, {2, 6});
    SetFiveToneEntriesUsed(f.image, {4, 60});
    // Alarm type 3 leaves lists 1 and 2 enabled.
    f.image.setByte(0x03A0, 3);
    f.image.setByte(0x03A1, uint8_t(from));
    f.image.setByte(0x03A2, 6);
    frmEmg dialog(f.program, f.ops);
    dialog.Combo1(1)->setCurrentIndex(to);
    QCOMPARE(Entries(dialog.Combo1(2)), entries);
    QCOMPARE(dialog.Combo1(2)->currentText(), shown);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    QCOMPARE(int(f.image.byte(0x03A1)), to);
    QCOMPARE(int(f.image.byte(0x03A2)), written);
}

void TestEmergencySettings::valueLists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("written");
    // A value outside a list falls back to the list's first item, and OK writes that item's value;
    // alarm time 0 shows 1 and writes 1. List 4 is stored at 0x03A5 and list 5 at 0x03A4, the
    // reverse of address order. The channel list holds only channels in use, so 8 and 200 show
    // nothing and write 0.
    QTest::newRow("alarm type 3") << 0 << 0x03A0 << 3 << "Both" << 3;
    QTest::newRow("alarm type 4") << 0 << 0x03A0 << 4 << "Alarm" << 0;
    QTest::newRow("ENI type 2") << 1 << 0x03A1 << 2 << "5Tone" << 2;
    QTest::newRow("ENI type 3") << 1 << 0x03A1 << 3 << "Off" << 0;
    QTest::newRow("alarm time 0") << 3 << 0x03A3 << 0 << "1" << 1;
    QTest::newRow("alarm time 255") << 3 << 0x03A3 << 255 << "255" << 255;
    QTest::newRow("row 5 is 0x03A5") << 4 << 0x03A5 << 77 << "77" << 77;
    QTest::newRow("row 5, 0") << 4 << 0x03A5 << 0 << "1" << 1;
    QTest::newRow("row 6 is 0x03A4") << 5 << 0x03A4 << 200 << "200" << 200;
    QTest::newRow("send select 1") << 6 << 0x03A6 << 1 << "Selected Channel" << 1;
    QTest::newRow("send select 2") << 6 << 0x03A6 << 2 << "Assigned Channel" << 0;
    QTest::newRow("channel 9") << 7 << 0x03A8 << 9 << "9" << 9;
    QTest::newRow("channel 8 empty") << 7 << 0x03A8 << 8 << "" << 0;
    QTest::newRow("channel 200") << 7 << 0x03A8 << 200 << "" << 0;
    QTest::newRow("cycle 0") << 8 << 0x03A9 << 0 << "Keep" << 0;
    QTest::newRow("cycle 255") << 8 << 0x03A9 << 255 << "255" << 255;
}

void TestEmergencySettings::valueLists()
{
    QFETCH(int, list);
    QFETCH(int, address);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, written);
    SettingsFixture f;
    // Channels 0, 9 and 199 are in use; 9 is the only one a channel row stores.
    SetChannelsUsed(f.image, {0, 9, 199});
    f.image.setByte(address, uint8_t(stored));
    frmEmg dialog(f.program, f.ops);
    QCOMPARE(dialog.Combo1(list)->currentText(), shown);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    QCOMPARE(int(f.image.byte(address)), written);
}

void TestEmergencySettings::okWritesOnlyItsFields()
{
    SettingsFixture f;
    PatternFill(f.image);
    SetChannelsUsed(f.image, {0, 50, 150});
    SetFiveToneEntriesUsed(f.image, {8, 42});
    const MemoryImage before = f.image;
    frmEmg dialog(f.program, f.ops);
    // Pairs of list and index. Index 99 of list 3 writes 100 and index 254 of list 5 writes 255,
    // since those lists start at 1. Index 2 of the channel list is channel 150, the third in use,
    // and index 1 of list 2 is five-tone entry 42, the second in use.
    const int picks[][2] = {{0, 2}, {1, 2}, {2, 1}, {3, 99}, {4, 4}, {5, 254}, {6, 1}, {7, 2}, {8, 17}};
    for (const auto &[list, position] : picks)
        dialog.Combo1(list)->setCurrentIndex(position);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);

    MemoryImage expected = before;
    // 0x03A7 is absent because no list writes it, so it must keep its pattern byte.
    const int bytes[][2] = {{0x03A0, 2}, {0x03A1, 2},  {0x03A2, 42},  {0x03A3, 100}, {0x03A4, 255},
                            {0x03A5, 5}, {0x03A6, 1}, {0x03A8, 150}, {0x03A9, 17}};
    for (const auto &[address, value] : bytes)
        expected.setByte(address, uint8_t(value));
    COMPARE_IMAGE(f.image, expected);
    // The single call recorded is SelectChannelNode; cancelAndCloseWriteNothing expects the same,
    // so that call does not depend on the way out.
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

void TestEmergencySettings::cancelAndCloseWriteNothing()
{
    // Each way out gets its own fixture and dialog, so the second run starts from untouched bytes.
    for (const WayOut way : {WayOut::Cancel, WayOut::CloseBox}) {
        SettingsFixture f;
        PatternFill(f.image);
        const MemoryImage before = f.image;
        frmEmg dialog(f.program, f.ops);
        dialog.show();
        // These selections would change 0x03A0, 0x03A1 and 0x03A9 if anything were written.
        dialog.Combo1(0)->setCurrentIndex(3);
        dialog.Combo1(1)->setCurrentIndex(1);
        dialog.Combo1(8)->setCurrentIndex(100);
        // Leaves the dialog the given way, through the Cancel button or the close box, and
        // requires the image to still equal before.
        LEAVE_WRITING_NOTHING(way, &dialog, dialog.CmdCannel(), f.image, before);
        QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
    }
}

void TestEmergencySettings::face_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("Chinese") << 1;
}

void TestEmergencySettings::face()
{
    QFETCH(int, language);
    SettingsFixture f;
    // 0 is English and 1 is Chinese. Each expected label is read through program.text, so the same
    // checks serve both languages.
    f.program.CurrentLanguage = uint8_t(language);
    frmEmg dialog(f.program, f.ops);
    const auto text = [&](int n) { return f.program.text(n); };
    QCOMPARE(dialog.windowTitle(), text(1530));
    // Row 5 (0x03A5) under text 1570, row 6 (0x03A4) under 1571, whatever they say.
    QCOMPARE(dialog.Label1(5)->text(), text(1570));
    QCOMPARE(dialog.Label1(6)->text(), text(1571));
    // The ENI type names are not translated.
    QCOMPARE(dialog.Combo1(1)->itemText(2), QString("5Tone"));
    QCOMPARE(dialog.Combo1(0)->itemText(1), text(1576));
    // 255 alarm times, 1 to 255; the cycle list has one more item, for Keep.
    QCOMPARE(dialog.Combo1(3)->count(), 255);
    QCOMPARE(dialog.Combo1(8)->count(), 256);
    QCOMPARE(dialog.CmdOK()->text(), text(1093));
}

QTEST_MAIN(TestEmergencySettings)
#include "tst_emergency_settings.moc"

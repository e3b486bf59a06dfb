/*
 * Tests the scan-settings dialog frmSC. It checks how the dialog loads the scan bytes from 0x03B0
 * to 0x03BD of a SettingsFixture image into Combo1(0) to Combo1(8) and Check1, which controls it
 * enables, and what OK writes back. Each test seeds bytes, builds the dialog over program and ops,
 * may change controls, and then clicks OK or leaves. Stored values out of range fall back to a
 * default entry, or to no entry for the priority channel lists. The revert list Combo1(4) is
 * rebuilt from the priority mode in Combo1(1), and the priority channel lists Combo1(2) and
 * Combo1(3) hold only channels in use.
 */
#include "SettingsFixture.h"
#include "frmSC.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// "E" enabled or "D" disabled for Combo1(1) to Combo1(8) and then Check1.
QString Enabling(const frmSC &dialog)
{
    // Nine letters, one per control in the order Combo1(1) to Combo1(8) and then Check1; for
    // example "EDDEEEEEE" means only Combo1(2) and Combo1(3) are disabled.
    QString states;
    for (int i = 1; i <= 8; ++i)
        states += dialog.Combo1(i)->isEnabled() ? 'E' : 'D';
    return states + (dialog.Check1()->isEnabled() ? 'E' : 'D');
}

// Opens the list and clicks the entry, as the user picks one.
void PickFromPopup(QComboBox *list, int position)
{
    // Drives the real popup rather than setCurrentIndex, so the choice arrives as a user's pick.
    list->showPopup();
    QAbstractItemView *view = list->view();
    // QTRY_VERIFY keeps the event loop running until the popup has appeared, and below until it
    // has closed.
    QTRY_VERIFY(view->isVisible());
    // The entry's rectangle is in viewport coordinates, so the click goes to the viewport at its
    // center.
    const QRect entry = view->visualRect(view->model()->index(position, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
    QTRY_VERIFY(!view->isVisible());
}

}  // namespace

class TestScanSettings : public QObject {
    Q_OBJECT
private slots:
    void defaultImage_data();
    void defaultImage();
    void valueLists_data();
    void valueLists();
    void revertList_data();
    void revertList();
    void revertSurvivesModeChange_data();
    void revertSurvivesModeChange();
    void enablingRules_data();
    void enablingRules();
    void priorityChannels_data();
    void priorityChannels();
    void okWritesOnlyItsFields();
    void cancelAndCloseWriteNothing();
    void enterKey();
};

void TestScanSettings::defaultImage_data()
{
    QTest::addColumn<bool>("channel0");
    QTest::newRow("channel 0 in use") << true;
    QTest::newRow("channel 0 empty") << false;
}

void TestScanSettings::defaultImage()
{
    QFETCH(bool, channel0);
    SettingsFixture f;
    // Channel 9 is in use in both rows, and channel 0 only in the first, which decides whether the
    // priority lists can show "0".
    SetChannelsUsed(f.image, channel0 ? QList<int>{0, 9} : QList<int>{9});
    frmSC dialog(f.program, f.ops);
    const auto text = [&](int n) { return f.program.text(n); };
    QCOMPARE(dialog.windowTitle(), text(1529));
    QCOMPARE(dialog.Label1(3)->text(), text(1734) + "1");
    QCOMPARE(dialog.Combo1(0)->currentText(), text(1149));
    QCOMPARE(dialog.Combo1(1)->currentText(), text(1150));
    // With the default priority mode, the revert list is the four-entry list that
    // RevertChannelList gives for mode 0.
    QCOMPARE(Entries(dialog.Combo1(4)), dialog.RevertChannelList(0));
    QCOMPARE(dialog.Combo1(4)->count(), 4);
    QCOMPARE(dialog.Combo1(4)->currentText(), text(1210));
    QCOMPARE(dialog.Combo1(5)->currentText(), QString("1.5"));
    QCOMPARE(dialog.Combo1(6)->currentText(), QString("2.5"));
    QCOMPARE(dialog.Combo1(7)->currentText(), QString("3.0"));
    QCOMPARE(dialog.Combo1(8)->currentText(), QString("3.0"));
    QVERIFY(dialog.Check1()->isChecked());
    // The default image has the scan key on and mode off, so only the two priority channel lists
    // are disabled.
    QCOMPARE(Enabling(dialog), QString("EDDEEEEEE"));
    for (int list : {2, 3}) {
        // The priority channel bytes load as channel 0; when channel 0 is not in use, nothing is
        // selected and currentIndex is -1.
        QCOMPARE(dialog.Combo1(list)->currentIndex(), channel0 ? 0 : -1);
        QCOMPARE(dialog.Combo1(list)->currentText(), channel0 ? QString("0") : QString());
    }
    // Entry 3 of the mode list joins both priority channel captions with "+".
    QCOMPARE(dialog.Combo1(1)->itemText(3), text(1734) + "1+" + text(1734) + "2");
    // The look-back list runs from 0.5 to 5.0 in tenths, 46 entries; the dropout list runs from
    // 0.1 to 5.0, 50 entries.
    QCOMPARE(dialog.Combo1(5)->count(), 46);
    QCOMPARE(dialog.Combo1(7)->count(), 50);
}

void TestScanSettings::valueLists_data()
{
    QTest::addColumn<int>("list");  // -1: Check1
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("written");
    // Stored bytes count tenths, so 50 shows "5.0". Look-back values outside 5 to 50 show the
    // first entry, "0.5", and OK then writes 5.
    QTest::newRow("look-back A 50") << 5 << 0x03B3 << 50 << "5.0" << 50;
    QTest::newRow("look-back A 46") << 5 << 0x03B3 << 46 << "4.6" << 46;
    QTest::newRow("look-back A 4") << 5 << 0x03B3 << 4 << "0.5" << 5;
    QTest::newRow("look-back A 0") << 5 << 0x03B3 << 0 << "0.5" << 5;
    QTest::newRow("look-back A 51") << 5 << 0x03B3 << 51 << "0.5" << 5;
    QTest::newRow("look-back B 3") << 6 << 0x03B4 << 3 << "0.5" << 5;
    QTest::newRow("look-back B 5") << 6 << 0x03B4 << 5 << "0.5" << 5;
    // Dropout 0 is below its list and falls back to "0.1", written as 1.
    QTest::newRow("dropout 50") << 7 << 0x03B5 << 50 << "5.0" << 50;
    QTest::newRow("dropout 0") << 7 << 0x03B5 << 0 << "0.1" << 1;
    // Dwell 255 is past its list and falls back to its first entry too.
    QTest::newRow("dwell 1") << 8 << 0x03B6 << 1 << "0.1" << 1;
    QTest::newRow("dwell 255") << 8 << 0x03B6 << 255 << "0.1" << 1;
    // The scan key and Check1 treat 1 as on; any other value, here 2, loads as off and saves as 0.
    QTest::newRow("scan key 1") << 0 << 0x03B0 << 1 << "On" << 1;
    QTest::newRow("scan key 2") << 0 << 0x03B0 << 2 << "Off" << 0;
    // Priority mode 3 is both channels; 7 lies outside the four modes, so it loads as Off and
    // saves as 0.
    QTest::newRow("priority mode 3") << 1 << 0x03B1 << 3 << "priority channel1+priority channel2" << 3;
    QTest::newRow("priority mode 7") << 1 << 0x03B1 << 7 << "Off" << 0;
    QTest::newRow("scanning tone 1") << -1 << 0x03B8 << 1 << "ticked" << 1;
    QTest::newRow("scanning tone 2") << -1 << 0x03B8 << 2 << "clear" << 0;
}

void TestScanSettings::valueLists()
{
    QFETCH(int, list);
    QFETCH(int, address);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, written);
    SettingsFixture f;
    f.image.setByte(address, uint8_t(stored));
    frmSC dialog(f.program, f.ops);
    // A list of -1 selects the check box, whose state is compared as "ticked" or "clear".
    if (list < 0)
        QCOMPARE(dialog.Check1()->isChecked() ? QString("ticked") : QString("clear"), shown);
    else
        QCOMPARE(dialog.Combo1(list)->currentText(), shown);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    QCOMPARE(int(f.image.byte(address)), written);
}

void TestScanSettings::revertList_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("texts");  // string-table numbers; 1 and 2 are text 1734 + digit
    QTest::addColumn<int>("shown");
    // Mode off gives four fixed entries. Modes 1 and 2 insert their priority channel caption at
    // position 2 and append text 1565 or 1566. Mode 3 inserts both captions and appends both
    // texts.
    const QList<int> off{1210, 1214, 1084, 1086};
    const QList<int> one{1210, 1214, 1, 1084, 1086, 1565};
    const QList<int> two{1210, 1214, 2, 1084, 1086, 1566};
    const QList<int> both{1210, 1214, 1, 2, 1084, 1086, 1565, 1566};
    // A stored index inside the list is shown as it is. One at or past the list's end falls back
    // to 0, such as 5 with off's four entries or 8 with both's eight.
    QTest::newRow("off, 3") << 0 << 3 << off << 3;
    QTest::newRow("off, 5") << 0 << 5 << off << 0;
    QTest::newRow("off, 6") << 0 << 6 << off << 0;
    QTest::newRow("mode 1, 5") << 1 << 5 << one << 5;
    QTest::newRow("mode 2, 2") << 2 << 2 << two << 2;
    QTest::newRow("both, 7") << 3 << 7 << both << 7;
    QTest::newRow("both, 8") << 3 << 8 << both << 0;
    // Mode 7 builds the off list, and index 2 still lies inside it.
    QTest::newRow("mode 7 reads as off, 2") << 7 << 2 << off << 2;
}

void TestScanSettings::revertList()
{
    QFETCH(int, mode);
    QFETCH(int, stored);
    QFETCH(QList<int>, texts);
    QFETCH(int, shown);
    SettingsFixture f;
    f.image.setByte(0x03B1, uint8_t(mode));
    f.image.setByte(0x03B2, uint8_t(stored));
    frmSC dialog(f.program, f.ops);
    QStringList expected;
    for (int n : texts)
        expected << (n < 10 ? f.program.text(1734) + QString::number(n) : f.program.text(n));
    QCOMPARE(Entries(dialog.Combo1(4)), expected);
    QCOMPARE(dialog.Combo1(4)->currentIndex(), shown);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    // OK writes the shown index, so an out-of-range stored index comes back as 0.
    QCOMPARE(int(f.image.byte(0x03B2)), shown);
}

void TestScanSettings::revertSurvivesModeChange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("revert");
    QTest::addColumn<int>("newMode");
    QTest::addColumn<int>("shown");
    // After a mode change, the revert list keeps the same entry by its text at its new position.
    // Off with index 3, text 1084, becomes index 4 in mode 1's list.
    QTest::newRow("Last Used, off to 1") << 0 << 3 << 1 << 4;
    // Index 5 in mode 1's list is text 1565, which mode 2's list lacks, so the selection falls
    // back to 0.
    QTest::newRow("P1 talk back, 1 to 2") << 1 << 5 << 2 << 0;
    QTest::newRow("P1, both to 1") << 3 << 2 << 1 << 2;
    QTest::newRow("P1, both to 2") << 3 << 2 << 2 << 0;
    // Index 7 in both's list is text 1566, which sits at 5 in mode 2's list.
    QTest::newRow("P2 talk back, both to 2") << 3 << 7 << 2 << 5;
    QTest::newRow("Selected + Talk Back, 2 to off") << 2 << 1 << 0 << 1;
    QTest::newRow("Last Called, both to off") << 3 << 4 << 0 << 2;
}

void TestScanSettings::revertSurvivesModeChange()
{
    QFETCH(int, mode);
    QFETCH(int, revert);
    QFETCH(int, newMode);
    QFETCH(int, shown);
    SettingsFixture f;
    f.image.setByte(0x03B1, uint8_t(mode));
    f.image.setByte(0x03B2, uint8_t(revert));
    frmSC dialog(f.program, f.ops);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QString before = dialog.Combo1(4)->currentText();
    // The mode is picked through the popup so the dialog reacts as to a user's choice.
    PickFromPopup(dialog.Combo1(1), newMode);
    QCOMPARE(Entries(dialog.Combo1(4)), dialog.RevertChannelList(newMode));
    QCOMPARE(dialog.Combo1(4)->currentIndex(), shown);
    // Index 0 may be a fallback, so the text is compared only when an entry was kept.
    if (shown)
        QCOMPARE(dialog.Combo1(4)->currentText(), before);
}

void TestScanSettings::enablingRules_data()
{
    QTest::addColumn<int>("scanKey");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pickScanKey");  // -1: as loaded
    QTest::addColumn<int>("pickMode");     // -1: as loaded
    QTest::addColumn<QString>("enabling");
    // With the scan key on, every control but the priority lists is enabled; Combo1(2) follows
    // modes 1 and 3, and Combo1(3) follows modes 2 and 3.
    QTest::newRow("on, off") << 1 << 0 << -1 << -1 << "EDDEEEEEE";
    QTest::newRow("on, 1") << 1 << 1 << -1 << -1 << "EEDEEEEEE";
    QTest::newRow("on, 2") << 1 << 2 << -1 << -1 << "EDEEEEEEE";
    QTest::newRow("on, both") << 1 << 3 << -1 << -1 << "EEEEEEEEE";
    // Loaded with the scan key off, only the priority lists that the mode calls for are enabled,
    // and the mode list itself is disabled.
    QTest::newRow("off, 1") << 0 << 1 << -1 << -1 << "DEDDDDDDD";
    QTest::newRow("off, both") << 0 << 3 << -1 << -1 << "DEEDDDDDD";
    // Switching the scan key on after loading enables all nine, even Combo1(3) in mode 1, until a
    // mode is picked again.
    QTest::newRow("off, 1, then on") << 0 << 1 << 1 << -1 << "EEEEEEEEE";
    QTest::newRow("off, 1, then on, then mode 1") << 0 << 1 << 1 << 1 << "EEDEEEEEE";
    // Switching the scan key off after loading disables all nine, the priority lists included.
    QTest::newRow("on, both, then off") << 1 << 3 << 0 << -1 << "DDDDDDDDD";
    QTest::newRow("on, off, then both") << 1 << 0 << -1 << 3 << "EEEEEEEEE";
}

void TestScanSettings::enablingRules()
{
    QFETCH(int, scanKey);
    QFETCH(int, mode);
    QFETCH(int, pickScanKey);
    QFETCH(int, pickMode);
    QFETCH(QString, enabling);
    SettingsFixture f;
    f.image.setByte(0x03B0, uint8_t(scanKey));
    f.image.setByte(0x03B1, uint8_t(mode));
    frmSC dialog(f.program, f.ops);
    if (pickScanKey >= 0)
        dialog.Combo1(0)->setCurrentIndex(pickScanKey);
    if (pickMode >= 0) {
        // Steps through another index first, so the last setCurrentIndex is a real change even
        // when it repeats the loaded mode; setting the same index again would not signal a change.
        dialog.Combo1(1)->setCurrentIndex(pickMode == mode ? 0 : pickMode);
        dialog.Combo1(1)->setCurrentIndex(pickMode);
    }
    QCOMPARE(Enabling(dialog), enabling);
}

void TestScanSettings::priorityChannels_data()
{
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("stored1");
    QTest::addColumn<int>("stored2");
    QTest::addColumn<QString>("shown1");
    QTest::addColumn<QString>("shown2");
    QTest::addColumn<int>("written1");
    QTest::addColumn<int>("written2");
    using L = QList<int>;
    QTest::newRow("both found") << L{0, 5, 199} << 5 << 199 << "5" << "199" << 5 << 199;
    // A stored channel that is not in use, or beyond the channels, shows nothing, and OK writes 0;
    // with nothing in use the lists are empty.
    QTest::newRow("empty channels") << L{5} << 0 << 7 << "" << "" << 0 << 0;
    QTest::newRow("beyond the channels") << L{5} << 200 << 255 << "" << "" << 0 << 0;
    QTest::newRow("nothing in use") << L{} << 0 << 1 << "" << "" << 0 << 0;
}

void TestScanSettings::priorityChannels()
{
    QFETCH(QList<int>, used);
    QFETCH(int, stored1);
    QFETCH(int, stored2);
    QFETCH(QString, shown1);
    QFETCH(QString, shown2);
    QFETCH(int, written1);
    QFETCH(int, written2);
    SettingsFixture f;
    SetChannelsUsed(f.image, used);
    f.image.setByte(0x03BB, uint8_t(stored1));
    f.image.setByte(0x03BD, uint8_t(stored2));
    frmSC dialog(f.program, f.ops);
    QStringList expected;
    // Expected entries are the used channel numbers in the order given, ascending in every row.
    for (int k : used)
        expected << QString::number(k);
    QCOMPARE(Entries(dialog.Combo1(2)), expected);
    QCOMPARE(Entries(dialog.Combo1(3)), expected);
    QCOMPARE(dialog.Combo1(2)->currentText(), shown1);
    QCOMPARE(dialog.Combo1(3)->currentText(), shown2);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);
    QCOMPARE(int(f.image.byte(0x03BB)), written1);
    QCOMPARE(int(f.image.byte(0x03BD)), written2);
}

void TestScanSettings::okWritesOnlyItsFields()
{
    SettingsFixture f;
    PatternFill(f.image);
    SetChannelsUsed(f.image, {3, 40, 120});
    // The lists are sorted, so 77 lands between 40 and 120.
    f.image.setByte(0x2000 + 32 * 77 + 2, 0x10);  // in use by a later frequency byte alone
    const MemoryImage before = f.image;
    frmSC dialog(f.program, f.ops);
    QCOMPARE(Entries(dialog.Combo1(2)), QStringList({"3", "40", "77", "120"}));

    // Pairs of list and index. Index 45 of Combo1(5) writes 50, index 0 of Combo1(6) writes 5,
    // index 9 of Combo1(8) writes 10, and index 2 of Combo1(2) writes channel 77.
    const int picks[][2] = {{0, 1}, {1, 3}, {2, 2}, {3, 3}, {4, 6}, {5, 45}, {6, 0}, {7, 49}, {8, 9}};
    for (const auto &[list, position] : picks)
        dialog.Combo1(list)->setCurrentIndex(position);
    dialog.Check1()->setChecked(true);
    QTest::mouseClick(dialog.CmdOK(), Qt::LeftButton);

    MemoryImage expected = before;
    // Only these ten bytes may differ from the pattern-filled image.
    const int bytes[][2] = {{0x03B0, 1},  {0x03B1, 3},  {0x03B2, 6},  {0x03B3, 50}, {0x03B4, 5},
                            {0x03B5, 50}, {0x03B6, 10}, {0x03B8, 1},  {0x03BB, 77}, {0x03BD, 120}};
    for (const auto &[address, value] : bytes)
        expected.setByte(address, uint8_t(value));
    COMPARE_IMAGE(f.image, expected);
    QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
}

void TestScanSettings::cancelAndCloseWriteNothing()
{
    for (const WayOut way : {WayOut::Cancel, WayOut::CloseBox}) {
        SettingsFixture f;
        PatternFill(f.image);
        const MemoryImage before = f.image;
        frmSC dialog(f.program, f.ops);
        dialog.show();
        // Four controls and the check box are changed, and none of these changes may reach the
        // image.
        dialog.Combo1(0)->setCurrentIndex(1);
        dialog.Combo1(1)->setCurrentIndex(2);
        dialog.Combo1(7)->setCurrentIndex(20);
        dialog.Check1()->toggle();
        LEAVE_WRITING_NOTHING(way, &dialog, dialog.CmdCannel(), f.image, before);
        QCOMPARE(f.ops.calls, QStringList{"SelectChannelNode"});
    }
}

void TestScanSettings::enterKey()
{
    SettingsFixture f;
    frmSC dialog(f.program, f.ops);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.Combo1(7)->setFocus();
    // Return in a list moves the focus on to the next control; keypad Enter does the same.
    QTest::keyClick(dialog.Combo1(7), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.Combo1(8));
    QTest::keyClick(dialog.Combo1(8), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), dialog.Check1());
    const bool ticked = dialog.Check1()->isChecked();
    // On the check box, Return neither toggles it, nor moves the focus, nor presses OK.
    QTest::keyClick(dialog.Check1(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.Check1());
    QCOMPARE(dialog.Check1()->isChecked(), ticked);
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestScanSettings)
#include "tst_scan_settings.moc"

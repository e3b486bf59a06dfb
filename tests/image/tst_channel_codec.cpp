// The channel record codec: frequencies, offsets, tones, names and the slot maps.
#include "ChannelCodec.h"
#include "FrequencyText.h"
#include "ImageState.h"
#include "ToneList.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// Every frequency below is written and read with the C locale, so a period separates the decimals;
// only the German checks in offsetBeyondRangeSaturates use a comma.
const QLocale C = QLocale::c();

// The text passed in is what an unset tone reads as: tones() expects "None" from the side it never
// wrote.
QStringList Tones()
{
    return BuildToneList(QStringLiteral("None"), C);
}

// Outside the record of `slot`, `after` must equal `before` byte for byte.
bool OnlyRecordChanged(const MemoryImage &before, const MemoryImage &after, int slot)
{
    // Records are 32 bytes apart from 0x2000 for numbered slots (slot 2 at 0x2020, slot 200 at
    // 0x2000 + 199 × 32 = 0x38E0), and the comparison spares exactly that 32-byte span.
    const int base = ChannelRecordAddress(slot);
    // The whole image is scanned, so a stray write anywhere, even far from the record, makes this
    // false.
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        if ((a < base || a >= base + 32) && before.byte(a) != after.byte(a))
            return false;
    }
    return true;
}
}  // namespace

// QTEST_APPLESS_MAIN runs these tests without an application object, so they work on MemoryImage
// values alone and touch no widget or clipboard.
class TstChannelCodec : public QObject {
    Q_OBJECT
private slots:
    void slotAddresses();
    void receiveFrequency_data();
    void receiveFrequency();
    void everyRasterPointRoundTrips();
    void transmitOffset_data();
    void transmitOffset();
    void saveRefreshSaveIsStable();
    void offsetBeyondRangeSaturates();
    void blankTransmitIsSimplex();
    void tones_data();
    void tones();
    void toneEdgeCases();
    void names();
    void slotMaps();
    void fieldLists();
    void newChannelRecord();
    void recordBits_data();
    void recordBits();
    void listFields_data();
    void listFields();
    void signallingTypes();
};

// The numbered slots run 1 to 203 at most, since 204 and 0 give -1; PA, PB and the VFO live in the
// low area, below the numbered records.
void TstChannelCodec::slotAddresses()
{
    QCOMPARE(ChannelRecordAddress(1), 0x2000);
    QCOMPARE(ChannelRecordAddress(200), 0x38E0);
    QCOMPARE(ChannelRecordAddress(ChannelSlot::PA), 0x0280);
    QCOMPARE(ChannelRecordAddress(ChannelSlot::PB), 0x0260);
    QCOMPARE(ChannelRecordAddress(ChannelSlot::VFO), 0x02C0);
    QCOMPARE(ChannelRecordAddress(0), -1);
    QCOMPARE(ChannelRecordAddress(204), -1);
}

// The four bytes are BCD of the frequency in 100 Hz units, so 446.00625 MHz is stored as 4460062.
// The dropped 10 Hz digit comes back as 5 on reading, and 145.0125 is stored as 1450125 and reads
// back padded to five decimals.
void TstChannelCodec::receiveFrequency_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    QTest::newRow("6.25 kHz, 10 Hz digit") << "446.00625" << hex("04460062") << "446.00625";
    QTest::newRow("6.25 kHz") << "145.0125" << hex("01450125") << "145.01250";
    QTest::newRow("5 kHz") << "435.325" << hex("04353250") << "435.32500";
    QTest::newRow("clamped VHF maximum") << "173.9975" << hex("01739975") << "173.99750";
    QTest::newRow("clamped 145.9975") << "145.9975" << hex("01459975") << "145.99750";
    QTest::newRow("below 100 MHz") << "36.0125" << hex("00360125") << "36.01250";
    QTest::newRow("below 100 MHz, 10 Hz digit") << "26.00625" << hex("00260062") << "26.00625";
}

void TstChannelCodec::receiveFrequency()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    MemoryImage m;
    // Filling slot 2's record with 0xA5 first makes any byte the write should leave alone visible,
    // both inside the record and, through OnlyRecordChanged, outside it.
    m.fill(0x2020, 32, 0xA5);
    const MemoryImage before = m;
    // The receive side takes no reference frequency, so the fifth argument is empty; only the
    // transmit side is written relative to the receive text.
    SetChannelFreq(m, ChannelSide::Rx, 2, text, {}, C);
    QCOMPARE(m.slice(0x2020, 4), bytes);
    QCOMPARE(m.byte(0x2024), uint8_t(0xA5));  // the rest of the record is left alone
    QVERIFY(OnlyRecordChanged(before, m, 2));
    // Writing any nonzero frequency is what marks a slot used, since a slot counts as in use
    // unless its four frequency bytes are all zero.
    QVERIFY(IsSlotInUse(m, 2));
    QCOMPARE(GetChannelFreq(m, ChannelSide::Rx, 2, {}, C), readBack);
}

// The bounds are in 10 Hz units: 40000000 to 49000000 is 400 to 490 MHz and 2600000 to 4600000 is
// 26 to 46 MHz. The steps 500 and 625 are the 5 kHz and 6.25 kHz rasters.
void TstChannelCodec::everyRasterPointRoundTrips()
{
    // Every point of both rasters over a UHF band and the low band.
    for (const auto &[from, to] : {std::pair{40000000LL, 49000000LL}, std::pair{2600000LL, 4600000LL}}) {
        for (qint64 step : {500LL, 625LL}) {
            // The start is rounded up to the first multiple of the step; with 2600000 / 625 = 4160
            // exactly, the low band starts on its own bound.
            for (qint64 u = (from + step - 1) / step * step; u <= to; u += step) {
                MemoryImage m;
                // The text must match GetChannelFreq's output character for character, because the
                // check compares strings, not numbers.
                const QString text = FormatTenHz(u, C);
                SetChannelFreq(m, ChannelSide::Rx, 1, text, {}, C);
                // QFAIL names the failing frequency, which a bare comparison inside a loop of many
                // thousand points would not.
                if (GetChannelFreq(m, ChannelSide::Rx, 1, {}, C) != text)
                    QFAIL(qPrintable(text));
            }
        }
    }
}

// The offset is three BCD bytes in 100 Hz units. 446.00625 to 446.01250 is 0.00625 MHz, stored as
// 62. Direction 2 is below, 3 is above and 0 is equal. The largest row, 449.99375 − 350, gives
// 99.9937 MHz, just under the 999999 ceiling.
void TstChannelCodec::transmitOffset_data()
{
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QByteArray>("offset");
    QTest::addColumn<int>("direction");
    const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    QTest::newRow("5 MHz below") << "446.00625" << "441.00625" << hex("050000") << 2;
    QTest::newRow("10 Hz digit dropped, above") << "446.00625" << "446.01250" << hex("000062") << 3;
    QTest::newRow("equal") << "446.00625" << "446.00625" << hex("000000") << 0;
    QTest::newRow("10 Hz digit dropped, below") << "446.01250" << "441.00625" << hex("050062") << 2;
    QTest::newRow("below, to a 6.25 point") << "145.00000" << "144.99375" << hex("000062") << 2;
    QTest::newRow("above, 6.25 both") << "435.00625" << "440.01250" << hex("050062") << 3;
    QTest::newRow("large offset") << "350.00000" << "449.99375" << hex("999937") << 3;
}

void TstChannelCodec::transmitOffset()
{
    QFETCH(QString, rx);
    QFETCH(QString, tx);
    QFETCH(QByteArray, offset);
    QFETCH(int, direction);
    MemoryImage m;
    // Setting 0xFC in the flag byte at record offset 0x0A means bits 2 to 7 start as 1; the check
    // that they read 0x3F afterwards proves only the two direction bits were written.
    m.setByte(0x2000 + 0x0A, 0xFC);  // the other bits of the flag byte survive
    SetChannelFreq(m, ChannelSide::Rx, 1, rx, {}, C);
    QCOMPARE(SetChannelFreq(m, ChannelSide::Tx, 1, tx, rx, C), FreqWrite::Stored);
    QCOMPARE(m.slice(0x2005, 3), offset);
    QCOMPARE(m.bits(0x200A, 0, 2), direction);
    QCOMPARE(m.bits(0x200A, 2, 6), 0x3F);
    // A transmit frequency is read back relative to the receive text, so the same rx string must
    // be passed to rebuild it.
    QCOMPARE(GetChannelFreq(m, ChannelSide::Tx, 1, rx, C), tx);
}

// A grid refreshed from the image and saved again gives the same bytes: the transmit frequency
// read back is the one written, in both directions.
void TstChannelCodec::saveRefreshSaveIsStable()
{
    // The fixed seed makes every run try the same 20000 pairs, so a failure can be repeated.
    QRandomGenerator rng(614);
    const auto rasterPoint = [&](qint64 lo, qint64 hi) {
        const qint64 step = rng.bounded(2) ? 500 : 625;
        // The value is rounded down to the chosen raster. 40000000 is a multiple of both 500 and
        // 625, so nothing falls below the range; the top is kept under 489.995 MHz.
        return (lo + qint64(rng.bounded(quint64(hi - lo)))) / step * step;
    };
    for (int i = 0; i < 20000; ++i) {
        const QString rx = FormatTenHz(rasterPoint(40000000, 48999500), C);
        const QString tx = FormatTenHz(rasterPoint(40000000, 48999500), C);
        MemoryImage m;
        SetChannelFreq(m, ChannelSide::Rx, 7, rx, {}, C);
        SetChannelFreq(m, ChannelSide::Tx, 7, tx, rx, C);
        // This copy holds the first save; the rewrite from the read-back texts must reproduce it
        // across the whole image, not only the record.
        const MemoryImage saved = m;
        const QString rxRead = GetChannelFreq(m, ChannelSide::Rx, 7, {}, C);
        // The transmit side is read with the receive text as read back, as a grid refreshed from
        // the image would do.
        const QString txRead = GetChannelFreq(m, ChannelSide::Tx, 7, rxRead, C);
        if (rxRead != rx || txRead != tx)
            QFAIL(qPrintable(rx + " / " + tx + " read " + rxRead + " / " + txRead));
        SetChannelFreq(m, ChannelSide::Rx, 7, rxRead, {}, C);
        SetChannelFreq(m, ChannelSide::Tx, 7, txRead, rxRead, C);
        if (m != saved)
            QFAIL(qPrintable("bytes drift for " + rx + " / " + tx));
    }
}

// 489.995 − 350 = 139.995 MHz is beyond what three BCD bytes hold. The write reports
// OffsetOutOfRange, yet still stores the ceiling 999999 with direction 3 (above), so callers must
// check the result.
void TstChannelCodec::offsetBeyondRangeSaturates()
{
    // Model 0x34 receives from 350 MHz and transmits up to 489.995 MHz.
    MemoryImage m;
    SetChannelFreq(m, ChannelSide::Rx, 3, "350.00000", {}, C);
    const MemoryImage before = m;
    QCOMPARE(SetChannelFreq(m, ChannelSide::Tx, 3, "489.99500", "350.00000", C),
             FreqWrite::OffsetOutOfRange);
    QCOMPARE(m.slice(0x2045, 3), QByteArray::fromHex("999999"));
    QCOMPARE(m.bits(0x204A, 0, 2), 3);
    QVERIFY(OnlyRecordChanged(before, m, 3));
    // 449.9999 − 350 = 99.9999 MHz fills the three bytes exactly and is stored normally.
    QCOMPARE(SetChannelFreq(m, ChannelSide::Tx, 3, "449.99990", "350.00000", C), FreqWrite::Stored);

    // The editors ask first whether a pair can be stored: below 100 MHz apart, either way.
    QVERIFY(IsSplitStorable("350.00000", "449.99990", C));
    // A split of exactly 100 MHz is refused, so the bound is strict; the next line checks the
    // reverse direction as well.
    QVERIFY(!IsSplitStorable("350.00000", "450.00000", C));
    QVERIFY(!IsSplitStorable("350.00000", "489.99500", C));
    QVERIFY(!IsSplitStorable("489.99500", "350.00000", C));
    QVERIFY(IsSplitStorable("489.99500", "", C));  // blank transmit is simplex
    const QLocale de(QLocale::German, QLocale::Germany);
    // With the German locale the comma is the decimal mark. 489.995 − 350 is too far, while
    // 489.995 − 400 = 89.995 MHz fits.
    QVERIFY(!IsSplitStorable("350,00000", "489,99500", de));
    QVERIFY(IsSplitStorable("400,00000", "489,99500", de));
}

void TstChannelCodec::blankTransmitIsSimplex()
{
    MemoryImage m;
    SetChannelFreq(m, ChannelSide::Rx, 1, "446.00625", {}, C);
    SetChannelFreq(m, ChannelSide::Tx, 1, "441.00625", "446.00625", C);
    // Writing a blank transmit text after a split must clear both the offset bytes and the
    // direction, not just mark the channel simplex.
    SetChannelFreq(m, ChannelSide::Tx, 1, "", "446.00625", C);
    QCOMPARE(m.slice(0x2005, 3), QByteArray(3, '\0'));
    QCOMPARE(m.bits(0x200A, 0, 2), 0);
    // Direction value 1 reads as simplex.
    m.setBits(0x200A, 0, 2, 1);
    m.setByte(0x2005, 0x05);
    QCOMPARE(GetChannelFreq(m, ChannelSide::Tx, 1, "446.00625", C), QStringLiteral("446.00625"));
}

// In byte 0x0B the transmit tone type takes bits 0–1 and the receive type bits 2–3. CTCSS is 1 and
// DCS is 2, hence 0x01/0x04 and 0x02/0x08. The CTCSS index is stored at 0x0C for transmit and 0x0D
// for receive, where 62.5 is 0, 88.5 is 9 and 254.1 is 50.
void TstChannelCodec::tones_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<int>("types");    // byte 0x0B
    QTest::addColumn<int>("ctcssAt");  // record offset of the CTCSS byte, or -1
    QTest::addColumn<int>("ctcss");
    QTest::addColumn<int>("dcsAt");
    QTest::addColumn<int>("dcs");
    QTest::addColumn<int>("flags");    // bits 4-5 of the side's flag byte
    QTest::newRow("RX 88.5") << "Rx" << "88.5" << 0x04 << 0x0D << 0x09 << -1 << 0 << 0;
    QTest::newRow("TX 88.5") << "Tx" << "88.5" << 0x01 << 0x0C << 0x09 << -1 << 0 << 0;
    QTest::newRow("RX 62.5") << "Rx" << "62.5" << 0x04 << 0x0D << 0x00 << -1 << 0 << 0;
    QTest::newRow("TX 254.1") << "Tx" << "254.1" << 0x01 << 0x0C << 50 << -1 << 0 << 0;
    // A DCS code's digits read as octal: 754 is 0x1EC, so byte 0xEC is stored with bit 8 in the
    // flags. In the flags, bit 4 is inverted and bit 5 is bit 8, which gives 3 for D754I and 2 for
    // D400N (0x100, byte 0x00).
    QTest::newRow("RX D023N") << "Rx" << "D023N" << 0x08 << -1 << 0 << 0x0F << 0x13 << 0;
    QTest::newRow("TX D754I") << "Tx" << "D754I" << 0x02 << -1 << 0 << 0x0E << 0xEC << 3;
    QTest::newRow("RX D377N") << "Rx" << "D377N" << 0x08 << -1 << 0 << 0x0F << 0xFF << 0;
    QTest::newRow("RX D377I") << "Rx" << "D377I" << 0x08 << -1 << 0 << 0x0F << 0xFF << 1;
    QTest::newRow("TX D400N") << "Tx" << "D400N" << 0x02 << -1 << 0 << 0x0E << 0x00 << 2;
    QTest::newRow("TX D400I") << "Tx" << "D400I" << 0x02 << -1 << 0 << 0x0E << 0x00 << 3;
    QTest::newRow("RX D777I") << "Rx" << "D777I" << 0x08 << -1 << 0 << 0x0F << 0xFF << 3;
}

void TstChannelCodec::tones()
{
    QFETCH(QString, which);
    QFETCH(QString, tone);
    QFETCH(int, types);
    QFETCH(int, ctcssAt);
    QFETCH(int, ctcss);
    QFETCH(int, dcsAt);
    QFETCH(int, dcs);
    QFETCH(int, flags);
    const QStringList list = Tones();
    MemoryImage m;
    const int base = ChannelRecordAddress(1);
    const bool rx = which == "Rx";
    const ChannelSide side = rx ? ChannelSide::Rx : ChannelSide::Tx;
    SetChannelTone(m, side, 1, tone, list);
    QCOMPARE(int(m.byte(base + 0x0B)), types);
    if (ctcssAt >= 0)
        QCOMPARE(int(m.byte(base + ctcssAt)), ctcss);
    if (dcsAt >= 0)
        QCOMPARE(int(m.byte(base + dcsAt)), dcs);
    // The flag byte for a side follows recordBits: 0x09 holds the transmit DCS flags and 0x0A the
    // receive ones.
    const int flagByte = base + (rx ? 0x0A : 0x09);
    QCOMPARE(m.bits(flagByte, 4, 2), flags);
    QCOMPARE(GetChannelTone(m, side, 1, list), tone);
    // The other side is untouched and reads "None".
    QCOMPARE(GetChannelTone(m, rx ? ChannelSide::Tx : ChannelSide::Rx, 1, list),
             QStringLiteral("None"));
}

// Each write here is checked against the image as it stood, so the test follows one record through
// a sequence of tone changes.
void TstChannelCodec::toneEdgeCases()
{
    const QStringList list = Tones();
    const int base = ChannelRecordAddress(5);
    MemoryImage m;
    SetChannelTone(m, ChannelSide::Rx, 5, "D754I", list);
    SetChannelTone(m, ChannelSide::Rx, 5, "100.0",
                   list);  // CTCSS leaves the DCS byte and flags alone
    QCOMPARE(m.byte(base + 0x0F), uint8_t(0xEC));
    QCOMPARE(m.bits(base + 0x0A, 4, 2), 3);
    const MemoryImage withTone = m;
    SetChannelTone(m, ChannelSide::Rx, 5, "None", list);  // only the type bits change
    QCOMPARE(m.bits(base + 0x0B, 2, 2), 0);
    // Putting the type bits back to CTCSS must reproduce withTone exactly, which proves "None"
    // changed nothing else.
    m.setBits(base + 0x0B, 2, 2, 1);
    QCOMPARE(m, withTone);
    SetChannelTone(m, ChannelSide::Rx, 5, "123.4",
                   list);  // no encoding: the type becomes 0, nothing else
    QCOMPARE(m.bits(base + 0x0B, 2, 2), 0);
    // The CTCSS index from the earlier 100.0 survives the unencodable tone untouched.
    QCOMPARE(m.byte(base + 0x0D), withTone.byte(base + 0x0D));

    // Type 3 is no known kind, and it reads as an empty string rather than "None".
    m.setBits(base + 0x0B, 0, 2, 3);
    QCOMPARE(GetChannelTone(m, ChannelSide::Tx, 5, list), QString());
    m.setBits(base + 0x0B, 0, 2, 1);
    // CTCSS byte 50 is 254.1, the last of the list (see tones_data), so 51 lies past it.
    m.setByte(base + 0x0C, 51);  // above the CTCSS list: the entry after it
    QCOMPARE(GetChannelTone(m, ChannelSide::Tx, 5, list), list.at(52));
}

void TstChannelCodec::names()
{
    MemoryImage m;
    // Filling two whole records with 0xEE exposes any byte the name writes beyond its seven places
    // at 0x13 to 0x19.
    m.fill(0x2000, 64, 0xEE);
    const MemoryImage before = m;
    SetChannelName(m, 1, "AB");
    // Short names are padded with blanks to seven bytes, and read back with the padding.
    QCOMPARE(m.slice(0x2013, 7), QByteArray("AB     "));
    QCOMPARE(GetChannelName(m, 1), QStringLiteral("AB     "));
    SetChannelName(m, 1, "ABCDEFG");
    QCOMPARE(m.slice(0x2013, 7), QByteArray("ABCDEFG"));
    SetChannelName(m, 1, "ABCDEFGHIJ\x7f");  // never past the seventh byte
    QCOMPARE(m.slice(0x2013, 8), QByteArray("ABCDEFG\xEE"));
    SetChannelName(m, 1, QStringLiteral("频道"));
    // Each character outside one byte is stored as one '?', padded like any short name.
    QCOMPARE(m.slice(0x2013, 7), QByteArray("??     "));
    QVERIFY(OnlyRecordChanged(before, m, 1));
    // Only an empty name stores zeros instead of blanks, and it reads back as empty.
    SetChannelName(m, 1, "");
    QCOMPARE(m.slice(0x2013, 7), QByteArray(7, '\0'));
    QCOMPARE(GetChannelName(m, 1), QString());
    // A zero first byte makes the whole name read as empty, whatever the later bytes hold.
    m.setByte(0x2014, 'X');  // first byte 0x00 reads as no name
    QCOMPARE(GetChannelName(m, 1), QString());

    // Whatever bytes a radio left there read as one character each and go back unchanged.
    const QByteArray odd = QByteArray::fromHex("41C47FFF0020E9");
    // These bytes go through a read and a write with no change, so editing nothing can never alter
    // a name that was already stored.
    m.setSlice(0x2013, odd);
    SetChannelName(m, 1, GetChannelName(m, 1));
    QCOMPARE(m.slice(0x2013, 7).toHex(' '), odd.toHex(' '));
}

void TstChannelCodec::slotMaps()
{
    MemoryImage m;
    // These calls set the marked-empty and scan-skip maps. PA and PB share one byte of the empty
    // map, with PA in bit 0 and PB in bit 1.
    SetChannelMarkedEmpty(m, ChannelSlot::PA, true);
    SetChannelMarkedEmpty(m, ChannelSlot::PB, true);
    SetScanSkipped(m, ChannelSlot::PB, true);
    SetChannelMarkedEmpty(m, ChannelSlot::VFO, true);  // the VFO has no bit
    SetScanSkipped(m, 9, true);
    QCOMPARE(m.byte(0x0119), uint8_t(0x03));
    QCOMPARE(m.byte(0x0139), uint8_t(0x02));
    QCOMPARE(m.byte(0x0121), uint8_t(0x01));
    // The VFO call wrote nothing: the byte after PA/PB stays zero, and the VFO reads as not
    // marked.
    QCOMPARE(m.byte(0x011A), uint8_t(0x00));
    QVERIFY(!IsChannelMarkedEmpty(m, ChannelSlot::VFO));
    QVERIFY(IsScanSkipped(m, 9));

    // In use unless all four frequency bytes are zero.
    QVERIFY(!IsSlotInUse(m, 1));
    m.setByte(0x2003, 0x01);
    QVERIFY(IsSlotInUse(m, 1));
    m.fill(0x2020, 4, 0xFF);  // never-written memory: in use, frequency 0, out of every band
    QCOMPARE(GetChannelFreq(m, ChannelSide::Rx, 2, {}, C), QStringLiteral("0.00000"));
}

void TstChannelCodec::fieldLists()
{
    // Model code 0x03 has the fine steps, ten entries from 2.5K; 0x31 starts at 5K. The same 12.5K
    // sits at index 4 or 5 depending on the model.
    QCOMPARE(StepList(0x03).first(), QStringLiteral("2.5K"));
    QCOMPARE(StepList(0x03).size(), 10);
    QCOMPARE(StepList(0x31).first(), QStringLiteral("5K"));
    QCOMPARE(StepList(0x01).at(4), QStringLiteral("12.5K"));
    QCOMPARE(StepList(0x07).at(5), QStringLiteral("12.5K"));
    QCOMPARE(SpacingList(), QStringList({"25K", "20K", "12.5K"}));
    // The lookup turns a text id into its number, so entries drawn from the program's texts appear
    // as ids such as "1147", while fixed entries like "DTMF" stay literal.
    const auto text = [](int n) { return QString::number(n); };
    QCOMPARE(PowerList(text), QStringList({"1147", "1399", "1148"}));
    QCOMPARE(SignallingList(text), QStringList({"1877", "DTMF", "2Tone", "5Tone"}));

    QStringList english;
    QStringList chinese;
    for (int kind = 0; kind < SquelchKindCount; ++kind) {
        english << SquelchModeText(SquelchKind(kind), text, false);
        // The two languages differ only in the joining word of the combined squelch modes.
        chinese << SquelchModeText(SquelchKind(kind), text, true);
    }
    QCOMPARE(english,
             QStringList({"1139", "CTCSS/DCS", "1125", "CTCSS/DCSAND1125", "CTCSS/DCSOR1125"}));
    QCOMPARE(chinese,
             QStringList({"1139", "CTCSS/DCS", "1125", "CTCSS/DCS与1125", "CTCSS/DCS或1125"}));
}

// A new channel's record: the signalling, its selections, the PTT IDs, squelch, scrambler,
// lock-out and both flag bytes cleared; the tone types, the frequencies, tones, step and name
// stay, and nothing outside the record changes.
void TstChannelCodec::newChannelRecord()
{
    for (const int slot : {1, 200, int(ChannelSlot::PA), int(ChannelSlot::VFO)}) {
        MemoryImage m;
        // Starting from an image of all 0xFF makes every cleared byte show as 0x00, and every kept
        // byte as 0xFF.
        m.fill(0, ImageMap::ImageSize, 0xFF);
        const MemoryImage before = m;
        ResetNewChannelRecord(m, slot);
        QVERIFY(OnlyRecordChanged(before, m, slot));
        using namespace ChannelField;
        const int base = ChannelRecordAddress(slot);
        for (int offset = 0; offset < Size; ++offset) {
            int expected = 0xFF;
            switch (offset) {
            case OptSignalType:
            case TwoToneSelection:
            case FiveToneSelection:
            case SquelchMode:
            case PttIdMode:
            case Scrambler:
            case BusyLockOut:
            case Flags1:
            case Flags2: expected = 0x00; break;
            // The DTMF memory takes the high nibble of this byte (mask 0xF0 in recordBits), so
            // clearing it leaves 0x0F.
            case ToneTypes: expected = 0x0F; break;  // the DTMF memory goes, the tone types stay
            default: break;
            }
            QVERIFY2(m.byte(base + offset) == expected, qPrintable(QString::number(offset, 16)));
        }
    }
}

// Registering the type lets RecordBits values travel as a QTest data column.
Q_DECLARE_METATYPE(ChannelField::RecordBits)

void TstChannelCodec::recordBits_data()
{
    QTest::addColumn<ChannelField::RecordBits>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("mask");
    using namespace ChannelField;
    QTest::newRow("TX off") << TxOff << 0x09 << 0x01;
    QTest::newRow("reverse") << Reverse << 0x09 << 0x02;
    QTest::newRow("spacing") << Spacing << 0x09 << 0x0C;
    QTest::newRow("TX DCS inverted") << TxDcsInverted << 0x09 << 0x10;
    QTest::newRow("TX DCS bit 8") << TxDcsBit8 << 0x09 << 0x20;
    QTest::newRow("direction") << Direction << 0x0A << 0x03;
    QTest::newRow("power") << Power << 0x0A << 0x0C;
    QTest::newRow("RX DCS inverted") << RxDcsInverted << 0x0A << 0x10;
    QTest::newRow("RX DCS bit 8") << RxDcsBit8 << 0x0A << 0x20;
    QTest::newRow("compander") << Compander << 0x0A << 0x40;
    QTest::newRow("talk around") << TalkAround << 0x0A << 0x80;
    QTest::newRow("TX tone type") << TxToneType << 0x0B << 0x03;
    QTest::newRow("RX tone type") << RxToneType << 0x0B << 0x0C;
    QTest::newRow("DTMF memory") << DtmfMemory << 0x0B << 0xF0;
    QTest::newRow("DTMF PTT ID") << DtmfPttId << 0x1C << 0x0F;
    QTest::newRow("five-tone PTT ID") << FiveTonePttId << 0x1C << 0xF0;
}

// Each field reads and writes exactly its bits of its byte, in every kind of slot, and nothing
// outside the slots.
void TstChannelCodec::recordBits()
{
    QFETCH(ChannelField::RecordBits, field);
    QFETCH(int, offset);
    QFETCH(int, mask);
    // Shifting the mask down gives the field's largest value. Spacing's 0x0C >> 2 = 3, which a
    // read of a full mask must return.
    const int all = mask >> field.shift;

    for (const int slot : {1, 200, int(ChannelSlot::PA), int(ChannelSlot::VFO)}) {
        const int at = ChannelRecordAddress(slot) + offset;
        MemoryImage m;
        // Writing 0xFF into an empty image must set only the mask's bits: extra bits of the value
        // are dropped, and the comparison of the whole image proves nothing else moved.
        SetRecordBits(m, slot, field, 0xFF);
        MemoryImage expected;
        expected.setByte(at, uint8_t(mask));
        QCOMPARE(m, expected);
        QCOMPARE(GetRecordBits(m, slot, field), all);

        m.fill(0, ImageMap::ImageSize, 0xFF);
        // Into an all-0xFF image, writing 0 must clear only the mask and leave every other bit of
        // the byte set.
        SetRecordBits(m, slot, field, 0);
        QCOMPARE(m.byte(at), uint8_t(0xFF & ~mask));
        QCOMPARE(GetRecordBits(m, slot, field), 0);
        m.setByte(at, uint8_t(mask));
        QCOMPARE(GetRecordBits(m, slot, field), all);
    }

    MemoryImage m;
    m.fill(0, ImageMap::ImageSize, 0xFF);
    const MemoryImage before = m;
    // Invalid slots read as 0 and write nothing, since the image must stay equal to its copy.
    for (const int slot : {0, 204, -1}) {
        QCOMPARE(GetRecordBits(m, slot, field), 0);
        SetRecordBits(m, slot, field, 0);
    }
    QCOMPARE(m, before);
}

// A code outside the list shows as the list's first entry, or as the id text 1137 for signalling.
// It then saves as the index of what it shows: the fine-step list has 2.5K first, so 5K saves as
// 1.
void TstChannelCodec::listFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("code");      // the bits as stored
    QTest::addColumn<QString>("text");  // what the grid shows
    QTest::addColumn<int>("saved");     // the code that text saves as

    QTest::newRow("spacing 25K") << "spacing" << 0 << "25K" << 0;
    QTest::newRow("spacing 20K") << "spacing" << 1 << "20K" << 1;
    QTest::newRow("spacing 12.5K") << "spacing" << 2 << "12.5K" << 2;
    QTest::newRow("spacing code 3") << "spacing" << 3 << "25K" << 0;
    QTest::newRow("power high") << "power" << 0 << "1147" << 0;
    QTest::newRow("power mid") << "power" << 1 << "1399" << 1;
    QTest::newRow("power low") << "power" << 2 << "1148" << 2;
    QTest::newRow("power code 3") << "power" << 3 << "1147" << 0;
    QTest::newRow("signalling off") << "signalling" << 0 << "1877" << 0;
    QTest::newRow("signalling DTMF") << "signalling" << 1 << "DTMF" << 1;
    QTest::newRow("signalling two-tone") << "signalling" << 2 << "2Tone" << 2;
    QTest::newRow("signalling five-tone") << "signalling" << 3 << "5Tone" << 3;
    QTest::newRow("signalling 4") << "signalling" << 4 << "1137" << 0;
    QTest::newRow("signalling FF") << "signalling" << 0xFF << "1137" << 0;
    // The step list of a model code without and with the fine steps (0x31 and 0x03).
    QTest::newRow("step 5K") << "step" << 0 << "5K" << 0;
    QTest::newRow("step 50K") << "step" << 8 << "50K" << 8;
    QTest::newRow("step beyond the list") << "step" << 9 << "5K" << 0;
    QTest::newRow("fine step 2.5K") << "fine step" << 0 << "2.5K" << 0;
    QTest::newRow("fine step 50K") << "fine step" << 9 << "50K" << 9;
    QTest::newRow("fine step beyond the list") << "fine step" << 0xFF << "5K" << 1;
}

// Stored code to grid text and back; the other bits of the byte stay as they were, and a text
// outside the list stores code 0.
void TstChannelCodec::listFields()
{
    QFETCH(QString, field);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, saved);
    const auto lookup = [](int n) { return QString::number(n); };
    // Slot 9 is an ordinary numbered slot; its record base anchors every byte offset below.
    constexpr int slot = 9;
    const int base = ChannelRecordAddress(slot);

    MemoryImage m;
    // Setting every bit of the record first means any bit the field write clears or sets outside
    // its own place would show in the comparison with before.
    m.fill(base, ChannelField::Size, 0xFF);
    QString shown;
    std::function<void(const QString &)> store;
    std::function<int()> stored;
    if (field == "spacing") {
        SetRecordBits(m, slot, ChannelField::Spacing, code);
        shown = GetChannelSpacing(m, slot);
        store = [&](const QString &t) { SetChannelSpacing(m, slot, t); };
        stored = [&] { return GetRecordBits(m, slot, ChannelField::Spacing); };
    } else if (field == "power") {
        SetRecordBits(m, slot, ChannelField::Power, code);
        shown = GetChannelPower(m, slot, lookup);
        store = [&](const QString &t) { SetChannelPower(m, slot, t, lookup); };
        stored = [&] { return GetRecordBits(m, slot, ChannelField::Power); };
    } else if (field.endsWith("step")) {
        // The step field is read against a model code, and the same stored index names a different
        // step in each list.
        const uint8_t model = field == "step" ? 0x31 : 0x03;
        m.setByte(base + ChannelField::Step, uint8_t(code));
        shown = GetChannelStep(m, slot, model);
        store = [&, model](const QString &t) { SetChannelStep(m, slot, t, model); };
        stored = [&] { return int(m.byte(base + ChannelField::Step)); };
    } else {
        m.setByte(base + ChannelField::OptSignalType, uint8_t(code));
        shown = GetChannelSignalling(m, slot, lookup);
        store = [&](const QString &t) { SetChannelSignalling(m, slot, t, lookup); };
        stored = [&] { return int(m.byte(base + ChannelField::OptSignalType)); };
    }
    QCOMPARE(shown, text);

    const MemoryImage before = m;
    store(text);
    QCOMPARE(stored(), saved);
    // Only the field's own bits may differ from the bytes before.
    MemoryImage restored = m;
    // Putting the field back to its starting code must give the image from before the store, which
    // proves the store touched only the field's bits.
    if (field == "spacing")
        SetRecordBits(restored, slot, ChannelField::Spacing, code);
    else if (field == "power")
        SetRecordBits(restored, slot, ChannelField::Power, code);
    else if (field.endsWith("step"))
        restored.setByte(base + ChannelField::Step, uint8_t(code));
    else
        restored.setByte(base + ChannelField::OptSignalType, uint8_t(code));
    QCOMPARE(restored, before);

    // A text that is in no list stores code 0 rather than leaving the old code.
    store(QStringLiteral("no such text"));
    QCOMPARE(stored(), 0);
}

void TstChannelCodec::signallingTypes()
{
    const auto lookup = [](int n) { return QString::number(n); };
    // The list order is the enum's order, so entry i must map back to SignallingType(i).
    const QStringList list = SignallingList(lookup);
    QCOMPARE(list.size(), SignallingTypeCount);
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(SignallingTypeOf(list.at(i), lookup), std::optional(SignallingType(i)));
    // 1137 is what an unknown code is shown as, and it maps to no type, so saving it cannot pick a
    // signalling kind.
    QCOMPARE(SignallingTypeOf(QStringLiteral("1137"), lookup), std::nullopt);
    QCOMPARE(SignallingTypeOf(QString(), lookup), std::nullopt);

    MemoryImage m;
    const int at = ChannelRecordAddress(ChannelSlot::PB) + ChannelField::OptSignalType;
    // Stored byte 3 is five-tone, as in listFields_data, while 4 is past the known types and gives
    // no value.
    m.setByte(at, 3);
    QCOMPARE(StoredSignallingType(m, ChannelSlot::PB), std::optional(SignallingType::FiveTone));
    m.setByte(at, 4);
    QCOMPARE(StoredSignallingType(m, ChannelSlot::PB), std::nullopt);
}

QTEST_APPLESS_MAIN(TstChannelCodec)
#include "tst_channel_codec.moc"

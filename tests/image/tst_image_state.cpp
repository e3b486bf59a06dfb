// The image with its commit point, the default image of every model code, the band limits and
// the demonstration channel plans.
#include "ChannelCodec.h"
#include "ImageState.h"
#include "ToneList.h"

#include <QRegularExpression>
#include <QtTest>

// Qt Test cases for the image state: its commit point, the default image per model code, the band
// limits and model table, and the demonstration channel plans; data slots feed the slots of the
// same name.
class TstImageState : public QObject {
    Q_OBJECT
private slots:
    void commitRevertAndCompare();
    void bytesHelpersStayInBounds();
    void spacePaddedText_data();
    void spacePaddedText();
    void defaultImage_data();
    void defaultImage();
    void defaultImageCommonBytes();
    void bandLimits_data();
    void bandLimits();
    void modelTableRows();
    void applyAndLoadModelCode();
    void initializeImage_data();
    void initializeImage();
    void demonstrationPlansDecode();
};

// A change makes the image modified and RevertImage restores the last commit point, also when
// called twice in a row; after CommitImage a revert keeps the change.
void TstImageState::commitRevertAndCompare()
{
    ImageState s;
    s.ModelCode = 0x31;
    LoadDefaultImage(s);
    QVERIFY(!IsImageModified(s));

    s.RadioImage.setByte(0x0600, 0x5A);
    QVERIFY(IsImageModified(s));
    RevertImage(s);
    QCOMPARE(s.RadioImage.byte(0x0600), uint8_t(0x00));
    QVERIFY(!IsImageModified(s));
    RevertImage(s);
    QVERIFY(!IsImageModified(s));

    s.RadioImage.setByte(0x3FFF, 0x01);
    CommitImage(s);
    QVERIFY(!IsImageModified(s));
    RevertImage(s);
    QCOMPARE(s.RadioImage.byte(0x3FFF), uint8_t(0x01));
}

// Writes that start outside the 0x4000 bytes, or run past the end, change nothing, and a read
// outside gives 0, so the image still equals a fresh one.
void TstImageState::bytesHelpersStayInBounds()
{
    MemoryImage m;
    m.setByte(-1, 0xFF);
    m.setByte(0x4000, 0xFF);
    m.fill(0x3FF0, 0x20, 0xFF);  // reaches past the end: ignored whole
    m.setSlice(0x3FFF, QByteArray("ab"));
    QCOMPARE(m, MemoryImage());
    QCOMPARE(m.byte(0x4000), uint8_t(0));

    // A field of width 2 at shift 2 holding 3 is 3 << 2 = 0x0C; writing 7 keeps only the low two
    // bits, 3, so the byte stays the same.
    m.setBits(0x10, 2, 2, 3);
    QCOMPARE(m.byte(0x10), uint8_t(0x0C));
    m.setBits(0x10, 2, 2, 7);  // excess bits are cut off, neighbours untouched
    QCOMPARE(m.byte(0x10), uint8_t(0x0C));
    // Six BCD digits fill three bytes, two digits per byte, high digit first.
    m.setBcd(0x20, 6, 123456);
    QCOMPARE(m.slice(0x20, 3), QByteArray::fromHex("123456"));
    QCOMPARE(m.bcd(0x20, 6), qint64(123456));
    // Byte 0x21 then holds the nibble 0xA, which is no decimal digit, so the read gives -1.
    m.setByte(0x21, 0x3A);
    QCOMPARE(m.bcd(0x20, 6), qint64(-1));
    // Text longer than the field is cut to its 3 bytes; the byte after stays 0.
    m.setSpacePaddedText(0x30, 3, QStringLiteral("ABCDEF"));
    QCOMPARE(m.slice(0x30, 4), QByteArray("ABC\0", 4));
    // Map bit 9 falls in byte 0x40 + 9 / 8 = 0x41, as bit 9 % 8 = 1, giving 0x02.
    m.setMapBit(0x40, 9, true);
    QCOMPARE(m.byte(0x41), uint8_t(0x02));
}

// Empty text fills the field with zero bytes, while shorter text is padded with spaces; characters
// up to 0xFF are written as that byte and any above as 0x3F.
void TstImageState::spacePaddedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");  // the 4-byte field and the byte after it

    const auto latin1 = [](const char *hex) { return QString::fromLatin1(QByteArray::fromHex(hex)); };
    QTest::newRow("empty") << QString() << QByteArray::fromHex("00000000EE");
    QTest::newRow("padded") << QStringLiteral("AB") << QByteArray::fromHex("41422020EE");
    QTest::newRow("cut") << QStringLiteral("ABCDEF") << QByteArray::fromHex("41424344EE");
    // Text read one character per byte goes back as those bytes.
    QTest::newRow("loaded bytes") << latin1("C47FFF00") << QByteArray::fromHex("C47FFF00EE");
    QTest::newRow("loaded blanks") << latin1("20202020") << QByteArray::fromHex("20202020EE");
    QTest::newRow("above 0xFF") << QStringLiteral("A\u20ACB") << QByteArray::fromHex("413F4220EE");
}

void TstImageState::spacePaddedText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    MemoryImage m;
    // The fifth byte, 0xEE, must survive, so any write past the 4-byte field shows.
    m.fill(0x100, 5, 0xEE);
    m.setSpacePaddedText(0x100, 4, text);
    QCOMPARE(m.slice(0x100, 5).toHex(' '), bytes.toHex(' '));
}

// The 16 expected bytes of the VFO record per code; 0x38, 0x39 and the unknown codes 0x08 and 0xFF
// all expect zeros.
void TstImageState::defaultImage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("vfo");  // 0x02C0-0x02CF

    const auto vfo = [](const char *hex) { return QByteArray::fromHex(hex); };
    QTest::newRow("0x00") << 0x00 << vfo("00360000000000000000000000000000");
    QTest::newRow("0x01") << 0x01 << vfo("00380000000000000000000000000000");
    QTest::newRow("0x02") << 0x02 << vfo("01550000000000000000000000000000");
    QTest::newRow("0x03") << 0x03 << vfo("01450000000000000500000000000000");
    QTest::newRow("0x04") << 0x04 << vfo("01450000000000000000000000000000");
    QTest::newRow("0x05") << 0x05 << vfo("01550000000000000000000000000000");
    QTest::newRow("0x06") << 0x06 << vfo("01460000000000000000000000000000");
    QTest::newRow("0x07") << 0x07 << vfo("01450000000000000500000000000000");
    QTest::newRow("0x10") << 0x10 << vfo("02450000000000000000000000000000");
    QTest::newRow("0x11") << 0x11 << vfo("02400000000000000000000000000000");
    QTest::newRow("0x12") << 0x12 << vfo("02150000000000000000000000000000");
    QTest::newRow("0x13") << 0x13 << vfo("02400000000000000000000000000000");
    QTest::newRow("0x14") << 0x14 << vfo("02500000000000000000000000000000");
    QTest::newRow("0x15") << 0x15 << vfo("02500000000000000000000000000000");
    QTest::newRow("0x16") << 0x16 << vfo("02480000000000000000000000000000");
    QTest::newRow("0x17") << 0x17 << vfo("02480000000000000000000000000000");
    QTest::newRow("0x20") << 0x20 << vfo("03500000000000000000000000000000");
    QTest::newRow("0x21") << 0x21 << vfo("03600000000000000000000000000000");
    QTest::newRow("0x22") << 0x22 << vfo("03700000000000000600000000000000");
    // Codes 0x23 through 0x27 share one expected record.
    for (int c = 0x23; c <= 0x27; ++c)
        QTest::addRow("0x%02x", c) << c << vfo("03500000000000000000000000000000");
    QTest::newRow("0x30") << 0x30 << vfo("04350000000000000000000000000000");
    QTest::newRow("0x31") << 0x31 << vfo("04350000000500000600000009091313");
    QTest::newRow("0x32") << 0x32 << vfo("04350000000000000000000000000000");
    QTest::newRow("0x33") << 0x33 << vfo("04350000000000000000000000000000");
    QTest::newRow("0x34") << 0x34 << vfo("04310000000000000000000000000000");
    QTest::newRow("0x35") << 0x35 << vfo("04760000000000000000000000000000");
    QTest::newRow("0x36") << 0x36 << vfo("04200000000000000000000000000000");
    QTest::newRow("0x37") << 0x37 << vfo("04150000000000000000000000000000");
    QTest::newRow("0x38") << 0x38 << vfo("00000000000000000000000000000000");
    QTest::newRow("0x39") << 0x39 << vfo("00000000000000000000000000000000");
    QTest::newRow("0x08 unknown") << 0x08 << vfo("00000000000000000000000000000000");
    QTest::newRow("0xff unknown") << 0xFF << vfo("00000000000000000000000000000000");
}

void TstImageState::defaultImage()
{
    QFETCH(int, code);
    QFETCH(QByteArray, vfo);
    ImageState s;
    s.RadioImage.fill(0, ImageMap::ImageSize, 0x77);  // nothing of the old image survives
    s.ModelCode = uint8_t(code);
    LoadDefaultImage(s);

    // Loading the default leaves the image committed, so it reads as not modified.
    QVERIFY(!IsImageModified(s));
    QCOMPARE(s.RadioImage.byte(ImageMap::StoredModelCode), uint8_t(code));
    QCOMPARE(s.RadioImage.slice(ImageMap::VFORecord, 16), vfo);
    // The 16 bytes after the record are zero for every code.
    QCOMPARE(s.RadioImage.slice(ImageMap::VFORecord + 16, 16), QByteArray(16, '\0'));
    const QByteArray password = s.RadioImage.slice(ImageMap::PowerOnPassword, 6);
    // Only code 0x31 gets a power-on password, checked only as six ASCII digits; the others get
    // six zero bytes, and the use flag stays 0 either way.
    if (code == 0x31) {
        QCOMPARE(password.size(), 6);
        for (char c : password)
            QVERIFY(c >= '0' && c <= '9');
    } else {
        QCOMPARE(password, QByteArray(6, '\0'));
    }
    QCOMPARE(s.RadioImage.byte(ImageMap::UsePowerOnPassword), uint8_t(0));
}

// For code 0x30 the whole image is compared with one built here byte by byte, so any byte the
// default writes beyond this list fails the test.
void TstImageState::defaultImageCommonBytes()
{
    ImageState s;
    s.ModelCode = 0x30;
    LoadDefaultImage(s);
    const MemoryImage &m = s.RadioImage;

    // Every byte the default image writes, everything else 0x00 (0x0100-0x01FF 0xFF).
    MemoryImage expected;
    expected.fill(0x0100, 0x100, 0xFF);
    const auto put = [&](int a, const char *hex) { expected.setSlice(a, QByteArray::fromHex(hex)); };
    put(0x0017, "30");
    put(0x0223, "04");
    put(0x0228, "18");
    put(0x022C, "03");
    put(0x022F, "01");
    put(0x0232, "01");
    // 0x02C0 is the VFO record, matching the 0x30 row of defaultImage_data.
    put(0x02C0, "0435");
    put(0x02E0, "0e0a");
    put(0x02E3, "321464");
    put(0x02E9, "01");
    put(0x02ED, "0114");
    put(0x0300, "910c4124483a3314");
    put(0x0309, "05050a0a6401");
    put(0x0310, "0c91244118794fd6");
    put(0x0323, "05070102030405");
    put(0x032B, "3214");
    put(0x032E, "6414010d0f14");
    put(0x0363, "07");
    put(0x0373, "07");
    put(0x0380, "feffffffffffffffffffffffffffffff");
    put(0x0390, "feffffffffffffffffffffffffffffff");
    put(0x03A3, "0a");
    put(0x03AB, "1401");
    put(0x03B0, "01");
    put(0x03B3, "0f191e1e");
    put(0x03B8, "01ff");
    expected.fill(0x03F0, 16, 0xFF);
    put(0x0B00, "49078602910c4124");
    put(0x0D02, "050712345e");
    // Every 32nd byte from 0x0D03, 100 in all, is 0x07: k = 0 comes from the line above, k = 1
    // gives 0x0D23 and k = 99 gives 0x1963.
    for (int k = 1; k < 100; ++k)
        expected.setByte(0x0D03 + 32 * k, 0x07);

    // QFAIL ends the test, so only the first differing byte is reported, with its address and both
    // values in hex.
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        if (m.byte(a) != expected.byte(a))
            QFAIL(qPrintable(QStringLiteral("byte 0x%1: %2, expected %3")
                                 .arg(a, 4, 16, QLatin1Char('0'))
                                 .arg(m.byte(a), 2, 16, QLatin1Char('0'))
                                 .arg(expected.byte(a), 2, 16, QLatin1Char('0'))));
    }
}

// 32 known codes with their limits; codes outside the table fall back to 400 to 469.995, the
// limits of 0x30, and are reported unknown.
void TstImageState::bandLimits_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("rxMin");
    QTest::addColumn<double>("rxMax");
    QTest::addColumn<double>("txMin");
    QTest::addColumn<double>("txMax");
    QTest::addColumn<bool>("known");
    struct Row { int code; double a, b, c, d; };
    const Row rows[] = {
        {0x00, 26.0, 45.995, 26.0, 45.995},     {0x01, 33.0, 42.995, 33.0, 42.995},
        {0x02, 136.0, 173.9975, 144.0, 145.9975}, {0x03, 136.0, 173.9975, 136.0, 173.9975},
        {0x04, 144.0, 145.9975, 144.0, 145.9975}, {0x05, 136.0, 173.9975, 144.0, 147.9975},
        {0x06, 144.0, 147.9975, 144.0, 147.9975}, {0x07, 136.0, 173.9975, 136.0, 173.9975},
        {0x10, 245.0, 245.9875, 245.0, 245.9875}, {0x11, 220.0, 259.995, 220.0, 259.995},
        {0x12, 220.0, 229.995, 220.0, 229.995}, {0x13, 230.0, 249.995, 230.0, 249.995},
        {0x14, 200.0, 299.995, 200.0, 299.995}, {0x15, 220.0, 279.995, 220.0, 279.995},
        {0x16, 216.0, 279.995, 222.0, 224.995}, {0x17, 216.0, 279.995, 220.0, 259.995},
        {0x20, 300.0, 399.995, 300.0, 399.995}, {0x21, 350.0, 369.995, 350.0, 369.995},
        {0x22, 350.0, 389.995, 350.0, 389.995}, {0x23, 300.0, 399.995, 300.0, 399.995},
        {0x25, 300.0, 399.995, 300.0, 399.995}, {0x27, 300.0, 399.995, 300.0, 399.995},
        {0x30, 400.0, 469.995, 400.0, 469.995}, {0x31, 400.0, 489.995, 400.0, 489.995},
        {0x32, 430.0, 439.995, 430.0, 439.995}, {0x33, 420.0, 449.995, 420.0, 449.995},
        {0x34, 350.0, 511.995, 400.0, 489.995}, {0x35, 440.0, 511.995, 440.0, 511.995},
        {0x36, 410.0, 429.995, 410.0, 429.995}, {0x37, 400.0, 429.995, 400.0, 429.995},
        {0x38, 430.0, 431.995, 430.0, 431.995}, {0x39, 400.0, 499.995, 400.0, 499.995},
    };
    for (const Row &r : rows)
        QTest::addRow("0x%02x", r.code) << r.code << r.a << r.b << r.c << r.d << true;
    for (int code : {0x08, 0x0F, 0x18, 0x28, 0x3A, 0x40, 0xFF})
        QTest::addRow("0x%02x", code) << code << 400.0 << 469.995 << 400.0 << 469.995 << false;
}

void TstImageState::bandLimits()
{
    QFETCH(int, code);
    QFETCH(double, rxMin);
    QFETCH(double, rxMax);
    QFETCH(double, txMin);
    QFETCH(double, txMax);
    QFETCH(bool, known);
    const BandLimitSet l = BandLimits(uint8_t(code));
    QCOMPARE(l.rxMin, rxMin);
    QCOMPARE(l.rxMax, rxMax);
    QCOMPARE(l.txMin, txMin);
    QCOMPARE(l.txMax, txMax);
    QCOMPARE(IsKnownModelCode(code), known);
}

// The model window's band text of a row states the row's limits, and a code shown under another
// code's entry shares that code's band.
void TstImageState::modelTableRows()
{
    // Captures the four numbers of a band text such as RX(400-489.995MHz) TX(400-489.995MHz).
    static const QRegularExpression Band(
        QStringLiteral(R"(^RX\(([\d.]+)-([\d.]+)MHz\) TX\(([\d.]+)-([\d.]+)MHz\)$)"));
    // Starting below any code, each row's code must exceed the one before, so the table is sorted
    // and has no duplicate.
    int previous = -1;
    for (const ModelFacts &row : ModelTable) {
        const QString name = QStringLiteral("0x%1").arg(row.code, 2, 16, QLatin1Char('0'));
        QVERIFY2(row.code > previous, qPrintable(name));
        previous = row.code;
        // FactsOfModel of a table code must return that very row, not a copy.
        QCOMPARE(&FactsOfModel(row.code), &row);

        // listedAs names the row a code is shown under; that row must list itself and have a band
        // text, and a row has a band text exactly when it lists itself.
        const ModelFacts &shown = FactsOfModel(row.listedAs);
        QVERIFY2(shown.bandText && shown.listedAs == shown.code, qPrintable(name));
        QVERIFY2((row.bandText != nullptr) == (row.listedAs == row.code), qPrintable(name));
        const QRegularExpressionMatch m = Band.match(QString::fromLatin1(shown.bandText));
        QVERIFY2(m.hasMatch(), shown.bandText);
        const double stated[] = {m.captured(1).toDouble(), m.captured(2).toDouble(),
                                 m.captured(3).toDouble(), m.captured(4).toDouble()};
        const double limits[] = {row.limits.rxMin, row.limits.rxMax, row.limits.txMin,
                                 row.limits.txMax};
        // The shown row's text must state this row's limits; qFuzzyCompare allows for the
        // text-to-double parse.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qFuzzyCompare(stated[i], limits[i]), qPrintable(name));
    }
    // An unknown code is shown under DefaultModelCode.
    QCOMPARE(FactsOfModel(0x08).listedAs, DefaultModelCode);
    QVERIFY(!IsKnownModelCode(-1));
    // 0x131 is rejected although its low byte is 0x31.
    QVERIFY(!IsKnownModelCode(0x100 + 0x31));
}

// ApplyModelLimits sets the state's limits from ModelCode and writes the code into the image
// without a new commit point; LoadModelCode only reads the stored code back, and the limits change
// at the next ApplyModelLimits.
void TstImageState::applyAndLoadModelCode()
{
    ImageState s;
    s.ModelCode = 0x31;
    LoadDefaultImage(s);
    s.ModelCode = 0x08;
    ApplyModelLimits(s);
    // 0x08 is unknown, so it takes the fallback limits.
    QCOMPARE(s.RxFreqMin, 400.0);
    QCOMPARE(s.TxFreqMax, 469.995);
    QCOMPARE(s.RadioImage.byte(ImageMap::StoredModelCode), uint8_t(0x08));
    QVERIFY(IsImageModified(s));  // no commit point of its own

    s.RadioImage.setByte(ImageMap::StoredModelCode, 0x02);
    LoadModelCode(s);
    QCOMPARE(s.ModelCode, uint8_t(0x02));
    QCOMPARE(s.RxFreqMax, 469.995);  // limits follow only at the next ApplyModelLimits
    ApplyModelLimits(s);
    QCOMPARE(s.TxFreqMax, 145.9975);
}

void TstImageState::initializeImage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("plan");  // 0 none, 1 UHF, 2 VHF
    QTest::newRow("0x31 UHF plan") << 0x31 << 1;
    QTest::newRow("0x03 VHF plan") << 0x03 << 2;
    QTest::newRow("0x07 VHF plan") << 0x07 << 2;
    QTest::newRow("0x30 none") << 0x30 << 0;
    QTest::newRow("0x32 none") << 0x32 << 0;
    QTest::newRow("0x02 none") << 0x02 << 0;
    QTest::newRow("0x00 none") << 0x00 << 0;
}

// InitializeImage must equal LoadDefaultImage for the same code outside 0x2000-0x23FF, the 32
// records of 32 bytes that hold a plan, and outside 0x0120-0x0123, which it sets to zero; without
// a plan the record area matches the default too.
void TstImageState::initializeImage()
{
    QFETCH(int, code);
    QFETCH(int, plan);
    ImageState plain;
    plain.ModelCode = uint8_t(code);
    LoadDefaultImage(plain);

    ImageState s;
    s.ModelCode = uint8_t(code);
    // 0x55 in the record area shows that InitializeImage rewrites it even when no plan is written.
    s.RadioImage.fill(0x2000, 0x100, 0x55);
    InitializeImage(s);
    // InitializeImage leaves the image committed, so it reads as not modified.
    QVERIFY(!IsImageModified(s));

    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        const bool inPlan = a >= 0x2000 && a < 0x2400;
        const bool inSkip = a >= 0x0120 && a < 0x0124;
        if (inSkip)
            QCOMPARE(s.RadioImage.byte(a), uint8_t(0x00));
        else if (!inPlan || plan == 0)
            QCOMPARE(s.RadioImage.byte(a), plain.RadioImage.byte(a));
    }
    // The empty map still marks the demonstration slots empty.
    QCOMPARE(s.RadioImage.byte(0x0100), uint8_t(0xFF));

    // Running it again on its own result gives the same image.
    ImageState again = s;
    InitializeImage(again);
    QCOMPARE(again.RadioImage, s.RadioImage);

    if (plan == 0)
        return;
    // Slot n's record starts at 0x2000 + 32 * (n - 1), so slot 1 is at 0x2000.
    const int record = [](int slot) { return 0x2000 + 32 * (slot - 1); }(1);
    // Byte 0x08 of slot 1 is 0x04 in the UHF plan and 0x05 in the VHF plan.
    QCOMPARE(s.RadioImage.byte(record + 0x08), uint8_t(plan == 1 ? 0x04 : 0x05));
    if (plan == 2) {
        const int slot2 = 0x2000 + 32;
        // Slot 2's whole record is pinned.
        QCOMPARE(s.RadioImage.slice(slot2, 32),
                 QByteArray::fromHex("0145145000000000050000000901" "0f0f" "000000000000000000002000000000"
                                     "00"));
        // 32 * 17 is the record of slot 18; 32 * 12 and 32 * 28 those of slots 13 and 29.
        QCOMPARE(s.RadioImage.byte(0x2000 + 32 * 17 + 0x1A), uint8_t(0x20));
        QCOMPARE(s.RadioImage.slice(0x2000 + 32 * 12, 4), QByteArray::fromHex("01455700"));
        QCOMPARE(s.RadioImage.slice(0x2000 + 32 * 28, 4), QByteArray::fromHex("01455750"));
    } else {
        // Bytes 0x0C-0x0F of slot 32, the last record.
        QCOMPARE(s.RadioImage.slice(0x2000 + 32 * 31 + 0x0C, 4), QByteArray::fromHex("0000f5f5"));
    }
}

// Read through the codec, every demonstration channel lies in its band and carries the tone its
// plan lists, the same on both sides.
void TstImageState::demonstrationPlansDecode()
{
    const QStringList tones = BuildToneList(QStringLiteral("None"), QLocale::c());
    // Sixteen tones, one per slot; slots 17 to 32 repeat them through (slot - 1) % 16.
    const QStringList uhfTones = {
        "None", "None", "67.0", "131.8", "254.1", "D051N", "D226N", "D516N",
        "D217N", "D305N", "D345N", "D425N", "D254I", "D534I", "D645I", "D765I"};
    // The VHF plan differs only in entries 8 to 12.
    QStringList vhfTones = uhfTones;
    vhfTones[8] = "D135N";
    vhfTones[9] = "D217N";
    vhfTones[10] = "D305N";
    vhfTones[11] = "D345N";
    vhfTones[12] = "D425N";
    for (int code : {0x31, 0x03}) {
        ImageState s;
        s.ModelCode = uint8_t(code);
        InitializeImage(s);
        // The range check below needs the state's RX limits set for the code.
        ApplyModelLimits(s);
        const QStringList &expected = code == 0x31 ? uhfTones : vhfTones;
        for (int slot = 1; slot <= 32; ++slot) {
            const QString rx =
                GetChannelFreq(s.RadioImage, ChannelSide::Rx, slot, {}, QLocale::c());
            const double v = rx.toDouble();
            QVERIFY2(v >= s.RxFreqMin && v <= s.RxFreqMax, qPrintable(rx));
            QCOMPARE(GetChannelFreq(s.RadioImage, ChannelSide::Tx, slot, rx, QLocale::c()), rx);
            const QString tone = expected.at((slot - 1) % 16);
            QCOMPARE(GetChannelTone(s.RadioImage, ChannelSide::Rx, slot, tones), tone);
            QCOMPARE(GetChannelTone(s.RadioImage, ChannelSide::Tx, slot, tones), tone);
            // Bit 6 of byte 0x0A in each record is set only in slots 17 to 32.
            QCOMPARE(s.RadioImage.bit(ChannelRecordAddress(slot) + 0x0A, 6), slot > 16);
        }
        // Slot 2's RX frequency as text in each plan.
        QCOMPARE(GetChannelFreq(s.RadioImage, ChannelSide::Rx, 2, {}, QLocale::c()),
                 code == 0x31 ? QStringLiteral("436.43750") : QStringLiteral("145.14500"));
    }
}

QTEST_APPLESS_MAIN(TstImageState)
#include "tst_image_state.moc"

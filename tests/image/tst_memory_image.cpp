// The image's bounds: no address, length or bit index reaches outside the 16384 bytes or the
// byte it names, however close to the int limits the arguments come.
#include "MemoryImage.h"

#include <QtTest>

#include <climits>

namespace {

// Every byte distinct from its neighbours, so that a stray write shows.
MemoryImage Patterned()
{
    MemoryImage m;
    for (int a = 0; a < ImageMap::ImageSize; ++a)
        m.setByte(a, uint8_t(a * 7 + 3));
    return m;
}

}  // namespace

class TstMemoryImage : public QObject {
    Q_OBJECT
private slots:
    void ranges_data();
    void ranges();
    void edgesAndWrap();
    void bitIndexes_data();
    void bitIndexes();
};

void TstMemoryImage::ranges_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("inside");

    QTest::newRow("whole image") << 0 << ImageMap::ImageSize << true;
    QTest::newRow("last byte") << ImageMap::ImageSize - 1 << 1 << true;
    QTest::newRow("empty at the end") << ImageMap::ImageSize << 0 << true;
    QTest::newRow("one past the end") << ImageMap::ImageSize - 1 << 2 << false;
    QTest::newRow("starts past the end") << ImageMap::ImageSize + 1 << 0 << false;
    QTest::newRow("negative address") << -1 << 1 << false;
    QTest::newRow("negative length") << 0x10 << -1 << false;
    QTest::newRow("address near INT_MAX") << 0x7ffffff0 << 0x20 << false;
    QTest::newRow("length near INT_MAX") << 0x20 << INT_MAX << false;
    QTest::newRow("both at INT_MAX") << INT_MAX << INT_MAX << false;
    QTest::newRow("INT_MIN address") << INT_MIN << INT_MAX << false;
}

// Every ranged access agrees with InRange: inside it reads and writes the bytes, outside it
// reads nothing and writes nothing.
void TstMemoryImage::ranges()
{
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(bool, inside);

    QCOMPARE(MemoryImage::InRange(address, length), inside);

    const MemoryImage before = Patterned();
    MemoryImage m = before;
    const QByteArray s = m.slice(address, length);
    QCOMPARE(s.size(), inside ? length : 0);
    if (inside)
        QCOMPARE(s, before.toByteArray().mid(address, length));

    m.fill(address, length, 0xAA);
    if (!inside)
        QVERIFY(m == before);
    else if (length > 0)
        QCOMPARE(m.byte(address + length - 1), uint8_t(0xAA));

    m = before;
    m.setSlice(address, QByteArray(qMax(0, qMin(length, ImageMap::ImageSize + 1)), '\x55'));
    QCOMPARE(m == before, !inside || length == 0);
}

// Multi-byte fields at the image's last byte and at addresses where adding an offset would wrap
// an int read and write only the bytes inside the image.
void TstMemoryImage::edgesAndWrap()
{
    const MemoryImage before = Patterned();
    const int last = ImageMap::ImageSize - 1;
    MemoryImage m = before;

    QCOMPARE(m.u16le(last), uint16_t(before.byte(last)));
    QCOMPARE(m.u16be(last), uint16_t(before.byte(last) << 8));
    QCOMPARE(m.u16le(-1), uint16_t(before.byte(0) << 8));
    m.setU16le(last, 0x1234);
    QCOMPARE(m.byte(last), uint8_t(0x34));
    m = before;

    for (const int address : {INT_MAX, INT_MAX - 1, INT_MIN}) {
        QCOMPARE(m.u16le(address), uint16_t(0));
        QCOMPARE(m.u16be(address), uint16_t(0));
        QCOMPARE(m.bcd(address, 8), qint64(0));
        QVERIFY(!m.mapBit(address, 200));
        m.setU16le(address, 0xFFFF);
        m.setU16be(address, 0xFFFF);
        m.setBcd(address, 8, 12345678);
        m.setMapBit(address, 200, true);
        m.setSpacePaddedText(address, 7, QStringLiteral("ABCDEFG"));
        QVERIFY(m == before);
    }
    QVERIFY(!m.mapBit(ImageMap::ChannelEmptyMap, INT_MAX));
    m.setMapBit(ImageMap::ChannelEmptyMap, INT_MAX, true);
    QVERIFY(m == before);

    // A text that runs past the end writes the characters that fall inside the image.
    m.setSpacePaddedText(last - 2, 7, QStringLiteral("ABCDEFG"));
    QCOMPARE(m.slice(last - 2, 3), QByteArray("ABC"));
}

void TstMemoryImage::bitIndexes_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("valid");

    QTest::newRow("bit 0") << 0 << 1 << true;
    QTest::newRow("bit 7") << 7 << 1 << true;
    QTest::newRow("top nibble") << 4 << 4 << true;
    QTest::newRow("whole byte") << 0 << 8 << true;
    QTest::newRow("bit 8") << 8 << 1 << false;
    QTest::newRow("bit 31") << 31 << 1 << false;
    QTest::newRow("bit -1") << -1 << 1 << false;
    QTest::newRow("field past bit 7") << 6 << 3 << false;
    QTest::newRow("width 9") << 0 << 9 << false;
    QTest::newRow("width INT_MAX") << 1 << INT_MAX << false;
}

// A bit or field outside its byte reads as 0 and writes nothing, also into the next byte.
void TstMemoryImage::bitIndexes()
{
    QFETCH(int, shift);
    QFETCH(int, width);
    QFETCH(bool, valid);

    QCOMPARE(MemoryImage::BitsInByte(shift, width), valid);
    constexpr int at = 0x0220;
    MemoryImage m;
    m.fill(at, 2, 0xFF);
    const MemoryImage before = m;

    QCOMPARE(m.bits(at, shift, width), valid ? (0xFF >> (8 - width)) : 0);
    m.setBits(at, shift, width, 0);
    QCOMPARE(m == before, !valid);
    if (width == 1) {
        m = before;
        QCOMPARE(m.bit(at, shift), valid);
        m.setBit(at, shift, false);
        QCOMPARE(m == before, !valid);
    }
}

QTEST_APPLESS_MAIN(TstMemoryImage)
#include "tst_memory_image.moc"

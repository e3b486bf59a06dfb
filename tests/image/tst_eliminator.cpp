// The file compressor: the stream format in both directions, the pass decisions, and the
// expander's handling of streams that do not hold together.
#include "Eliminator.h"
#include "ImageState.h"

#include <QRandomGenerator>
#include <QtTest>

#include <array>

namespace {

// QByteArray::fromHex skips the spaces between byte pairs, so rows can group bytes the way the
// stream is laid out.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// `count` blocks of seven bytes cycling through 0x01..0xFF, each followed by 0x00.
QByteArray blocks(int count)
{
    QByteArray out;
    int value = 1;
    for (int b = 0; b < count; ++b) {
        for (int i = 0; i < 7; ++i) {
            out.append(char(value));
            // Wrapping from 0xFF back to 1 keeps 0x00 out of the seven values, so each block holds
            // exactly one zero: blocks(1100) has 1,100 zeros in 8,800 bytes.
            value = value == 0xFF ? 1 : value + 1;
        }
        out.append('\0');
    }
    return out;
}

QByteArray counting(int from, int to)
{
    QByteArray out;
    // The range is inclusive, so counting(0x01, 0x8C) gives 140 bytes; values above 0x7F are
    // stored by their low eight bits.
    for (int v = from; v <= to; ++v)
        out.append(char(v));
    return out;
}

// The output of every pass of a stream, first pass first: undoing only the last pass of the
// data after k passes gives the data after k - 1 passes. Empty when a pass does not expand.
QList<QByteArray> passOutputs(const QByteArray &stream)
{
    QList<QByteArray> outputs;
    QByteArray data = stream.chopped(1);
    for (int pass = uint8_t(stream.back()); pass > 0; --pass) {
        outputs.prepend(data);
        // Appending pass count 1 turns the current data into a one-pass stream, so ExpandBytes
        // undoes exactly the pass applied last.
        data.append('\x01');
        if (!ExpandBytes(data))
            return {};
    }
    return outputs;
}

QByteArray compressed(QByteArray bytes)
{
    // CompressBytes works in place; taking the payload by value leaves the caller's array as it
    // was.
    CompressBytes(bytes);
    return bytes;
}

QByteArray imagePayload(const MemoryImage &image)
{
    // A fixed six-character prefix and ten 0xFF bytes come before the image bytes; roundTripImages
    // checks that each payload totals 16,400 bytes.
    return QByteArray("SLQFEO") + QByteArray(10, '\xFF') + image.toByteArray();
}

// One pass of nothing but B, with enough group flags to describe all of it.
QByteArray runOfB(int declared, char B = '\x55')
{
    // Each flag 0x7F stands for seven B, so the count is rounded up: declared 8 gives two flags,
    // and the second describes more B than remain, which the expander ignores once the last B is
    // placed.
    const int flagCount = (declared + 6) / 7;
    // L counts B, the three-byte count and the flags; no literals follow, so a successful
    // expansion is exactly `declared` bytes of B.
    const int L = 4 + flagCount;
    QByteArray stream;
    for (int shift : {16, 8, 0})
        stream.append(char(L >> shift));
    stream.append(B);
    for (int shift : {16, 8, 0})
        stream.append(char(declared >> shift));
    stream.append(QByteArray(flagCount, '\x7F'));
    stream.append('\x01');
    return stream;
}

// The stream `inner` packed once more by CompressBytes: its passes come first, `inner`'s last.
QByteArray wrapped(const QByteArray &inner)
{
    // Only the data part of inner is compressed; its pass count byte is left out here and added
    // back below.
    QByteArray outer = compressed(inner.chopped(1));
    // Adding inner's count lets the expander go on into inner's passes once the outer ones are
    // undone; the one byte holds the sum modulo 256.
    outer.back() = char(uint8_t(outer.back()) + uint8_t(inner.back()));
    return outer;
}

// Runs a stream through the expander: a refusal must leave it untouched, a success must
// stay within the limit.
void checkExpandIsSafe(const QByteArray &stream)
{
    QByteArray bytes = stream;
    if (ExpandBytes(bytes))
        QVERIFY(bytes.size() <= MaxExpandedSize);
    else
        QCOMPARE(bytes, stream);
}

} // namespace

// Each slot with a _data companion runs once for every row that companion adds with QTest::newRow.
class TstEliminator : public QObject {
    Q_OBJECT
private slots:
    void examples_data();
    void examples();
    void expandOnly_data();
    void expandOnly();
    void tieGoesToHigherValue_data();
    void tieGoesToHigherValue();
    void thresholdOf1100();
    void imageSizedBlocks();
    void largePayloadsStayExpandable_data();
    void largePayloadsStayExpandable();
    void stopsAt255Passes();
    void roundTripRandom();
    void roundTripImages();
    void malformed_data();
    void malformed();
    void declaredSizeLimit_data();
    void declaredSizeLimit();
    void truncatedAndGarbageStreams();
    void tooLargeOnlyWhenWellFormed_data();
    void tooLargeOnlyWhenWellFormed();
    void randomBytesDeclaringTooMuchAreBroken();
};

void TstEliminator::examples_data()
{
    // Each row pairs a payload with the exact stream CompressBytes must write for it, and
    // examples() also expands that stream back.
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("stream");

    // A declined payload comes out as itself followed by pass count 0x00.
    QTest::newRow("abc: declined") << QByteArray("abc") << hex("61 62 63 00");
    // The pass count alone would be one byte, which reads back as no stream: empty input keeps
    // its one pass.
    QTest::newRow("empty: one pass") << QByteArray() << hex("00 00 04 FF 00 00 00 01");
    // L = 7 counts B, the count 0x10 and flags 7F 7F 60: two groups of seven zeros, then a group
    // whose top two bits place the last two.
    QTest::newRow("16 zeros") << QByteArray(16, '\0') << hex("00 00 07 00 00 00 10 7F 7F 60 01");
    QTest::newRow("00..0F: declined") << counting(0x00, 0x0F) << counting(0x00, 0x0F) + hex("00");
    // The pass output is 11 bytes for a 10-byte payload; flags 7F 40 place the eight 0x41 (n = 8)
    // and the literals 42 43 follow the last one.
    QTest::newRow("one byte longer: applied")
        << hex("41 41 41 41 41 41 41 41 42 43") << hex("00 00 06 41 00 00 08 7F 40 42 43 01");
    // n = 0x0E counts the 14 zeros, not the 23 output bytes; flags 82 7F 7E and the literals
    // 01..09 account for the rest.
    QTest::newRow("run flag 0x82")
        << counting(0x01, 0x09) + QByteArray(14, '\0')
        << hex("00 00 07 00 00 00 0E 82 7F 7E 01 02 03 04 05 06 07 08 09 01");
    // A single byte is declined whatever its value; here the first 00 is the payload and the
    // second the pass count.
    QTest::newRow("single 00") << hex("00") << hex("00 00");
    QTest::newRow("single 5A") << hex("5A") << hex("5A 00");
    QTest::newRow("single FF") << hex("FF") << hex("FF 00");
    // 14 leading zeros make these passes pay off, so their flag sections show in the stream.
    QTest::newRow("groups 52 18")
        << QByteArray(14, '\0') + hex("00 01 00 02 03 00 04 05 06 00 00")
        << hex("00 00 08 00 00 00 13 7F 7F 52 18 01 02 03 04 05 06 01");
    // n = 0x10 is the 14 leading zeros plus the last two; FF stands for 134 literals, group 01 is
    // six literals then a zero, and 40 starts with the final zero.
    QTest::newRow("134 literals, then a group")
        << QByteArray(14, '\0') + counting(0x01, 0x8C) + hex("00 00")
        << hex("00 00 09 00 00 00 10 7F 7F FF 01 40") + counting(0x01, 0x8C) + hex("01");
}

void TstEliminator::examples()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, stream);

    // Compression must match byte for byte, and expanding the expected stream must return the
    // payload.
    QCOMPARE(compressed(payload), stream);
    QByteArray bytes = stream;
    QVERIFY(ExpandBytes(bytes));
    QCOMPARE(bytes, payload);
}

void TstEliminator::expandOnly_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArray>("payload");

    // Rows here only need to expand to the given payload. Trace of 52 = 1010010: zero, 01, zero,
    // 02, 03, zero, 04; then 18 = 0011000: 05, 06, zero, zero, stopping at n = 5 plus six
    // literals.
    QTest::newRow("groups 52 18")
        << hex("00 00 06 00 00 00 05 52 18 01 02 03 04 05 06 01")
        << hex("00 01 00 02 03 00 04 05 06 00 00");
    QTest::newRow("FF 01 40")
        << hex("00 00 07 00 00 00 02 FF 01 40") + counting(0x01, 0x8C) + hex("01")
        << counting(0x01, 0x8C) + hex("00 00");
    // With pass count 0 the expander only drops the last byte, even when the rest is shaped like a
    // pass.
    QTest::newRow("pass count 0") << hex("01 02 03 00") << hex("01 02 03");
    QTest::newRow("pass count 0, one byte") << hex("00 00") << hex("00");
    QTest::newRow("pass count 0, pass-shaped data")
        << hex("00 00 07 00 00 00 10 7F 7F 60 00") << hex("00 00 07 00 00 00 10 7F 7F 60");
    // Flag 00 has no B bits, so it stands for seven literals; 40 then places the single zero.
    QTest::newRow("group 00 is seven literals")
        << hex("00 00 06 00 00 00 01 00 40 01 02 03 04 05 06 07 01")
        << hex("01 02 03 04 05 06 07 00");
    QTest::newRow("flags after the last B are ignored")
        << hex("00 00 06 41 00 00 01 40 7F 62 01") << hex("41 62");
    QTest::newRow("no B at all") << hex("00 00 04 41 00 00 00 61 62 01") << hex("61 62");
    // L = 0x0A sends the literals' start five bytes past the end of these eight bytes; n = 7 less
    // that shortfall leaves a two-byte output, both 0x41 from flag 7F.
    QTest::newRow("cut at the declared length")
        << hex("00 00 0A 41 00 00 07 7F 01") << hex("41 41");
}

void TstEliminator::expandOnly()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArray, payload);

    QVERIFY(ExpandBytes(stream));
    QCOMPARE(stream, payload);
}

void TstEliminator::tieGoesToHigherValue_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("firstB");

    // Each payload holds equally many of every value, so picking B is a tie that must go to the
    // higher byte.
    QTest::newRow("10 then 20") << QByteArray(8, '\x10') + QByteArray(8, '\x20') << 0x20;
    QTest::newRow("20 then 10") << QByteArray(8, '\x20') + QByteArray(8, '\x10') << 0x20;
    QTest::newRow("FF then 00") << QByteArray(8, '\xFF') + QByteArray(8, '\0') << 0xFF;
    QTest::newRow("three values")
        << QByteArray(8, '\x30') + QByteArray(8, '\x05') + QByteArray(8, '\x90') << 0x90;
}

void TstEliminator::tieGoesToHigherValue()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, firstB);

    const QByteArray stream = compressed(payload);
    const QList<QByteArray> outputs = passOutputs(stream);
    QVERIFY(!outputs.isEmpty());
    // Bytes 0 to 2 of a pass are L, so byte 3 of the first pass's output is the B it chose.
    QCOMPARE(int(uint8_t(outputs.first().at(3))), firstB);
    QByteArray bytes = stream;
    QVERIFY(ExpandBytes(bytes));
    QCOMPARE(bytes, payload);
}

void TstEliminator::thresholdOf1100()
{
    // 1,099 zeros: the first pass would grow the data by 7 bytes and is declined.
    const QByteArray below = blocks(1099);
    // A pass here would write 7 header bytes, 1,099 flags and 7,693 literals, 8,799 bytes in all.
    QCOMPARE(below.size(), 8792);
    QCOMPARE(compressed(below), below + hex("00"));

    // 1,100 zeros: applied although it grows the data, one run flag 0x80 per block.
    const QByteArray at = blocks(1100);
    QCOMPARE(at.size(), 8800);
    const QByteArray stream = compressed(at);
    const QList<QByteArray> outputs = passOutputs(stream);
    QVERIFY(!outputs.isEmpty());
    QByteArray literals = at;
    literals.replace('\0', QByteArray());
    // L = 0x450 = 1,104 is four plus 1,100 flags, and n = 0x44C is the 1,100 zeros, which drop out
    // of the literals.
    QCOMPARE(outputs.first(), hex("00 04 50 00 00 04 4C") + QByteArray(1100, '\x80') + literals);
    QCOMPARE(outputs.first().size(), 8807);

    QByteArray bytes = stream;
    QVERIFY(ExpandBytes(bytes));
    QCOMPARE(bytes, at);
}

void TstEliminator::imageSizedBlocks()
{
    // 2,050 blocks are 16,400 bytes; the first pass grows them to 7 + 2,050 + 14,350 = 16,407, yet
    // every later pass must shrink the data and the whole stream must end up smaller.
    const QByteArray payload = blocks(2050);
    QCOMPARE(payload.size(), 16400);
    const QByteArray stream = compressed(payload);
    const QList<QByteArray> outputs = passOutputs(stream);
    QVERIFY(outputs.size() >= 2);
    QCOMPARE(outputs.first().size(), 16407);
    for (int i = 1; i < outputs.size(); ++i)
        QVERIFY(outputs.at(i).size() < outputs.at(i - 1).size());
    QVERIFY(stream.size() < payload.size());

    QByteArray bytes = stream;
    QVERIFY(ExpandBytes(bytes));
    QCOMPARE(bytes, payload);
}

void TstEliminator::largePayloadsStayExpandable_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("packed");

    // The first pass's input is exactly the expander's limit.
    QTest::newRow("1 MiB of zeros") << QByteArray(MaxExpandedSize, '\0') << true;
    // Its first pass would be applied (n >= 1,100) but grow past the limit.
    QTest::newRow("1 MiB of blocks") << blocks(MaxExpandedSize / 8) << false;
    // One byte over the limit: no pass is applied and the payload comes back followed by pass
    // count 0.
    QTest::newRow("beyond 1 MiB") << QByteArray(MaxExpandedSize + 1, '\0') << false;
}

void TstEliminator::largePayloadsStayExpandable()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, packed);

    QByteArray bytes = compressed(payload);
    if (packed)
        QVERIFY(bytes.back() != '\0');
    else
        QCOMPARE(bytes, payload + hex("00"));
    // ExpandBytes must accept even the over-limit payload, since with pass count 0 it only strips
    // that byte.
    QVERIFY(ExpandBytes(bytes));
    QVERIFY(bytes == payload);
}

void TstEliminator::stopsAt255Passes()
{
    // Every value 1,100 times: each pass is applied whatever its gain.
    QByteArray payload(256 * 1100, '\0');
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i);

    const QByteArray stream = compressed(payload);
    QCOMPARE(int(uint8_t(stream.back())), 255);
    // The passes would have gone on.
    QVERIFY(compressed(stream.chopped(1)).back() != '\0');

    QByteArray bytes = stream;
    QVERIFY(ExpandBytes(bytes));
    QVERIFY(bytes == payload);
}

void TstEliminator::roundTripRandom()
{
    // A fixed seed makes every run draw the same 400 payloads, so a failing round number can be
    // reproduced.
    QRandomGenerator random(614);
    for (int round = 0; round < 400; ++round) {
        // Few distinct values make several passes pay off; 256 make most of them decline.
        const int alphabet = std::array{2, 3, 5, 16, 256}[round % 5];
        // Every fourth round draws up to 20,000 bytes and the rest up to 600; the 1 + keeps each
        // payload non-empty.
        const int size = 1 + random.bounded(round % 4 == 0 ? 20000 : 600);
        QByteArray payload(size, '\0');
        for (int i = 0; i < size; ++i)
            payload[i] = char(random.bounded(alphabet) * (256 / alphabet));

        QByteArray bytes = compressed(payload);
        QVERIFY2(ExpandBytes(bytes), qPrintable(QString("round %1").arg(round)));
        QVERIFY2(bytes == payload, qPrintable(QString("round %1").arg(round)));
    }
}

void TstEliminator::roundTripImages()
{
    QList<QByteArray> payloads;
    // Each model code yields two payloads, one from LoadDefaultImage and one after
    // InitializeImage, fourteen in all.
    for (uint8_t code : {0x31, 0x03, 0x07, 0x00, 0x10, 0x20, 0x39}) {
        ImageState state;
        state.ModelCode = code;
        LoadDefaultImage(state);
        payloads.append(imagePayload(state.RadioImage));
        InitializeImage(state);
        payloads.append(imagePayload(state.RadioImage));
    }
    // Mostly 0x00 and 0xFF with scattered other bytes.
    QRandomGenerator random(16400);
    for (int round = 0; round < 20; ++round) {
        MemoryImage image;
        for (int a = 0; a < ImageMap::ImageSize; ++a) {
            const int pick = random.bounded(100);
            image.setByte(a, pick < 45 ? 0x00 : pick < 90 ? 0xFF : uint8_t(random.bounded(256)));
        }
        payloads.append(imagePayload(image));
    }

    for (const QByteArray &payload : payloads) {
        QCOMPARE(payload.size(), 16400);
        QByteArray bytes = compressed(payload);
        // All 34 image payloads must compress below their 16,400 bytes.
        QVERIFY(bytes.size() < payload.size());
        QVERIFY(ExpandBytes(bytes));
        QVERIFY(bytes == payload);
    }
}

void TstEliminator::malformed_data()
{
    // Every row must be refused and left byte for byte as it was.
    QTest::addColumn<QByteArray>("stream");

    QTest::newRow("empty") << QByteArray();
    // The pass count alone, with no data before it.
    QTest::newRow("one byte") << hex("00");
    // Three data bytes cannot hold the seven-byte header of L, B and n.
    QTest::newRow("shorter than a pass header") << hex("61 62 63 01");
    // L = 255 puts the literals far past the end of seven bytes, and with n = 0 the output length
    // goes below zero.
    QTest::newRow("negative output size") << hex("00 00 FF 00 00 00 00 01");
    QTest::newRow("declares 1 MiB + 1") << hex("00 00 04 00 10 00 01 01");
    QTest::newRow("declares 16 MiB") << hex("00 00 04 00 FF FF FF 01");
    // These flags describe 16 B, but n asks for 17.
    QTest::newRow("runs out of flags") << hex("00 00 07 00 00 00 11 7F 7F 60 01");
    // L = 5 ends the flags after 7F, so 40 is a literal and the eighth B has no flag.
    QTest::newRow("flags do not run into the literals") << hex("00 00 05 00 00 00 08 7F 40 01");
    QTest::newRow("runs out of literals in a run") << hex("00 00 05 00 00 00 01 88 01");
    QTest::newRow("runs out of literals in a group") << hex("00 00 05 00 00 00 02 41 01");
    // The first pass expands to a pass whose size comes out negative.
    QTest::newRow("second pass fails") << hex("00 00 04 00 00 00 00 00 00 FF 00 00 00 00 02");
}

void TstEliminator::malformed()
{
    QFETCH(QByteArray, stream);

    QByteArray bytes = stream;
    QVERIFY(!ExpandBytes(bytes));
    QCOMPARE(bytes, stream);
}

void TstEliminator::declaredSizeLimit_data()
{
    QTest::addColumn<int>("declared");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("1 MiB") << MaxExpandedSize << true;
    QTest::newRow("1 MiB + 1") << MaxExpandedSize + 1 << false;
}

void TstEliminator::declaredSizeLimit()
{
    QFETCH(int, declared);
    QFETCH(bool, accepted);

    const QByteArray stream = runOfB(declared);
    QByteArray bytes = stream;
    // At exactly MaxExpandedSize the run expands in full; one more and the stream is refused
    // unchanged.
    QCOMPARE(ExpandBytes(bytes), accepted);
    if (accepted)
        QVERIFY(bytes == QByteArray(declared, '\x55'));
    else
        QVERIFY(bytes == stream);
}

void TstEliminator::truncatedAndGarbageStreams()
{
    const QByteArray stream = compressed(blocks(2050));
    // More than one pass, so cuts and overwrites reach both the outer passes and those inside
    // them.
    QVERIFY(uint8_t(stream.back()) > 1);
    for (int length = 0; length < stream.size(); ++length) {
        checkExpandIsSafe(stream.left(length));
        // The pass count kept, data missing from the end.
        checkExpandIsSafe(stream.left(length) + stream.right(1));
    }

    QRandomGenerator random(1106);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        if (round % 2 == 0) {
            bytes.resize(random.bounded(64));
            for (char &c : bytes)
                c = char(random.bounded(256));
            // Pass count 1 to 3, as bounded's upper end is exclusive.
            bytes.append(char(random.bounded(1, 4)));
        } else {
            bytes = stream;
            // One to four random overwrites; a write may hit the same byte twice or keep its old
            // value.
            for (int flips = 1 + random.bounded(4); flips > 0; --flips)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        }
        checkExpandIsSafe(bytes);
    }
}

void TstEliminator::tooLargeOnlyWhenWellFormed_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("result");  // ExpandResult

    // TooLarge is expected only when the flags and literals would describe all n bytes; a stream
    // that falls short is Broken even if n is over the limit.
    const int tooLarge = int(ExpandResult::TooLarge);
    const int broken = int(ExpandResult::Broken);
    const QByteArray sound = runOfB(MaxExpandedSize + 1);
    QByteArray lastFlagMissing = sound;
    // Removes the final flag, the byte just before the pass count, while L still counts it.
    lastFlagMissing.remove(lastFlagMissing.size() - 2, 1);

    QTest::newRow("sound, 1 MiB + 1") << sound << tooLarge;
    // 0xFFFFFF is the largest three-byte n; it is 7 × 2,396,745, so runOfB writes that many flags.
    QTest::newRow("sound, 16 MiB - 1") << runOfB(0xFFFFFF) << tooLarge;
    QTest::newRow("1 MiB + 1, last flag missing") << lastFlagMissing << broken;
    QTest::newRow("1 MiB + 1, no flags") << hex("00 00 04 00 10 00 01 01") << broken;
    QTest::newRow("16 MiB, no flags") << hex("00 00 04 00 FF FF FF 01") << broken;
    QTest::newRow("1 MiB + 1, literals missing")
        << hex("00 00 05 00 10 00 01 88 41 42 01") << broken;
    // The outer passes expand; the pass inside declares too much.
    QVERIFY(uint8_t(wrapped(sound).back()) > 1 && uint8_t(wrapped(lastFlagMissing).back()) > 1);
    QTest::newRow("inner pass sound") << wrapped(sound) << tooLarge;
    QTest::newRow("inner pass broken") << wrapped(lastFlagMissing) << broken;
}

void TstEliminator::tooLargeOnlyWhenWellFormed()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, result);

    QByteArray bytes = stream;
    QCOMPARE(int(ExpandStream(bytes)), result);
    QVERIFY(bytes == stream);
}

// A first pass of a few thousand bytes can place at most seven B per flag byte: random bytes
// that declare more than 1 MiB never hold together, so they are broken streams.
void TstEliminator::randomBytesDeclaringTooMuchAreBroken()
{
    QRandomGenerator random(7136);
    for (int round = 0; round < 300; ++round) {
        // Sizes run from 9 to 4,000 bytes, so the n bytes at 4 to 6 always exist and the pass
        // count lies after them.
        QByteArray bytes(1 + random.bounded(8, 4000), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        // n is drawn from one past MaxExpandedSize up to 0xFFFFFF, every value the three bytes can
        // hold beyond the limit.
        const quint32 n = quint32(random.bounded(MaxExpandedSize + 1, 0x1000000));
        bytes[4] = char(n >> 16);
        bytes[5] = char(n >> 8);
        bytes[6] = char(n);
        bytes.back() = char(random.bounded(1, 256));
        const QByteArray stream = bytes;
        QVERIFY2(ExpandStream(bytes) == ExpandResult::Broken, qPrintable(QString::number(round)));
        QVERIFY(bytes == stream);
    }
}

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication.
QTEST_APPLESS_MAIN(TstEliminator)
#include "tst_eliminator.moc"

// The channel rows without a widget: what they show of the image, what they save into it, and
// the rules of an edit with what they ask the caller to tell the user.
#include "ChannelModel.h"
#include "ImageState.h"
#include "StringTable.h"
#include "ToneList.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using M = ChannelModel;

// The nine texts of a row, columns 1 to 9; an empty list for an empty row.
QStringList Cells(const QString &joined)
{
    if (joined.isEmpty())
        return QStringList(9, QString());
    return joined.split(u'|');
}

// 32 record bytes from hexadecimal pairs separated by blanks.
QByteArray Record(const QString &hex)
{
    return QByteArray::fromHex(hex.toLatin1());
}

struct Fixture {
    ImageState image;
    QLocale locale = QLocale::c();
    QStringList tones;
    int language = Language::English;
    ChannelModel model{image, locale, tones, [this](int n) { return Text(language, n); }};

    explicit Fixture(uint8_t modelCode = 0x31)
    {
        tones = BuildToneList(Text(Language::English, 1137), locale);
        image.ModelCode = modelCode;
        LoadDefaultImage(image);
        ApplyModelLimits(image);
    }
    MemoryImage &bytes() { return image.RadioImage; }
    QByteArray record(int slot)
    {
        return bytes().slice(ChannelRecordAddress(slot), ChannelField::Size);
    }
    QStringList row(int slot) const
    {
        QStringList cells;
        for (int c = M::ColRxFreq; c <= M::ColSignal; ++c)
            cells << model.cellText(slot, c);
        return cells;
    }
    void setRow(int slot, const QStringList &cells)
    {
        for (int c = M::ColRxFreq; c <= M::ColSignal; ++c)
            model.setCellText(slot, c, cells.value(c - 1));
    }
};

const QString FullRow = QStringLiteral("446.00625|441.00625|AB     |5K|12.5K|Low|88.5|D023N|DTMF");
// The record of FullRow: offset 5 MHz below, spacing 12.5K, power Low, receive CTCSS 88.5,
// transmit DCS 023 normal, DTMF signalling, the name AB.
const QString FullRecord = QStringLiteral("04 46 00 62 00 05 00 00 00 08 0a 06 00 09 13 00 "
                                          "01 00 00 41 42 20 20 20 20 20 00 00 00 00 00 00");

}  // namespace

class TstChannelModel : public QObject {
    Q_OBJECT
private slots:
    void refreshShowsRecords_data();
    void refreshShowsRecords();
    void saveWritesRecords_data();
    void saveWritesRecords();
    void receiveCommit_data();
    void receiveCommit();
    void transmitCommit_data();
    void transmitCommit();
    void usedChannelKeepsItself_data();
    void usedChannelKeepsItself();
    void listCommit_data();
    void listCommit();
    void writtenRecordOfAnEmptyRow();
    void cellsOutsideTheRows();
    void dialogRulesTouchNothing();
};

void TstChannelModel::refreshShowsRecords_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("row");

    QTest::newRow("every field") << 7 << FullRecord << FullRow;
    QTest::newRow("PA, codes beyond the lists")
        << int(ChannelSlot::PA)
        << "04 35 32 50 00 00 00 00 0c 0c 0c 0f 00 00 00 00 "
           "05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        << "435.32500|435.32500||5K|25K|High|||1137";
    QTest::newRow("VFO, out of the band") << int(ChannelSlot::VFO)
                                          << "01 45 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                             "00 00 00 41 00 00 00 00 00 00 00 00 00 00 00 00"
                                          << "";
    QTest::newRow("channel 127 unused, bytes behind the first")
        << 128
        << "00 46 00 62 00 05 00 00 00 08 0a 06 00 09 13 00 "
           "01 00 00 41 42 20 20 20 20 20 00 00 00 00 00 00"
        << "";
    QTest::newRow("PB never written") << int(ChannelSlot::PB)
                                      << "ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff "
                                         "ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff"
                                      << "";
}

// A used record shows as its texts; an unused or out-of-band one as an empty row, which marks
// the slot empty and skipped and leaves its bytes alone.
void TstChannelModel::refreshShowsRecords()
{
    QFETCH(int, slot);
    QFETCH(QString, record);
    QFETCH(QString, row);
    Fixture f;
    f.bytes().setSlice(ChannelRecordAddress(slot), Record(record));
    SetChannelMarkedEmpty(f.bytes(), slot, false);
    SetScanSkipped(f.bytes(), slot, false);
    f.language = Language::English;
    f.model.RefreshData();

    QStringList expected = Cells(row);
    for (QString &cell : expected) {
        if (cell == u"1137")
            cell = Text(Language::English, 1137);
    }
    QCOMPARE(f.row(slot), expected);
    QCOMPARE(f.record(slot), Record(record));
    const bool empty = row.isEmpty();
    const bool hasBits = slot != ChannelSlot::VFO;
    QCOMPARE(IsChannelMarkedEmpty(f.bytes(), slot), empty && hasBits);
    QCOMPARE(IsScanSkipped(f.bytes(), slot), empty && hasBits);
}

void TstChannelModel::saveWritesRecords_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("record");  // over a record of 0xFF bytes
    QTest::addColumn<int>("mapByte");     // the slot's byte in both maps, -1 for none
    QTest::addColumn<int>("mapBit");

    // What the texts do not carry keeps its bits: 0x04, TX off and reverse, compander and talk
    // around, the DTMF memory, the selections, lock-out, PTT IDs, squelch, scrambler.
    QTest::newRow("every field") << 7 << FullRow
                                 << "04 46 00 62 ff 05 00 00 00 cb fa f6 ff 09 13 ff "
                                    "01 ff ff 41 42 20 20 20 20 20 ff ff ff ff ff ff"
                                 << 0 << 6;
    QTest::newRow("texts outside the lists")
        << 200 << "435.32500|435.32500||1K|30K|Max|None|None|Off"
        << "04 35 32 50 ff 00 00 00 00 f3 f0 f0 ff ff ff ff "
           "00 ff ff 00 00 00 00 00 00 00 ff ff ff ff ff ff"
        << 0x18 << 7;
    QTest::newRow("channel 127 empty") << 128 << ""
                                       << "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                          "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                       << 0x0F << 7;
    QTest::newRow("PB empty") << int(ChannelSlot::PB) << ""
                              << "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                 "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                              << 0x19 << 1;
    QTest::newRow("VFO empty") << int(ChannelSlot::VFO) << ""
                               << "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                  "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                               << -1 << 0;
}

// The texts of a row into its record; an empty row empties the record and marks the slot empty
// and skipped, a used row clears the empty mark and keeps its scan-skip mark.
void TstChannelModel::saveWritesRecords()
{
    QFETCH(int, slot);
    QFETCH(QString, row);
    QFETCH(QString, record);
    QFETCH(int, mapByte);
    QFETCH(int, mapBit);
    Fixture f;
    f.model.RefreshData();
    QStringList cells = Cells(row);
    for (QString &cell : cells) {
        if (cell == u"None")
            cell = Text(Language::English, 1137);
        else if (cell == u"Off")
            cell = Text(Language::English, 1877);
    }
    f.setRow(slot, cells);
    f.bytes().fill(ChannelRecordAddress(slot), ChannelField::Size, 0xFF);
    // Clear maps but for this slot's bits, which stand against what saving must leave: a used
    // slot marked empty and skipped, an empty one marked neither.
    f.bytes().fill(ImageMap::ChannelEmptyMap, 0x20, 0x00);
    f.bytes().fill(ImageMap::ScanSkipMap, 0x20, 0x00);
    const bool empty = row.isEmpty();
    SetChannelMarkedEmpty(f.bytes(), slot, !empty);
    SetScanSkipped(f.bytes(), slot, !empty);
    f.model.SaveData();

    QCOMPARE(f.record(slot), Record(record));
    QCOMPARE(f.row(slot), cells);  // saving changes no text
    if (mapByte >= 0) {
        const int bit = 1 << mapBit;
        QCOMPARE(f.bytes().byte(ImageMap::ChannelEmptyMap + mapByte) & bit, empty ? bit : 0);
        QCOMPARE(f.bytes().byte(ImageMap::ScanSkipMap + mapByte) & bit, bit);
    }
    // Every other slot was empty: its bits are set, nothing else of the maps.
    for (int k = 0; k < 0x20; ++k) {
        const int expected = k < 0x19 ? 0xFF : k == 0x19 ? 0x03 : 0x00;
        const int own = k == mapByte ? 1 << mapBit : 0;
        QCOMPARE(f.bytes().byte(ImageMap::ChannelEmptyMap + k) | own, expected | own);
        QCOMPARE(f.bytes().byte(ImageMap::ScanSkipMap + k) | own, expected | own);
    }
}

void TstChannelModel::receiveCommit_data()
{
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("before");  // the row's texts
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("reset");  // the record was reset as a new channel's
    QTest::addColumn<bool>("txAbove");
    QTest::addColumn<bool>("split");

    const int en = Language::English;
    QTest::newRow("new channel") << 0x31 << en << ""
                                 << "446.00625"
                                 << "446.00625|446.00625||5K|25K|High|None|None|Off" << true
                                 << false << false;
    QTest::newRow("new channel, fine steps")
        << 0x03 << en << ""
        << "145"
        << "145.00000|145.00000||2.5K|25K|High|None|None|Off" << true << false << false;
    QTest::newRow("new channel, Chinese texts")
        << 0x31 << int(Language::Chinese) << ""
        << "435"
        << "435.00000|435.00000||5K|25K|1147|1137|1137|1877" << true << false << false;
    QTest::newRow("new channel above the transmit band")
        << 0x02 << en << ""
        << "150"
        << "150.00000|145.99750||2.5K|25K|High|None|None|Off" << true << true << false;
    QTest::newRow("new channel below the transmit band")
        << 0x02 << en << ""
        << "140"
        << "140.00000|144.00000||2.5K|25K|High|None|None|Off" << true << false << false;
    QTest::newRow("existing channel keeps its other cells")
        << 0x31 << en << FullRow << "436"
        << "436.00000|441.00625|AB     |5K|12.5K|Low|88.5|D023N|DTMF" << false << false << false;
    QTest::newRow("a blank receive tone is no new channel")
        << 0x31 << en << "446.00625|441.00625|AB     |5K|12.5K|Low||D023N|DTMF"
        << "446.0125"
        << "446.01250|441.00625|AB     |5K|12.5K|Low||D023N|DTMF" << false << false << false;
    QTest::newRow("split too wide for the offset")
        << 0x34 << en << "450.00000|400.00000||5K|25K|High|None|None|Off"
        << "500"
        << "450.00000|400.00000||5K|25K|High|None|None|Off" << false << false << true;
    QTest::newRow("empty text deletes") << 0x31 << en << FullRow << ""
                                        << "" << false << false << false;
}

// A committed receive frequency: the row's texts, the record's reset for a new channel, the
// slot's marks and what the caller must tell.
void TstChannelModel::receiveCommit()
{
    QFETCH(int, modelCode);
    QFETCH(int, language);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, reset);
    QFETCH(bool, txAbove);
    QFETCH(bool, split);
    Fixture f{uint8_t(modelCode)};
    f.language = language;
    constexpr int slot = 12;
    const auto texts = [language](QString joined) {
        QStringList cells = Cells(joined);
        for (QString &cell : cells) {
            if (cell == u"None")
                cell = Text(language, 1137);
            else if (cell == u"Off")
                cell = Text(language, 1877);
            else if (cell == u"High")
                cell = Text(language, 1147);
            else if (cell.size() == 4 && cell.at(0) == u'1' && cell.toInt() > 1000)
                cell = Text(language, cell.toInt());
        }
        return cells;
    };
    f.setRow(slot, texts(before));
    f.bytes().fill(ChannelRecordAddress(slot), ChannelField::Size, 0xFF);
    SetChannelMarkedEmpty(f.bytes(), slot, true);
    SetScanSkipped(f.bytes(), slot, true);
    const MemoryImage image = f.bytes();

    const ChannelNotices notices = f.model.setChannelRx(slot, typed);
    QCOMPARE(f.row(slot), texts(after));
    QCOMPARE(notices.txAboveMaximum, txAbove);
    QCOMPARE(notices.splitTooWide, split);
    if (reset) {
        QCOMPARE(f.record(slot),
                 Record("ff ff ff ff ff ff ff ff ff 00 00 0f ff ff ff ff "
                        "00 00 00 ff ff ff ff ff ff ff 00 ff 00 00 00 ff"));
    } else {
        QCOMPARE(f.record(slot), image.slice(ChannelRecordAddress(slot), ChannelField::Size));
    }
    // A taken frequency clears the empty mark, a new channel also the skip mark; an empty text
    // sets both; a refused one changes nothing.
    QCOMPARE(IsChannelMarkedEmpty(f.bytes(), slot), typed.isEmpty() || split);
    QCOMPARE(IsScanSkipped(f.bytes(), slot), !reset);
}

void TstChannelModel::transmitCommit_data()
{
    QTest::addColumn<int>("modelCode");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("txTone");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tx");  // the cell afterwards; the cell held "old" before
    QTest::addColumn<QString>("txToneAfter");
    QTest::addColumn<bool>("txAbove");
    QTest::addColumn<bool>("split");

    QTest::newRow("a frequency") << 0x31 << "446.00625"
                                 << "88.5"
                                 << "441"
                                 << "441.00000"
                                 << "88.5" << false << false;
    QTest::newRow("a blank tone becomes None") << 0x31 << "446.00625"
                                               << ""
                                               << "446.0125"
                                               << "446.01250"
                                               << "None" << false << false;
    QTest::newRow("blank puts back the old text") << 0x31 << "446.00625"
                                                  << ""
                                                  << ""
                                                  << "old"
                                                  << "" << false << false;
    QTest::newRow("above the band") << 0x02 << "150.00000"
                                    << "None"
                                    << "150"
                                    << "145.99750"
                                    << "None" << true << false;
    QTest::newRow("the band's top is put on the raster") << 0x02 << "145.00000"
                                                         << "None"
                                                         << "145.9975"
                                                         << "145.99500"
                                                         << "None" << false << false;
    QTest::newRow("split too wide") << 0x34 << "350.00000"
                                    << ""
                                    << "450"
                                    << "old"
                                    << "" << false << true;
    QTest::newRow("above the band and too wide") << 0x34 << "360.00000"
                                                 << ""
                                                 << "495"
                                                 << "old"
                                                 << "" << true << true;
}

// A committed transmit frequency, normalised against the band and checked against the offset
// field; a refused one leaves the row as it was.
void TstChannelModel::transmitCommit()
{
    QFETCH(int, modelCode);
    QFETCH(QString, rx);
    QFETCH(QString, txTone);
    QFETCH(QString, typed);
    QFETCH(QString, tx);
    QFETCH(QString, txToneAfter);
    QFETCH(bool, txAbove);
    QFETCH(bool, split);
    Fixture f{uint8_t(modelCode)};
    const QString none = Text(Language::English, 1137);
    constexpr int slot = ChannelSlot::PB;
    f.model.setCellText(slot, M::ColRxFreq, rx);
    f.model.setCellText(slot, M::ColTxFreq, QStringLiteral("old"));
    f.model.setCellText(slot, M::ColTxTone, txTone == u"None" ? none : txTone);
    const MemoryImage image = f.bytes();

    const ChannelNotices notices = f.model.setChannelTx(slot, typed, QStringLiteral("old"));
    QCOMPARE(f.model.cellText(slot, M::ColTxFreq), tx);
    QCOMPARE(f.model.cellText(slot, M::ColTxTone), txToneAfter == u"None" ? none : txToneAfter);
    QCOMPARE(notices.txAboveMaximum, txAbove);
    QCOMPARE(notices.splitTooWide, split);
    QCOMPARE(f.bytes(), image);  // the record waits for SaveData
}

void TstChannelModel::usedChannelKeepsItself_data()
{
    QTest::addColumn<int>("rxType");  // tone types of byte 0x0B; 3 shows blank
    QTest::addColumn<int>("txType");
    QTest::addColumn<bool>("receive");  // a receive frequency committed, else a transmit one
    for (int rx = 0; rx <= 3; ++rx) {
        for (int tx = 0; tx <= 3; ++tx) {
            QTest::addRow("RX type %d, TX type %d, RX commit", rx, tx) << rx << tx << true;
            QTest::addRow("RX type %d, TX type %d, TX commit", rx, tx) << rx << tx << false;
        }
    }
}

// A used channel read from the image stays itself when a frequency is committed into its row,
// whatever tone types it holds: its other cells stay, nothing of its record is reset at once, and
// the next save keeps every byte that its texts do not carry.
void TstChannelModel::usedChannelKeepsItself()
{
    QFETCH(int, rxType);
    QFETCH(int, txType);
    QFETCH(bool, receive);
    Fixture f;
    constexpr int slot = 21;
    // 446.00625, 5 MHz below; TX off, reverse, compander, talk around; DTMF memory 5; both sides'
    // CTCSS 88.5 and DCS 023; DTMF with its selections, lock-out, PTT IDs, squelch, scrambler and
    // the name AB.
    QByteArray record = Record("04 46 00 62 00 05 00 00 00 0b ca 50 09 09 13 13 "
                               "01 02 03 41 42 20 20 20 20 20 01 00 21 03 01 00");
    record[0x0B] = char(0x50 | rxType << 2 | txType);
    f.bytes().setSlice(ChannelRecordAddress(slot), record);
    SetChannelMarkedEmpty(f.bytes(), slot, false);
    SetScanSkipped(f.bytes(), slot, false);
    f.model.RefreshData();
    const QString shown[] = {
        QStringLiteral("None"), QStringLiteral("88.5"), QStringLiteral("D023N"), {}};
    QStringList cells = Cells(QStringLiteral("446.00625|441.00625|AB     |5K|12.5K|Low|%1|%2|DTMF")
                                  .arg(shown[rxType], shown[txType]));
    QCOMPARE(f.row(slot), cells);

    const ChannelNotices notices = receive
        ? f.model.setChannelRx(slot, QStringLiteral("446.0125"))
        : f.model.setChannelTx(slot, QStringLiteral("441.0125"), cells[1]);
    QVERIFY(!notices.txAboveMaximum && !notices.splitTooWide);
    if (receive) {
        cells[0] = QStringLiteral("446.01250");
    } else {
        cells[1] = QStringLiteral("441.01250");
        if (txType == 3)
            cells[7] = QStringLiteral("None");  // a transmit frequency gives a blank tone "None"
    }
    QCOMPARE(f.row(slot), cells);
    QCOMPARE(f.record(slot), record);
    QVERIFY(!IsChannelMarkedEmpty(f.bytes(), slot));
    QVERIFY(!IsScanSkipped(f.bytes(), slot));

    // Saved: the frequencies and offset from the texts; a blank tone has no encoding and leaves
    // its side without a tone, its codes kept. Every other byte is the channel's own.
    f.model.SaveData();
    QByteArray saved = record;
    saved.replace(0, 8,
                  receive ? Record("04 46 01 25 00 05 00 62") : Record("04 46 00 62 00 04 99 37"));
    saved[0x0B] = char(0x50 | (rxType == 3 ? 0 : rxType << 2) | (txType == 3 ? 0 : txType));
    QCOMPARE(f.record(slot), saved);
    QVERIFY(!IsScanSkipped(f.bytes(), slot));
}

void TstChannelModel::listCommit_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("rxTone");  // the row's receive tone and signalling before
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("old");   // the editor's text when it got the focus
    QTest::addColumn<QString>("cell");  // the edited cell afterwards
    QTest::addColumn<int>("squelch");   // the record's squelch byte, 0xEE before

    QTest::newRow("signalling on with a tone") << int(M::ColSignal) << "88.5"
                                               << "Off"
                                               << "DTMF"
                                               << "Off"
                                               << "DTMF" << 3;
    QTest::newRow("tone off with signalling") << int(M::ColRxTone) << "88.5"
                                              << "DTMF"
                                              << "None"
                                              << "88.5"
                                              << "None" << 2;
    QTest::newRow("tone on, signalling off") << int(M::ColRxTone) << "None"
                                             << "Off"
                                             << "D23"
                                             << "None"
                                             << "D023N" << 1;
    QTest::newRow("carrier") << int(M::ColSignal) << "None"
                             << "DTMF"
                             << "Off"
                             << "DTMF"
                             << "Off" << 0;
    QTest::newRow("same text, no squelch") << int(M::ColSignal) << "88.5"
                                           << "DTMF"
                                           << "DTMF"
                                           << "DTMF"
                                           << "DTMF" << 0xEE;
    QTest::newRow("typed otherwise counts as a change") << int(M::ColRxTone) << "88.5"
                                                        << "Off"
                                                        << "88.50"
                                                        << "88.5"
                                                        << "88.5" << 1;
    QTest::newRow("a tone off the list falls back") << int(M::ColRxTone) << "67.0"
                                                    << "Off"
                                                    << "300"
                                                    << "67.0"
                                                    << "67.0" << 1;
    QTest::newRow("transmit tone sets no squelch") << int(M::ColTxTone) << "None"
                                                   << "Off"
                                                   << "D754I"
                                                   << "None"
                                                   << "D754I" << 0xEE;
    QTest::newRow("choice list without a pick") << int(M::ColStep) << "88.5"
                                                << "Off"
                                                << ""
                                                << "5K"
                                                << "" << 0xEE;
    // No list commits into a column of typed texts: the cell and the record keep theirs.
    QTest::newRow("not into a frequency") << int(M::ColTxFreq) << "88.5"
                                          << "Off"
                                          << "88.5"
                                          << "None"
                                          << "446.00625" << 0xEE;
    QTest::newRow("not into a name") << int(M::ColName) << "88.5"
                                     << "DTMF"
                                     << "Off"
                                     << "88.5"
                                     << "" << 0xEE;
}

// A committed list editor: a tone column takes the tone the text stands for, and a changed
// receive tone or signalling writes the squelch mode of the row's texts at once.
void TstChannelModel::listCommit()
{
    QFETCH(int, col);
    QFETCH(QString, rxTone);
    QFETCH(QString, signal);
    QFETCH(QString, typed);
    QFETCH(QString, old);
    QFETCH(QString, cell);
    QFETCH(int, squelch);
    Fixture f;
    const auto text = [](const QString &t) {
        return t == u"None" ? Text(Language::English, 1137)
            : t == u"Off"   ? Text(Language::English, 1877)
                            : t;
    };
    constexpr int slot = 3;
    const int at = ChannelRecordAddress(slot) + ChannelField::SquelchMode;
    f.setRow(slot,
             Cells(QStringLiteral("446.00625|446.00625||5K|25K|High|%1|None|%2")
                       .arg(text(rxTone), text(signal))));
    f.bytes().setByte(at, 0xEE);
    MemoryImage image = f.bytes();

    f.model.CommitList(slot, col, text(typed), text(old));
    QCOMPARE(f.model.cellText(slot, col), text(cell));
    QCOMPARE(int(f.bytes().byte(at)), squelch);
    image.setByte(at, uint8_t(squelch));
    QCOMPARE(f.bytes(), image);
}

// Bytes the memory map wrote into the record of a row shown empty survive the saves while the
// image holds them and the row gets no channel; then the record is emptied again.
void TstChannelModel::writtenRecordOfAnEmptyRow()
{
    Fixture f;
    f.model.RefreshData();
    constexpr int slot = 9;
    const int base = ChannelRecordAddress(slot);
    const QByteArray written = Record("00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff "
                                      "01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10");
    const QByteArray zeros(ChannelField::Size, '\0');
    const auto write = [&] { f.bytes().setSlice(base, written); };

    write();
    f.model.KeepWrittenRecords({0x0100, base + 0x1F});  // an empty-map byte and the record's last
    f.model.SaveData();
    f.model.SaveData();
    QCOMPARE(f.record(slot), written);
    QVERIFY(IsChannelMarkedEmpty(f.bytes(), slot));
    QCOMPARE(f.record(slot + 1), zeros);

    // Changed since: emptied, and the written bytes are forgotten.
    f.bytes().setByte(base + 1, 0x12);
    f.model.SaveData();
    QCOMPARE(f.record(slot), zeros);
    write();
    f.model.SaveData();
    QCOMPARE(f.record(slot), zeros);

    // A receive frequency makes the row a channel whose record comes from its cells.
    write();
    f.model.KeepWrittenRecords({base});
    f.model.setChannelRx(slot, QStringLiteral("446.00625"));
    f.model.setChannelRx(slot, QString());
    write();
    f.model.SaveData();
    QCOMPARE(f.record(slot), zeros);

    // A refresh that shows the written record as a channel forgets it as well.
    f.bytes().setSlice(base, Record(FullRecord));
    f.model.KeepWrittenRecords({base + 4});
    f.model.RefreshData();
    QCOMPARE(f.row(slot), Cells(FullRow));
    f.model.setChannelRx(slot, QString());
    f.model.SaveData();
    QCOMPARE(f.record(slot), zeros);
}

// Only rows 1..203 and columns 1..9 hold texts; every change of one is reported, once.
void TstChannelModel::cellsOutsideTheRows()
{
    Fixture f;
    QSignalSpy changed(&f.model, &ChannelModel::cellChanged);
    const std::initializer_list<std::pair<int, int>> outside{
        {0, 1}, {204, 1}, {1, M::ColLabel}, {1, M::ColMore}, {-1, 3}};
    for (const auto &[row, col] : outside) {
        f.model.setCellText(row, col, QStringLiteral("x"));
        QCOMPARE(f.model.cellText(row, col), QString());
    }
    QCOMPARE(changed.count(), 0);

    f.model.setCellText(ChannelSlot::VFO, M::ColName, QStringLiteral("Via"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0), QVariantList({int(ChannelSlot::VFO), int(M::ColName)}));
    f.model.BlankRow(ChannelSlot::VFO);
    QCOMPARE(changed.count(), 10);
    QCOMPARE(f.model.cellText(ChannelSlot::VFO, M::ColName), QString());
}

// The rules the edit dialog applies to its own fields change no row and no image byte.
void TstChannelModel::dialogRulesTouchNothing()
{
    Fixture f(0x02);
    f.model.RefreshData();
    f.setRow(5, Cells(FullRow));
    const MemoryImage image = f.bytes();
    const QStringList row = f.row(5);
    QSignalSpy changed(&f.model, &ChannelModel::cellChanged);

    const M::FreqEdit rx = f.model.EditRx(QStringLiteral("150"), QStringLiteral("145.00000"), true);
    QCOMPARE(rx.text, QStringLiteral("150.00000"));
    QVERIFY(rx.taken);
    const M::NewChannel fresh = f.model.NewChannelRow(rx.text);
    QCOMPARE(fresh.row[M::ColTxFreq], QStringLiteral("145.99750"));
    QVERIFY(fresh.notices.txAboveMaximum);
    const M::FreqEdit tx = f.model.EditTx(rx.text, QStringLiteral("144"));
    QCOMPARE(tx.text, QStringLiteral("144.00000"));
    QCOMPARE(f.model.NormalizeTone(QStringLiteral("D89"), QString()), QStringLiteral("D077N"));

    QCOMPARE(changed.count(), 0);
    QCOMPARE(f.row(5), row);
    QCOMPARE(f.bytes(), image);
}

QTEST_GUILESS_MAIN(TstChannelModel)
#include "tst_channel_model.moc"

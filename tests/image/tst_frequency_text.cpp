// Frequency normalisation, the tone list and the main caption.
#include "FrequencyText.h"
#include "ToneList.h"

#include <QtTest>

// Qt Test cases for the frequency text helpers; each slot ending in _data fills the rows that the
// slot of the same name reads back with QFETCH.
class TstFrequencyText : public QObject {
    Q_OBJECT
private slots:
    void normalize_data();
    void normalize();
    void commaLocaleRoundTrips();
    void leadingNumber_data();
    void leadingNumber();
    void toneList();
    void toneListInCommaLocale();
    void mainCaption_data();
    void mainCaption();
};

// Every expected text has five decimals, and only a value above the band's maximum sets the above
// flag; a value below the minimum, or text with no number, gives the minimum with the flag clear.
void TstFrequencyText::normalize_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("tx");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("above");

    QTest::newRow("6.25 point kept") << 0x31 << false << "446.00625" << "446.00625" << false;
    // The expected values are the higher of the 5 kHz and 6.25 kHz steps at or below the input:
    // 446.0123 gives 446.010 rather than the nearer 446.0125, while 446.013 reaches 446.0125.
    QTest::newRow("5 kHz nearer") << 0x31 << false << "446.0123" << "446.01000" << false;
    QTest::newRow("6.25 kHz nearer") << 0x31 << false << "446.013" << "446.01250" << false;
    QTest::newRow("both rasters") << 0x31 << false << "446.025" << "446.02500" << false;
    // The input counts as rounded to five decimals first: 446.006246 becomes 446.00625, a 6.25 kHz
    // step, and is kept, while 446.006244 becomes 446.00624 and falls to 446.005.
    QTest::newRow("rounds up to point") << 0x31 << false << "446.006246" << "446.00625" << false;
    QTest::newRow("just below point") << 0x31 << false << "446.006244" << "446.00500" << false;
    QTest::newRow("435.00999") << 0x31 << false << "435.00999" << "435.00625" << false;
    QTest::newRow("VHF 5 kHz") << 0x03 << false << "145.0123" << "145.01000" << false;
    // 173.9975 is the band maximum but lies on neither raster, so it falls to 173.995; the next
    // row clamps to the maximum itself, unrastered.
    QTest::newRow("maximum rastered") << 0x03 << false << "173.9975" << "173.99500" << false;
    QTest::newRow("above max clamped") << 0x03 << false << "174" << "173.99750" << true;
    QTest::newRow("below min") << 0x03 << false << "100" << "136.00000" << false;
    QTest::newRow("TX above max") << 0x02 << true << "146.5" << "145.99750" << true;
    QTest::newRow("TX below min") << 0x02 << true << "143" << "144.00000" << false;
    QTest::newRow("empty") << 0x31 << false << "" << "400.00000" << false;
    QTest::newRow("letters") << 0x31 << false << "abc" << "400.00000" << false;
    QTest::newRow("period only") << 0x31 << false << "." << "400.00000" << false;
    // Only the number before the second period is read, so 446.0.1 reads as 446.0.
    QTest::newRow("two periods") << 0x31 << false << "446.0.1" << "446.00000" << false;
    QTest::newRow("leading blanks") << 0x31 << false << "  446.5" << "446.50000" << false;
    QTest::newRow("huge number") << 0x31 << true << "99999999999999999999" << "489.99500" << true;
    // The comma ends the number after 4, below the minimum of 400, so the minimum is given.
    QTest::newRow("rejected comma text") << 0x31 << true << "4,4,6" << "400.00000" << false;
    QTest::newRow("below 100 MHz band") << 0x00 << false << "36.0125" << "36.01250" << false;
}

// Every row runs in the C locale, so the period is the decimal mark in both the input and the
// expected text.
void TstFrequencyText::normalize()
{
    QFETCH(int, code);
    QFETCH(bool, tx);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(bool, above);
    const BandLimitSet limits = BandLimits(uint8_t(code));
    const QLocale c = QLocale::c();
    const NormalizedFreq n = tx ? NormalizeTxFreq(text, limits, c) : NormalizeRxFreq(text, limits, c);
    QCOMPARE(n.text, result);
    QCOMPARE(n.aboveMaximum, above);
}

// In a German locale the result uses a comma, and a result fed back to either normaliser comes out
// unchanged.
void TstFrequencyText::commaLocaleRoundTrips()
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const BandLimitSet limits = BandLimits(0x31);
    const NormalizedFreq a = NormalizeRxFreq(QStringLiteral("446,00625"), limits, de);
    QCOMPARE(a.text, QStringLiteral("446,00625"));
    QCOMPARE(NormalizeRxFreq(a.text, limits, de).text, a.text);
    QCOMPARE(NormalizeTxFreq(a.text, limits, de).text, a.text);
    // A period still reads as the decimal mark (the leading-number reader).
    QCOMPARE(NormalizeRxFreq(QStringLiteral("446.013"), limits, de).text, QStringLiteral("446,01250"));
    // 1 lies below the 400 minimum of code 0x31, so the minimum comes back in the locale's form.
    QCOMPARE(NormalizeRxFreq(QStringLiteral("1"), limits, de).text, QStringLiteral("400,00000"));
}

// The reader skips leading blanks, takes digits with at most one period and stops at anything
// else; text without a number reads as 0.
void TstFrequencyText::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "49" << 49.0;
    QTest::newRow("trailing letters") << "35abc" << 35.0;
    QTest::newRow("decimals") << "446.0125x" << 446.0125;
    QTest::newRow("leading period") << ".5" << 0.5;
    QTest::newRow("second period stops") << "1.2.3" << 1.2;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("blanks first") << "  7" << 7.0;
}

void TstFrequencyText::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(ReadLeadingNumber(text), value);
}

// 1076 entries: the none text, 51 numeric tones, then 512 codes ending in N and 512 ending in I,
// three octal digits each. A code sits at 52 plus its octal value for N, 564 plus it for I: D051
// is 41, so D051N is at 93 and D051I at 605.
void TstFrequencyText::toneList()
{
    const QStringList list = BuildToneList(QStringLiteral("None"), QLocale::c());
    QCOMPARE(list.size(), 1076);
    const struct { int index; const char *text; } rows[] = {
        {0, "None"},     {1, "62.5"},     {2, "67.0"},     {10, "88.5"},   {14, "100.0"},
        {51, "254.1"},   {52, "D000N"},   {71, "D023N"},   {93, "D051N"},  {563, "D777N"},
        {564, "D000I"},  {605, "D051I"},  {1075, "D777I"},
    };
    for (const auto &r : rows)
        QCOMPARE(list.at(r.index), QString::fromLatin1(r.text));
    QStringList copy = list;
    // removeDuplicates returns how many entries it dropped, so 0 proves all entries differ.
    QCOMPARE(copy.removeDuplicates(), 0);
}

void TstFrequencyText::toneListInCommaLocale()
{
    // The none text is taken as given, and only the numeric tones follow the locale's decimal
    // mark.
    const QStringList list = BuildToneList(QStringLiteral("无"), QLocale(QLocale::German));
    QCOMPARE(list.at(0), QStringLiteral("无"));
    QCOMPARE(list.at(1), QStringLiteral("62,5"));
    QCOMPARE(list.at(51), QStringLiteral("254,1"));
    QCOMPARE(list.at(52), QStringLiteral("D000N"));
}

// Each caption is the fixed head plus the code's limits without trailing zeros; fileAfter is the
// name after the call, which removes one trailing backslash, so two leave one.
void TstFrequencyText::mainCaption_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fileAfter");
    const QString head = QStringLiteral("MORVA ZR-614  [MORVA ZR-614: ");
    QTest::newRow("0x31") << 0x31 << "Untitled" << head + "RX(400-489.995MHz) TX(400-489.995MHz)]"
                          << "Untitled";
    QTest::newRow("0x02, one backslash") << 0x02 << "a\\" << head + "RX(136-173.9975MHz) TX(144-145.9975MHz)]"
                                         << "a";
    QTest::newRow("two backslashes keep one") << 0x10 << "b\\\\" << head + "RX(245-245.9875MHz) TX(245-245.9875MHz)]"
                                              << "b\\";
    QTest::newRow("empty name") << 0x31 << "" << head + "RX(400-489.995MHz) TX(400-489.995MHz)]" << "";
}

void TstFrequencyText::mainCaption()
{
    QFETCH(int, code);
    QFETCH(QString, fileName);
    QFETCH(QString, caption);
    QFETCH(QString, fileAfter);
    QCOMPARE(BuildMainCaption(BandLimits(uint8_t(code)), fileName, QLocale::c()), caption);
    QCOMPARE(fileName, fileAfter);
    QString name;
    // With a German locale the band text uses a comma as well.
    QVERIFY(BuildMainCaption(BandLimits(0x31), name, QLocale(QLocale::German)).endsWith("TX(400-489,995MHz)]"));
}

QTEST_APPLESS_MAIN(TstFrequencyText)
#include "tst_frequency_text.moc"

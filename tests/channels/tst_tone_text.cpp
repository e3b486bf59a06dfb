// The keystroke rule and the normalisation of typed tone texts.
#include "ToneList.h"
#include "ToneText.h"

#include <QtTest>

// Tests two functions, each against a table of cases. ToneKeyFilter takes a box's text, the count
// of selected characters, the key pressed and the locale's decimal mark, and returns the key to
// type (0 when refused, sometimes changed, as 'd' to 'D' or ',' to '.') and whether the list
// should drop down. NormalizeToneText turns a finished text into an entry of the list that
// BuildToneList makes, or into the fallback it is given ("OLD" here). typedSequences chains the
// two: each key goes through the filter as a box would take it, and the text formed is then
// normalized.
class TstToneText : public QObject {
    Q_OBJECT
private slots:
    void keyFilter_data();
    void keyFilter();
    void typedSequences_data();
    void typedSequences();
    void normalize_data();
    void normalize();
    void normalizeInCommaLocale();
};

void TstToneText::keyFilter_data()
{
    const QChar point = u'.';
    const QChar comma = u',';
    QTest::addColumn<QChar>("mark");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("dropDown");

    QTest::newRow("digit over all selected")
        << point << "88.5" << 4 << int('1') << int('1') << true;
    QTest::newRow("digit into empty") << point << "" << 0 << int('7') << int('7') << true;
    QTest::newRow("fifth CTCSS char") << point << "100." << 0 << int('0') << int('0') << true;
    QTest::newRow("sixth CTCSS char refused, still drops")
        << point << "100.0" << 0 << int('1') << 0 << true;
    QTest::newRow("fourth DCS char") << point << "D12" << 0 << int('3') << int('3') << true;
    QTest::newRow("fifth DCS digit refused") << point << "D123" << 0 << int('4') << 0 << true;
    QTest::newRow("period") << point << "88" << 0 << int('.') << int('.') << false;
    QTest::newRow("period into empty") << point << "" << 0 << int('.') << 0 << false;
    QTest::newRow("second period") << point << "8.8" << 0 << int('.') << 0 << false;
    QTest::newRow("period at four chars") << point << "1000" << 4 << int('.') << 0 << false;
    QTest::newRow("d made upper") << point << "67.0" << 4 << int('d') << int('D') << true;
    QTest::newRow("D without selection") << point << "67" << 0 << int('D') << 0 << true;
    QTest::newRow("n suffix") << point << "D023" << 0 << int('n') << int('N') << true;
    QTest::newRow("i suffix") << point << "D754" << 0 << int('i') << int('I') << true;
    QTest::newRow("suffix too early") << point << "D02" << 0 << int('N') << 0 << true;
    QTest::newRow("suffix on CTCSS") << point << "88.5" << 0 << int('I') << 0 << true;
    // Key 8 is Backspace; it passes on any text, so a typed suffix can always be taken back.
    QTest::newRow("backspace") << point << "D754I" << 0 << 8 << 8 << false;
    QTest::newRow("letter") << point << "" << 0 << int('x') << 0 << false;
    // Either mark types the locale's own, once.
    QTest::newRow("comma, point locale") << point << "88" << 0 << int(',') << int('.') << false;
    QTest::newRow("period, comma locale") << comma << "88" << 0 << int('.') << int(',') << false;
    QTest::newRow("comma, comma locale") << comma << "88" << 0 << int(',') << int(',') << false;
    QTest::newRow("second mark, comma locale") << comma << "8,8" << 0 << int('.') << 0 << false;
    QTest::newRow("period after a comma") << point << "8,8" << 0 << int('.') << 0 << false;
    QTest::newRow("comma into empty") << comma << "" << 0 << int(',') << 0 << false;
}

void TstToneText::keyFilter()
{
    QFETCH(QChar, mark);
    QFETCH(QString, text);
    QFETCH(int, selected);
    QFETCH(int, key);
    const ToneKey r = ToneKeyFilter(text, selected, key, mark);
    QTEST(r.key, "result");
    QTEST(r.dropDown, "dropDown");
}

// The worked examples: keys typed into a field that opened with its text selected.
void TstToneText::typedSequences_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("formed");
    QTest::addColumn<QString>("normalized");

    QTest::newRow("88.5") << "88.5" << "88.5" << "88.5";
    QTest::newRow("67") << "67" << "67" << "67.0";
    QTest::newRow("D23") << "D23" << "D23" << "D023N";
    QTest::newRow("d754i") << "d754i" << "D754I" << "D754I";
    QTest::newRow("D89") << "D89" << "D89" << "D077N";
    QTest::newRow("D999") << "D999" << "D999" << "D777N";
    QTest::newRow("D") << "D" << "D" << "D000N";
    QTest::newRow("300") << "300" << "300" << "OLD";
    QTest::newRow("50") << "50" << "50" << "OLD";
    QTest::newRow("88.4") << "88.4" << "88.4" << "OLD";
}

void TstToneText::typedSequences()
{
    QFETCH(QString, keys);
    const QStringList tones = BuildToneList(QStringLiteral("None"), QLocale::c());
    // The field opens on "62.5", all four characters selected. A refused key is skipped; the first
    // key taken replaces the whole selection and then clears it. For "d754i", 'd' comes back as
    // 'D' and replaces "62.5", then 7, 5 and 4 append, and 'i' comes back as 'I', giving "D754I".
    QString text = QStringLiteral("62.5");
    int selected = int(text.size());
    for (const QChar c : keys) {
        const ToneKey r = ToneKeyFilter(text, selected, c.unicode(), u'.');
        if (r.key == 0)
            continue;
        if (selected > 0)
            text.clear();
        selected = 0;
        text += QChar(r.key);
    }
    QTEST(text, "formed");
    QTEST(NormalizeToneText(text, QStringLiteral("OLD"), tones, QLocale::c()), "normalized");
}

void TstToneText::normalize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    // Empty text and texts that start with a letter other than upper-case D give "None", the name
    // passed to BuildToneList. A number below the list, or one that does not parse, gives the
    // fallback. "D12.6" rounds its fraction to 13.
    QTest::newRow("empty") << "" << "None";
    QTest::newRow("letter") << "x1" << "None";
    QTest::newRow("lower d") << "d23" << "None";
    QTest::newRow("trailing zero") << "88.50" << "88.5";
    QTest::newRow("lowest") << "62.5" << "62.5";
    QTest::newRow("highest") << "254.1" << "254.1";
    QTest::newRow("below list") << "62.4" << "OLD";
    QTest::newRow("not a number") << "8a" << "OLD";
    QTest::newRow("DCS fraction rounds") << "D12.6" << "D013N";
    QTest::newRow("DCS octal 8 in units") << "D128I" << "D127I";
    QTest::newRow("DCS no digits") << "DI" << "D000I";
}

void TstToneText::normalize()
{
    QFETCH(QString, text);
    const QStringList tones = BuildToneList(QStringLiteral("None"), QLocale::c());
    QTEST(NormalizeToneText(text, QStringLiteral("OLD"), tones, QLocale::c()), "result");
}

// The list carries the locale's mark; a text typed with the period still finds its entry.
void TstToneText::normalizeInCommaLocale()
{
    // A German locale uses the comma as its mark, so the list holds "88,5". A text typed with the
    // period still normalizes to that entry, and "100" gains the locale's ",0".
    const QLocale de(QLocale::German, QLocale::Germany);
    const QStringList tones = BuildToneList(QStringLiteral("None"), de);
    QCOMPARE(NormalizeToneText(QStringLiteral("88.5"), QStringLiteral("OLD"), tones, de), QStringLiteral("88,5"));
    QCOMPARE(NormalizeToneText(QStringLiteral("88,5"), QStringLiteral("OLD"), tones, de), QStringLiteral("88,5"));
    QCOMPARE(NormalizeToneText(QStringLiteral("100"), QStringLiteral("OLD"), tones, de), QStringLiteral("100,0"));
    QCOMPARE(NormalizeToneText(QStringLiteral("88.4"), QStringLiteral("OLD"), tones, de), QStringLiteral("OLD"));
}

// Neither function needs widgets, so the test runs without a QApplication.
QTEST_APPLESS_MAIN(TstToneText)
#include "tst_tone_text.moc"

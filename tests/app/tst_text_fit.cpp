// Every window and dialog in both languages, shown offscreen with the fonts the program runs
// with: no caption, header, entry, button or text box has less room than its text needs (a text
// box: the longest text it takes). Also: every character of the tone table advances alike, and
// the function settings keep their places when a field appears.
#include "FakeMainWindowOps.h"
#include "FiveToneStandard.h"
#include "frm2Tone.h"
#include "frm5Tone.h"
#include "frmAbout.h"
#include "frmChannel.h"
#include "frmclone.h"
#include "frmComPort.h"
#include "frmDTMF.h"
#include "frmEdit.h"
#include "frmEmb.h"
#include "frmEmg.h"
#include "frmkey.h"
#include "frmMemoryMap.h"
#include "frmModel.h"
#include "frmNote.h"
#include "frmOption.h"
#include "frmSC.h"
#include "frmSpecial.h"
#include "frmSpecial1.h"
#include "frmSpecialDTMF.h"
#include "ImageFiles.h"
#include "ImageState.h"
#include "LinkSetup.h"
#include "MDIForm1.h"
#include "Program.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"
#include "SignallingState.h"
#include "TextFit.h"
#include "ToneTableFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One program with everything a window of it may need; windows are made on demand and the
// harness owns them.
struct Harness {
    // The registry file goes into this temporary folder, so no row reads or writes settings kept
    // by an earlier row; QTemporaryDir removes the folder when the harness goes.
    QTemporaryDir dir;
    Program program;
    // Declared after program because members are built in declaration order and the prompter is
    // built from the program.
    StrictPrompter prompter{program};
    ScriptedFileChooser chooser;
    FakeOps ops;
    SignallingState signalling;
    FileState files;
    // Made only by mainWindow(). Its unique_ptr is destroyed after the destructor body, so the
    // windows in owned are deleted while the main window still exists.
    std::unique_ptr<MDIForm1> main;
    // When a widget here has already been deleted as the child of an earlier-deleted window,
    // QPointer reads null, and deleting null does nothing.
    std::vector<QPointer<QWidget>> owned;  // a composer may be its owner's child

    explicit Harness(int language)
    {
        // Keeps registry reads and writes inside the temporary folder, away from the user's own
        // settings.
        program.registry.path = dir.filePath(QStringLiteral("registry.ini"));
        // The C locale gives every row the same decimal mark and number format, whatever the
        // machine's locale is.
        program.locale = QLocale::c();
        program.setFileChooser(chooser);
        // Set before any window is made. mainWindow() reads it back before loading the main
        // window.
        program.CurrentLanguage = uint8_t(language);
        // Default image first, then the model limits applied to it. Every window is built on this
        // same starting image.
        LoadDefaultImage(program.image);
        ApplyModelLimits(program.image);
    }

    ~Harness()
    {
        // Deletes in reverse order of making, so a window built on another (a special-call dialog
        // on its DTMF dialog, a composer on its five-tone dialog) goes before the window it uses.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            delete it->data();
    }

    template <typename W, typename... Args>
    W *make(Args &&...args)
    {
        // Raw new with no parent. The harness deletes it unless a parent deletes it first.
        W *w = new W(std::forward<Args>(args)...);
        owned.push_back(w);
        return w;
    }

    // The main window, loaded (which always starts in English) and switched to the language.
    MDIForm1 &mainWindow()
    {
        if (!main) {
            // Read before the window is made and loaded, so the requested language is still known
            // if loading sets CurrentLanguage back to English.
            const uint8_t language = program.CurrentLanguage;
            main = std::make_unique<MDIForm1>(program);
            main->MDIForm_Load();
            // Switches by the same toolbar key a user clicks, so the captions come from the
            // window's own language switch.
            if (language == Language::Chinese)
                main->MainBar_ToolClick(QStringLiteral("miChinese"));
        }
        // Later calls return the same window, so the grid and the edit dialog of one row share one
        // main window.
        return *main;
    }
};

using Maker = std::function<QWidget *(Harness &)>;

// One row of the table: the name becomes the data tag, and make builds the widget on the harness
// of that row.
struct Window {
    const char *name;
    Maker make;
};

// The five-tone dialog with every standard name somewhere in its call list, and message calls of
// the widest characters.
frm5Tone *FiveToneWithAllStandards(Harness &h)
{
    // Owned by the harness, so the composers below can be built on it and it outlives them.
    auto *w = h.make<frm5Tone>(h.program, h.ops, h.signalling);
    const QStringList names = FiveTone::StandardNames();
    // Standard name i goes into row i + 1, one name per row from row 1 down, so every standard's
    // text is measured in the standard column.
    for (int i = 0; i < names.size(); ++i)
        w->setCellText(i + 1, frm5Tone::ColStandard, names.at(i));
    // The send texts come from the program's text table, so message cells are measured in the
    // current language.
    const FiveTone::MessageTexts texts{h.program.text(12014), h.program.text(12015)};
    // Rows 1 to 6 get two IDs times three messages: row 1 is AAAAA with the W message, row 6 is
    // 00000 with the digit message. The standard column keeps its names.
    int row = 1;
    for (const char *id : {"AAAAA", "00000"}) {
        for (const char *message : {"WWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMM", "0000000000000000"}) {
            w->setCellText(row, frm5Tone::ColKind, texts.send);
            w->setCellText(row, frm5Tone::ColCode,
                           FiveTone::MessageCellText(QString::fromLatin1(id),
                                                     QString::fromLatin1(message), texts));
            ++row;
        }
    }
    return w;
}

// everyTextFits_data makes two rows from each entry, one English and one Chinese.
const Window Windows[] = {
    {"main window", [](Harness &h) -> QWidget * { return &h.mainWindow(); }},
    {"channel grid", [](Harness &h) -> QWidget * { return &h.mainWindow().ChannelWindow(); }},
    {"channel edit",
     [](Harness &h) -> QWidget * {
         // Built on the main window's channel grid model, the same way the grid opens it.
         return h.make<frmEdit>(h.program, h.mainWindow().ChannelWindow().model());
     }},
    {"model", [](Harness &h) -> QWidget * { return h.make<frmModel>(h.program, h.ops); }},
    {"port",
     [](Harness &h) -> QWidget * {
         const SerialPortMap ports({{QStringLiteral("/dev/ttyUSB0"),
                                     QStringLiteral("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"),
                                     QStringLiteral("FTDI FT232R USB UART"), true}},
                                   QString());
         // A port map with one entry. The last argument returns true for 1 alone.
         return h.make<frmComPort>(h.program, h.ops, ports, [](int n) { return n == 1; });
     }},
    {"about", [](Harness &h) -> QWidget * { return h.make<frmAbout>(h.program); }},
    {"memory map", [](Harness &h) -> QWidget * { return h.make<frmMemoryMap>(h.program); }},
    {"radio information", [](Harness &h) -> QWidget * { return h.make<frmEmb>(h.program); }},
    {"transfer",
     [](Harness &h) -> QWidget * {
         // A default-built TransferSetup.
         return h.make<frmclone>(h.program, h.ops, h.files, TransferSetup{});
     }},
    {"function settings",
     [](Harness &h) -> QWidget * { return h.make<frmOption>(h.program, h.ops); }},
    {"function settings, password and lock list shown",
     [](Harness &h) -> QWidget * {
         auto *w = h.make<frmOption>(h.program, h.ops);
         // Ticking box 3 shows the password field, and entry 1 of list 0 shows the lock list.
         // functionSettingsKeepTheirPlaces toggles the same two controls.
         w->Check1(3)->setChecked(true);
         w->Combo1(0)->setCurrentIndex(1);
         return w;
     }},
    {"key lock", [](Harness &h) -> QWidget * { return h.make<frmkey>(h.program, h.ops); }},
    {"scan", [](Harness &h) -> QWidget * { return h.make<frmSC>(h.program, h.ops); }},
    {"emergency", [](Harness &h) -> QWidget * { return h.make<frmEmg>(h.program, h.ops); }},
    {"DTMF",
     [](Harness &h) -> QWidget * { return h.make<frmDTMF>(h.program, h.ops, h.signalling); }},
    {"DTMF special call",
     [](Harness &h) -> QWidget * {
         // The DTMF dialog is made first, so the harness deletes the special-call dialog before
         // it.
         auto *dtmf = h.make<frmDTMF>(h.program, h.ops, h.signalling);
         return h.make<frmSpecialDTMF>(h.program, *dtmf, h.signalling);
     }},
    {"DTMF special call, PTT ID",
     [](Harness &h) -> QWidget * {
         auto *dtmf = h.make<frmDTMF>(h.program, h.ops, h.signalling);
         auto *w = h.make<frmSpecialDTMF>(h.program, *dtmf, h.signalling);
         w->Combo1()->setCurrentIndex(frmSpecialDTMF::PttId);
         return w;
     }},
    {"two-tone", [](Harness &h) -> QWidget * { return h.make<frm2Tone>(h.program, h.ops); }},
    {"two-tone, decode tab",
     [](Harness &h) -> QWidget * {
         auto *w = h.make<frm2Tone>(h.program, h.ops);
         // Tab index 1 is the decode tab, which holds other controls to measure.
         w->SSTab1()->setCurrentIndex(1);
         return w;
     }},
    {"five-tone", [](Harness &h) -> QWidget * { return FiveToneWithAllStandards(h); }},
    {"five-tone begin and end code composer",
     [](Harness &h) -> QWidget * {
         return h.make<frmSpecial>(h.program, h.signalling, *FiveToneWithAllStandards(h));
     }},
    {"five-tone call list composer",
     [](Harness &h) -> QWidget * {
         return h.make<frmSpecial1>(h.program, *FiveToneWithAllStandards(h));
     }},
    // The composers' other call types show other fields.
    {"five-tone begin and end code composer, ANI",
     [](Harness &h) -> QWidget * {
         auto *w = h.make<frmSpecial>(h.program, h.signalling, *FiveToneWithAllStandards(h));
         // Entry 1 of the call type list is the ANI call named in the row.
         w->Combo1()->setCurrentIndex(1);
         return w;
     }},
    {"five-tone call list composer, ANI",
     [](Harness &h) -> QWidget * {
         auto *w = h.make<frmSpecial1>(h.program, *FiveToneWithAllStandards(h));
         w->Combo1()->setCurrentIndex(1);
         return w;
     }},
    {"communication note",
     [](Harness &h) -> QWidget * { return h.make<frmNote>(h.program, h.ops); }},
};

// Where each visible control of `root` lies, by the control.
QHash<QWidget *, QRect> Places(QWidget *root)
{
    QHash<QWidget *, QRect> places;
    // findChildren looks at all descendants. Only visible controls count, so hidden fields that
    // appear later are not compared.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (w->isVisible())
            places.insert(w, QRect(w->mapTo(root, QPoint(0, 0)), w->size()));
    }
    return places;
}

}  // namespace

class TstTextFit : public QObject {
    Q_OBJECT
private slots:
    void everyTextFits_data();
    void everyTextFits();
    void toneTableHasEvenAdvances_data();
    void toneTableHasEvenAdvances();
    void evenFontIsPicked();
    void functionSettingsKeepTheirPlaces_data();
    void functionSettingsKeepTheirPlaces();
};

void TstTextFit::everyTextFits_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("language");
    for (int i = 0; i < int(std::size(Windows)); ++i) {
        // The row index chooses the table entry. The tag is the entry's name plus the language,
        // for example "scan, Chinese".
        QTest::addRow("%s, English", Windows[i].name) << i << int(Language::English);
        QTest::addRow("%s, Chinese", Windows[i].name) << i << int(Language::Chinese);
    }
}

void TstTextFit::everyTextFits()
{
    QFETCH(int, window);
    QFETCH(int, language);
    // A fresh harness per row, so no window or language choice carries over from the row before.
    Harness h(language);
    QWidget *w = Windows[window].make(h);
    // The top-level window is shown first. A widget inside the main window, such as the grid, only
    // shows once its window does.
    w->window()->show();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window()));
    // Lets pending layout and resize events run, so sizes are final before they are measured.
    QApplication::processEvents();
    // ZR_SHOTS_DIR names a folder for a picture of each window, to look at by eye.
    if (const QString shots = qEnvironmentVariable("ZR_SHOTS_DIR"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        // Runs of characters outside A-Z, a-z and 0-9 become one dash: "main window, English"
        // gives "main-window-English.png".
        const QString file = QString::fromLatin1(QTest::currentDataTag())
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                          QStringLiteral("-"));
        QVERIFY(w->window()->grab().save(QDir(shots).filePath(file + QStringLiteral(".png"))));
    }
    const QList<CutText> cuts = FindCutTexts(w);
    // The failure message lists every control found with less room than its text.
    QVERIFY2(cuts.isEmpty(), qPrintable(QLatin1Char('\n') + DescribeCuts(cuts)));
}

void TstTextFit::toneTableHasEvenAdvances_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(Language::English);
    QTest::newRow("Chinese") << int(Language::Chinese);
}

// The tone table lines its columns up with blanks: every character must be as wide as the next,
// whether or not the system calls its font fixed-pitch.
void TstTextFit::toneTableHasEvenAdvances()
{
    QFETCH(int, language);
    Harness h(language);
    frm5Tone *w = FiveToneWithAllStandards(h);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Text7 is the tone table box. Its font must be the 10.5-point font the program picks.
    const QFont font = w->Text7()->font();
    QCOMPARE(font.pointSizeF(), 10.5);
    const QFontMetrics fm(font);
    // Five characters of a kind are measured rather than one, so a difference that rounds away in
    // a single advance still shows.
    const int blanks = fm.horizontalAdvance(QStringLiteral("     "));
    QVERIFY(blanks > 0);
    for (const QChar c : QStringLiteral("iW0123456789.ABCDEF"))
        QVERIFY2(fm.horizontalAdvance(QString(5, c)) == blanks,
                 qPrintable(
                     QStringLiteral("\"%1\" in %2").arg(QString(5, c), QFontInfo(font).family())));
}

// A font whose blanks advance further than its digits is passed over for the next candidate.
void TstTextFit::evenFontIsPicked()
{
    // Starts from the font the program picks. It must pass the test itself for the case below to
    // mean anything.
    const QFont even = FiveTone::ToneTableFont(10.5);
    QVERIFY(FiveTone::HasEvenAdvances(even));
    QFont wideBlanks = even;
    // Word spacing widens only the blank, so this font's digits still advance alike while its
    // blanks advance further.
    wideBlanks.setWordSpacing(4);
    QVERIFY(!FiveTone::HasEvenAdvances(wideBlanks));
    // The first candidate fails and the second passes, so the result is even, whose word spacing
    // is 0.
    QCOMPARE(FiveTone::FirstEvenFont({wideBlanks, even}).wordSpacing(), 0.0);
    // None even: the first stands.
    QFont wider = wideBlanks;
    wider.setWordSpacing(8);
    // Neither candidate passes, so the first one, with spacing 8, is returned, not the second with
    // 4.
    QCOMPARE(FiveTone::FirstEvenFont({wider, wideBlanks}).wordSpacing(), 8.0);
}

void TstTextFit::functionSettingsKeepTheirPlaces_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("password");  // tick the password box, else show the lock list
    for (const int language : {int(Language::English), int(Language::Chinese)}) {
        const char *name = language == Language::English ? "English" : "Chinese";
        QTest::addRow("%s, password", name) << language << true;
        QTest::addRow("%s, lock list", name) << language << false;
    }
}

// A field that appears or becomes usable takes room kept for it: nothing else moves or resizes.
void TstTextFit::functionSettingsKeepTheirPlaces()
{
    QFETCH(int, language);
    QFETCH(bool, password);
    Harness h(language);
    // A stack widget, not one owned by the harness. No other window takes part in this test.
    frmOption w(h.program, h.ops);
    // Both fields start hidden: password unticked, list 0 on entry 0.
    w.Check1(3)->setChecked(false);
    w.Combo1(0)->setCurrentIndex(0);  // by frequency: no lock list
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The field the row makes appear: Text2 for the password, else list 13, the lock list.
    QWidget *appearing = password ? static_cast<QWidget *>(w.Text2()) : w.Combo1(13);
    QVERIFY(!appearing->isVisible());
    const QSize size = w.size();
    // Size and places are taken before the change and compared after it, by the same control
    // pointers.
    const QHash<QWidget *, QRect> before = Places(&w);

    if (password)
        w.Check1(3)->setChecked(true);
    else
        w.Combo1(0)->setCurrentIndex(1);
    // Lets the show and any relayout that the change queued run before measuring again.
    QApplication::processEvents();
    QVERIFY(appearing->isVisible());

    QCOMPARE(w.size(), size);
    const QHash<QWidget *, QRect> after = Places(&w);
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        QWidget *control = it.key();
        // The class name plus any text property is printed on failure, to tell which control
        // moved.
        const QString name = QString::fromLatin1(control->metaObject()->className()) + u' '
            + control->property("text").toString();
        // A control that became hidden reads as an empty QRect from after, so it fails here too.
        QVERIFY2(after.value(control) == it.value(), qPrintable(name));
    }
}

// QTEST_MAIN makes the QApplication the widgets need and runs every private slot.
QTEST_MAIN(TstTextFit)
#include "tst_text_fit.moc"

// The program in both languages beyond its own string table: Qt's own texts (message box buttons,
// the file dialogs, the text boxes' context menus) follow the language commands, Chinese texts
// render with real glyphs, and each help page names exactly the menus and entries shown.
#include "BarControl.h"
#include "DialogTestSupport.h"
#include "FileChooser.h"
#include "frmChannel.h"
#include "HelpPages.h"
#include "MDIForm1.h"
#include "Program.h"
#include "Prompter.h"
#include "QtTranslations.h"
#include "ScriptedPrompter.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <memory>

namespace {

// The main window over a registry of its own. It asks nothing here: any prompt fails the test.
struct Fixture {
    QTemporaryDir dir;
    Program program;
    ScriptedPrompter prompter;
    std::unique_ptr<MDIForm1> window;

    Fixture()
    {
        program.registry.path = dir.filePath(QStringLiteral("registry.ini"));
        program.locale = QLocale::c();
        program.setPrompter(prompter);
        window = std::make_unique<MDIForm1>(program);
        window->MDIForm_Load();
        window->show();
    }
    ~Fixture()
    {
        window.reset();
        QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
    }
    void command(const char *name) { window->MainBar_ToolClick(QString::fromLatin1(name)); }
};

bool HasHan(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// The text of a standard button on the message box the program shows for its prompts.
QString PromptButtonText(QMessageBox::StandardButton button)
{
    MessageBoxPrompter boxes;
    QString text;
    const bool shown = RunModal([&] { boxes.Ask(QStringLiteral("?"), button); },
                                [&](QDialog *dialog) {
                                    if (auto *box = qobject_cast<QMessageBox *>(dialog))
                                        text = box->button(button) ? box->button(button)->text() : QString();
                                });
    return shown ? text : QStringLiteral("<no message box>");
}

QString ButtonText(QMessageBox::StandardButton button)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("?"), button);
    return box.button(button)->text();
}

// The texts of the open dialog the program's file chooser shows: its labels, its buttons and the
// type names its list gives a folder and a file.
QStringList FileDialogTexts()
{
    DialogFileChooser chooser;
    QStringList texts;
    const bool shown = RunModal(
        [&] { chooser.GetOpenFileName(nullptr, QStringLiteral("t"), QString(), QStringLiteral("qk Files (*.qk)")); },
        [&](QDialog *dialog) {
            for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->isVisible() && !label->text().isEmpty())
                    texts << label->text();
            }
            for (const QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
                for (const QAbstractButton *b : box->buttons())
                    texts << b->text();
            }
            const QFileIconProvider types;
            texts << types.type(QFileInfo(QDir::tempPath()))
                  << types.type(QFileInfo(QStringLiteral("a.qk")));
        });
    return shown ? texts : QStringList();
}

QStringList LineEditMenuTexts()
{
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *a : menu->actions()) {
        if (!a->isSeparator())
            texts << a->text();
    }
    return texts;
}

// The first text not in the language asked for (Han characters in Chinese, none in English);
// empty when every text is.
QString WrongLanguage(const QStringList &texts, bool chinese)
{
    if (texts.isEmpty())
        return QStringLiteral("no texts");
    for (const QString &t : texts) {
        if (HasHan(t) != chinese)
            return t;
    }
    return QString();
}

// A menu caption as the help names it: no accelerator, no trailing dots.
QString PlainCaption(QString caption)
{
    static const QRegularExpression chineseAccelerator(QStringLiteral("\\(&.\\)"));
    caption.remove(chineseAccelerator);
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    if (caption.endsWith(QLatin1String("...")))
        caption.chop(3);
    return caption.trimmed();
}

QStringList Sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

}  // namespace

class TstLanguage : public QObject {
    Q_OBJECT
private slots:
    void messageBoxButtonsFollowLanguage_data();
    void messageBoxButtonsFollowLanguage();
    void fileDialogAndContextMenuFollowLanguage();
    void missingQtCatalogueKeepsEnglish();
    void chineseTextsHaveGlyphs();
    void helpNamesTheMenusShown_data();
    void helpNamesTheMenusShown();
};

void TstLanguage::messageBoxButtonsFollowLanguage_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("OK") << int(QMessageBox::Ok) << "OK" << "确定";
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << "Cancel" << "取消";
    QTest::newRow("Yes") << int(QMessageBox::Yes) << "&Yes" << "是(&Y)";
    QTest::newRow("No") << int(QMessageBox::No) << "&No" << "否(&N)";
    QTest::newRow("Retry") << int(QMessageBox::Retry) << "Retry" << "重试";
}

void TstLanguage::messageBoxButtonsFollowLanguage()
{
    QFETCH(int, button);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    const auto b = QMessageBox::StandardButton(button);
    Fixture f;
    QCOMPARE(PromptButtonText(b), english);
    f.command("miChinese");
    QCOMPARE(PromptButtonText(b), chinese);
    f.command("miEnglish");
    QCOMPARE(PromptButtonText(b), english);
    f.command("miChinese");
    QCOMPARE(PromptButtonText(b), chinese);
    // A new start speaks English again, Qt's texts included.
    Fixture next;
    QCOMPARE(PromptButtonText(b), english);
}

void TstLanguage::fileDialogAndContextMenuFollowLanguage()
{
    Fixture f;
    for (bool chinese : {true, false, true, false}) {
        f.command(chinese ? "miChinese" : "miEnglish");
        const QString dialog = WrongLanguage(FileDialogTexts(), chinese);
        QVERIFY2(dialog.isEmpty(), qPrintable(QStringLiteral("file dialog: ") + dialog));
        const QString menu = WrongLanguage(LineEditMenuTexts(), chinese);
        QVERIFY2(menu.isEmpty(), qPrintable(QStringLiteral("context menu: ") + menu));
    }
}

void TstLanguage::missingQtCatalogueKeepsEnglish()
{
    QTemporaryDir empty;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Qt's Chinese texts not found")));
    QVERIFY(!ApplyQtLanguage(true, empty.path()));
    QCOMPARE(ButtonText(QMessageBox::Ok), QStringLiteral("OK"));
    QVERIFY(!ApplyQtLanguage(true, empty.path()));  // warned once, not read again
    QCOMPARE(ButtonText(QMessageBox::Ok), QStringLiteral("OK"));

    QVERIFY(ApplyQtLanguage(true));
    QCOMPARE(ButtonText(QMessageBox::Ok), QStringLiteral("确定"));
    QVERIFY(ApplyQtLanguage(true));  // twice is once: one switch back undoes it
    QVERIFY(ApplyQtLanguage(false));
    QCOMPARE(ButtonText(QMessageBox::Ok), QStringLiteral("OK"));
    // A missing catalogue asked for while Chinese is on drops Qt's Chinese texts too.
    QVERIFY(ApplyQtLanguage(true));
    QVERIFY(!ApplyQtLanguage(true, empty.path()));
    QCOMPARE(ButtonText(QMessageBox::Ok), QStringLiteral("OK"));
    QVERIFY(ApplyQtLanguage(false));
}

void TstLanguage::chineseTextsHaveGlyphs()
{
    // Glyph 0 is the empty box a font draws for a character it lacks; a CJK font found through
    // the system's font configuration gives every Chinese character a glyph of its own.
    Fixture f;
    f.command("miChinese");
    QStringList texts;
    for (int number = 0; number < 20000; ++number) {
        const QString t = LoadResString(number);
        if (HasHan(t))
            texts << t;
    }
    for (const BarBand *band : f.window->MainBar()->bands()) {
        for (const BarTool *tool : band->tools())
            texts << tool->action()->text();
        if (band->kind() == BandKind::Menu)
            texts << static_cast<QMenu *>(band->widget())->title();
    }
    QVERIFY(texts.size() > 100);
    // The widgets' font and the channel window's.
    for (const QFont &font : {QApplication::font(), QFont(f.window->ChannelWindow().font())}) {
        for (const QString &t : std::as_const(texts)) {
            QTextLayout layout(t, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            for (const QGlyphRun &run : layout.glyphRuns()) {
                QVERIFY2(!run.glyphIndexes().contains(0),
                         qPrintable(QStringLiteral("%1 in %2 (%3)").arg(t, font.family(), run.rawFont().familyName())));
            }
        }
    }
}

void TstLanguage::helpNamesTheMenusShown_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(Language::English);
    QTest::newRow("Chinese") << int(Language::Chinese);
}

void TstLanguage::helpNamesTheMenusShown()
{
    // The page lists the menus as <li><b class="menu">Menu</b>: <span class="entry">Entry</span>,
    // ...</li>; elsewhere its text refers to entries by class="entry" and to menus by class="menu".
    QFETCH(int, language);
    Fixture f;
    if (language == Language::Chinese)
        f.command("miChinese");

    QSet<QString> shownMenus, shownEntries, shownPairs;
    for (const QAction *menuAction : f.window->menuBar()->actions()) {
        if (!menuAction->isVisible() || !menuAction->menu())
            continue;
        const QString menu = PlainCaption(menuAction->text());
        shownMenus << menu;
        for (const QAction *entry : menuAction->menu()->actions()) {
            if (entry->isVisible() && !entry->isSeparator()) {
                shownEntries << PlainCaption(entry->text());
                shownPairs << menu + u'/' + PlainCaption(entry->text());
            }
        }
    }
    QVERIFY(shownMenus.size() >= 6);

    QFile file(HelpTopicPath(language));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    static const QRegularExpression menuItem(
        QStringLiteral("<li><b class=\"menu\">([^<]+)</b>(.*?)</li>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression entryName(QStringLiteral("class=\"entry\">([^<]+)<"));
    static const QRegularExpression menuName(QStringLiteral("class=\"menu\">([^<]+)<"));

    QSet<QString> listedMenus, listedPairs;
    for (const QRegularExpressionMatch &item : menuItem.globalMatch(page)) {
        listedMenus << item.captured(1);
        for (const QRegularExpressionMatch &entry : entryName.globalMatch(item.captured(2)))
            listedPairs << item.captured(1) + u'/' + entry.captured(1);
    }
    QCOMPARE(Sorted(listedMenus), Sorted(shownMenus));
    QCOMPARE(Sorted(listedPairs), Sorted(shownPairs));

    // Every other mention names what is shown, too.
    for (const QRegularExpressionMatch &m : menuName.globalMatch(page))
        QVERIFY2(shownMenus.contains(m.captured(1)), qPrintable(m.captured(1)));
    for (const QRegularExpressionMatch &m : entryName.globalMatch(page))
        QVERIFY2(shownEntries.contains(m.captured(1)), qPrintable(m.captured(1)));
}

QTEST_MAIN(TstLanguage)
#include "tst_language.moc"

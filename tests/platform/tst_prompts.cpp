/*
 * Exercises the prompt and file-chooser layers used by the code under test. ScriptedPrompter and
 * ScriptedFileChooser are given a queue of expected prompts with canned answers; each Ask or Get
 * call consumes the next expectation, records what was shown and notes any mismatch. A test
 * scripts the expectations first, then makes the calls, and last checks verifyDone and failureText
 * or failures. MessageBoxPrompter shows a real QMessageBox, which RunModal drives by key clicks.
 * SilentPrompter and SilentFileChooser answer without showing anything.
 */
#include "DialogTestSupport.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using Button = QMessageBox::StandardButton;

// Each private slot is one test, and each slot ending in _data fills the rows of the test with the
// same name.
class TestPrompts : public QObject
{
    Q_OBJECT

private slots:
    void scriptedPrompterAnswersInOrder();
    void scriptedPrompterFailures_data();
    void scriptedPrompterFailures();
    void scriptedFileChooser();
    void scriptedFileChooserFailures();
    void messageBoxAnswer_data();
    void messageBoxAnswer();
    void silentPrompterAnswersNoButton_data();
    void silentPrompterAnswersNoButton();
    void silentFileChooserCancels();
};

void TestPrompts::scriptedPrompterAnswersInOrder()
{
    ScriptedPrompter prompter;
    // Expectations are consumed in the order they are added: the first matches on text and title,
    // the second on a predicate over the whole prompt.
    prompter.Expect("All data will be cleared.", "Alert!", QMessageBox::Cancel)
        .ExpectMatching("an error box",
                        [](const Prompter::Prompt &p) { return p.icon == QMessageBox::Critical; },
                        QMessageBox::Ok);

    // The scripted answer Cancel is among the offered buttons, so it is returned as is.
    QCOMPARE(prompter.Ask("All data will be cleared.", QMessageBox::Ok | QMessageBox::Cancel,
                          QMessageBox::Warning, "Alert!", QMessageBox::Cancel),
             QMessageBox::Cancel);
    // No title is passed here, so only the predicate on the icon decides the match.
    QCOMPARE(prompter.Ask("Incorrect File Type.", QMessageBox::Ok, QMessageBox::Critical), QMessageBox::Ok);
    // verifyDone holds only when every expectation was consumed and no failure was recorded, and
    // failureText is printed when it does not hold.
    QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));

    // shown keeps each prompt that was asked, in order, with its title and default button.
    QCOMPARE(prompter.shown().size(), 2);
    QCOMPARE(prompter.shown().at(0).title, QString("Alert!"));
    QCOMPARE(prompter.shown().at(0).defaultButton, QMessageBox::Cancel);
}

void TestPrompts::scriptedPrompterFailures_data()
{
    // Script: the expected text and answer ("" for none); asked: the text and buttons shown
    // (none for no prompt); the answer the code under test gets, and the failure recorded.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("failure");

    // Button sets are stored as int because the columns are int, and the test converts them back
    // to StandardButtons.
    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    // An unexpected prompt still gets an answer from the offered buttons: these three rows expect
    // Cancel from OK/Cancel, No from Yes/No, and Ok when Ok is the only button.
    QTest::newRow("unexpected, OK/Cancel") << "" << 0 << "Surprise" << okCancel
                                           << int(QMessageBox::Cancel) << "unexpected prompt \"Surprise\"";
    QTest::newRow("unexpected, Yes/No") << "" << 0 << "Surprise" << yesNo << int(QMessageBox::No)
                                        << "unexpected prompt";
    QTest::newRow("unexpected, OK only") << "" << 0 << "Note" << int(QMessageBox::Ok)
                                         << int(QMessageBox::Ok) << "unexpected prompt";
    // A prompt with other text still gets the scripted Ok, because Ok is offered, and the failure
    // quotes both texts.
    QTest::newRow("other text") << "Reading completed!" << int(QMessageBox::Ok) << "Writing completed!"
                                << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                                << "prompt \"Writing completed!\" [] shown where \"Reading completed!\"";
    // The scripted Yes is not among OK/Cancel, so the caller gets Cancel instead.
    QTest::newRow("answer not offered") << "Save?" << int(QMessageBox::Yes) << "Save?" << okCancel
                                        << int(QMessageBox::Cancel) << "prompt \"Save?\" [] does not offer";
    // With asked empty, Ask is never called and given is unused, so the failure comes only from
    // the expectation left at the end.
    QTest::newRow("never shown") << "Reading completed!" << int(QMessageBox::Ok) << "" << 0 << 0
                                 << "expected prompt \"Reading completed!\" was not shown";
}

void TestPrompts::scriptedPrompterFailures()
{
    QFETCH(QString, expected);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(int, buttons);
    QFETCH(int, given);
    QFETCH(QString, failure);

    ScriptedPrompter prompter;
    // An empty expected string means nothing is scripted, which makes any prompt unexpected.
    if (!expected.isEmpty())
        prompter.Expect(expected, Button(answer));
    if (!asked.isEmpty())
        QCOMPARE(int(prompter.Ask(asked, QMessageBox::StandardButtons(buttons))), given);

    // Every row describes a failure, so verifyDone must report false.
    QVERIFY(!prompter.verifyDone());
    // startsWith lets a row check only the start of the message, for example just "unexpected
    // prompt".
    QVERIFY2(prompter.failureText().startsWith(failure), qPrintable(prompter.failureText()));
}

void TestPrompts::scriptedFileChooser()
{
    ScriptedFileChooser files;
    // The third argument of GetSaveFileName reaches the predicate as the request's dir field, and
    // ExpectOpen with an empty path scripts a cancelled dialog.
    files.ExpectSave("/tmp/a.qk",
                     [](const ScriptedFileChooser::Request &r) { return r.dir == "Untitled.qk"; })
        .ExpectOpen(QString());  // cancelled

    QCOMPARE(files.GetSaveFileName(nullptr, "Save", "Untitled.qk", "qk Files (*.qk)"), QString("/tmp/a.qk"));
    QVERIFY(files.GetOpenFileName(nullptr, "Open", QString(), "qk Files (*.qk)").isEmpty());
    QVERIFY2(files.verifyDone(), qPrintable(files.failureText()));
    QCOMPARE(files.shown().size(), 2);
    // Index 1 is the open request, the second one shown.
    QCOMPARE(files.shown().at(1).filter, QString("qk Files (*.qk)"));
}

void TestPrompts::scriptedFileChooserFailures()
{
    ScriptedFileChooser files;
    files.ExpectOpen("/tmp/b.qk");
    // A save where the open was expected is cancelled and leaves the open waiting.
    QVERIFY(files.GetSaveFileName(nullptr, "Save", "x", "").isEmpty());
    // The save did not match, so the scripted open is still pending.
    QCOMPARE(files.pending(), 1);
    QCOMPARE(files.GetOpenFileName(nullptr, "Open", "", ""), QString("/tmp/b.qk"));
    // Nothing is left in the script, so this open is unexpected and gets an empty path.
    QVERIFY(files.GetOpenFileName(nullptr, "Open", "", "").isEmpty());  // unexpected
    files.ExpectSave("/tmp/c.qk");                                      // never shown
    QVERIFY(!files.verifyDone());
    // Three failures are recorded: the mismatched save, the unexpected open, and the save that was
    // scripted but never shown.
    QCOMPARE(files.failures().size(), 3);
}

void TestPrompts::messageBoxAnswer_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const int yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // Return picks the default button and Escape picks Cancel; a default of 0 converts to
    // NoButton.
    QTest::newRow("Enter takes Cancel as default") << okCancel << int(QMessageBox::Cancel)
                                                   << int(Qt::Key_Return) << int(QMessageBox::Cancel);
    QTest::newRow("Enter takes Yes as default") << yesNoCancel << int(QMessageBox::Yes)
                                                << int(Qt::Key_Return) << int(QMessageBox::Yes);
    QTest::newRow("Esc is Cancel") << yesNoCancel << int(QMessageBox::Yes) << int(Qt::Key_Escape)
                                   << int(QMessageBox::Cancel);
    // With Ok as the only button, Escape answers Ok.
    QTest::newRow("Esc on OK only") << int(QMessageBox::Ok) << 0 << int(Qt::Key_Escape)
                                    << int(QMessageBox::Ok);
}

void TestPrompts::messageBoxAnswer()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, key);
    QFETCH(int, answer);

    QString title;
    QString text;
    // given starts as NoButton, so a box that never answered fails the comparison.
    Button given{};
    // Ask blocks in the box's modal loop, so it runs inside RunModal while the second lambda acts
    // on the open box.
    const auto ask = [&] {
        MessageBoxPrompter prompter;
        given = prompter.Ask("File has been modified, save it now?",
                             QMessageBox::StandardButtons(buttons), QMessageBox::Warning,
                             "MORVA ZR-614", Button(defaultButton));
    };
    QVERIFY(RunModal<QMessageBox>(ask, [&](QMessageBox *box) {
        // Title and text are read inside the callback, while the box is still open.
        title = box->windowTitle();
        text = box->text();
        // The key press closes the box, and that answer is what Ask returns.
        QTest::keyClick(box, Qt::Key(key));
    }));
    QCOMPARE(int(given), answer);
    QCOMPARE(title, QString("MORVA ZR-614"));
    QCOMPARE(text, QString("File has been modified, save it now?"));
}

void TestPrompts::silentPrompterAnswersNoButton_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    // 0 converts to NoButton, so this row has no default button at all.
    QTest::newRow("OK only") << int(QMessageBox::Ok) << 0;
    QTest::newRow("OK/Cancel, OK default")
        << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Ok);
    QTest::newRow("Retry/Cancel, Retry default")
        << int(QMessageBox::Retry | QMessageBox::Cancel) << int(QMessageBox::Retry);
    QTest::newRow("Yes/No/Cancel, Yes default")
        << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::Yes);
}

// No default button is taken for an answer: a question nobody saw is never agreed to.
void TestPrompts::silentPrompterAnswersNoButton()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);

    SilentPrompter prompter;
    // Every row has to come back as NoButton, including rows whose default is Ok, Retry or Yes.
    QCOMPARE(prompter.Ask("Reset Special Call of this channel,OK or Not",
                          QMessageBox::StandardButtons(buttons), QMessageBox::Critical,
                          "MORVA ZR-614", Button(defaultButton)),
             QMessageBox::NoButton);
}

void TestPrompts::silentFileChooserCancels()
{
    SilentFileChooser files;
    // Open and save both return an empty path, as if cancelled, whatever name or filter is
    // suggested.
    QVERIFY(files.GetOpenFileName(nullptr, "Open", QString(), "qk Files (*.qk)").isEmpty());
    QVERIFY(files.GetSaveFileName(nullptr, "Save", "Untitled.qk", "qk Files (*.qk)").isEmpty());
}

// QTEST_MAIN creates a QApplication here, which the real message box needs.
QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"

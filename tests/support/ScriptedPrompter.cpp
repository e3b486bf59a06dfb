/*
 * Checks a test's dialogs against a script instead of showing them: Show takes expectations from
 * the front of expected_ in order, answers with the scripted button, and appends every mismatch to
 * failures_ rather than stopping. Allowed expectations carry a remaining count in `optional` and
 * are passed over when the prompt is something else. verifyDone adds the mandatory expectations
 * still waiting to the failures. StrictPrompter installs itself on the Program when built and runs
 * that check when destroyed, unless the test has already failed.
 */
#include "ScriptedPrompter.h"

#include "Program.h"

#include <QTest>

namespace {

// Picks the first of Cancel, No and OK that the prompt offers; with Yes|No offered it returns No,
// and with none of the three it returns NoButton.
QMessageBox::StandardButton EscapeAnswer(QMessageBox::StandardButtons buttons)
{
    for (QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok}) {
        if (buttons.testFlag(button))
            return button;
    }
    return QMessageBox::NoButton;
}

} // namespace

QString DescribePrompt(const Prompter::Prompt &prompt)
{
    return QStringLiteral("\"%1\" [%2]").arg(prompt.text, prompt.title);
}

ScriptedPrompter &ScriptedPrompter::Expect(const QString &text, QMessageBox::StandardButton answer)
{
    // The description is the quoted text alone, so failures name the prompt the way DescribePrompt
    // does, minus the title.
    return ExpectMatching(QStringLiteral("\"%1\"").arg(text),
                          [text](const Prompt &prompt) { return prompt.text == text; }, answer);
}

ScriptedPrompter &ScriptedPrompter::Expect(const QString &text, const QString &title,
                                           QMessageBox::StandardButton answer)
{
    return ExpectMatching(QStringLiteral("\"%1\" [%2]").arg(text, title),
                          [text, title](const Prompt &prompt) {
                              return prompt.text == text && prompt.title == title;
                          },
                          answer);
}

ScriptedPrompter &ScriptedPrompter::ExpectMatching(const QString &description, Match match,
                                                   QMessageBox::StandardButton answer)
{
    expected_.append(Expectation{description, std::move(match), answer});
    return *this;
}

ScriptedPrompter &ScriptedPrompter::AllowMatching(const QString &description, Match match,
                                                  QMessageBox::StandardButton answer, int times)
{
    // A count of zero or less adds nothing, so the script reads as if the allowance were never
    // written.
    if (times > 0)
        expected_.append(Expectation{description, std::move(match), answer, times});
    return *this;
}

QMessageBox::StandardButton ScriptedPrompter::Show(const Prompt &prompt)
{
    shown_.append(prompt);
    // A box without buttons shows OK.
    const QMessageBox::StandardButtons offered =
        prompt.buttons == QMessageBox::NoButton ? QMessageBox::Ok : prompt.buttons;
    // With nothing left in the script, any prompt is a failure.
    if (expected_.isEmpty()) {
        failures_.append(QStringLiteral("unexpected prompt %1").arg(DescribePrompt(prompt)));
        return EscapeAnswer(offered);
    }
    // An allowed prompt that is not the one shown is passed over.
    while (expected_.size() > 1 && expected_.first().optional > 0
           && !expected_.first().match(prompt))
        expected_.removeFirst();
    // A prompt that does not match leaves the expectation waiting, so one stray prompt is one
    // failure and does not shift the rest of the script.
    if (!expected_.first().match(prompt)) {
        // The skipping loop stops at the last expectation, so when only an allowed one is left, a
        // prompt it does not match is reported here against it.
        failures_.append(QStringLiteral("prompt %1 shown where %2 was expected")
                             .arg(DescribePrompt(prompt), expected_.first().description));
        return EscapeAnswer(offered);
    }
    // A copy, because the expectation may be removed just below while its answer is still needed.
    Expectation next = expected_.first();
    if (next.optional > 0) {
        ++allowedShown_;
        // Each match uses up one allowance: with times 2, the first match leaves 1 and the second
        // removes the entry.
        if (--expected_.first().optional == 0)
            expected_.removeFirst();
    } else {
        expected_.removeFirst();
    }
    // The expectation is already used up here, so a scripted answer the prompt does not offer
    // counts as one failure and does not also leave the prompt "not shown".
    if (!offered.testFlag(next.answer)) {
        failures_.append(QStringLiteral("prompt %1 does not offer the scripted answer")
                             .arg(DescribePrompt(prompt)));
        return EscapeAnswer(offered);
    }
    return next.answer;
}

bool ScriptedPrompter::verifyDone()
{
    // Only mandatory expectations are reported; allowances that were never used are not failures.
    for (const Expectation &missing : std::as_const(expected_))
        if (missing.optional == 0)
            failures_.append(
                QStringLiteral("expected prompt %1 was not shown").arg(missing.description));
    // Emptying the script keeps a second call, such as the StrictPrompter destructor after an
    // explicit check, from reporting the same prompts twice.
    expected_.clear();
    return failures_.isEmpty();
}

StrictPrompter::StrictPrompter(Program &program)
{
    program.setPrompter(*this);
}

StrictPrompter::~StrictPrompter()
{
    // A test that has already failed only gets the stray prompts as a warning, so the failure the
    // test reported stays the one it shows.
    if (QTest::currentTestFailed()) {
        // A stray prompt may be why the test failed, so it is named; what the script still
        // expected is not, since the test stopped before it.
        if (!failures().isEmpty())
            qWarning("%s", qPrintable(failureText()));
        return;
    }
    if (!verifyDone())
        QTest::qFail(qPrintable(failureText()), __FILE__, __LINE__);
}

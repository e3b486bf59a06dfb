#pragma once

#include "Prompter.h"

#include <QList>
#include <QStringList>

#include <functional>

struct Program;

// A Prompter for tests: the prompts a test expects, in order, each with the answer to give.
// An unexpected prompt, a prompt that does not match, an answer the prompt does not offer and an
// expected prompt never shown are recorded as failures; check them with
//     QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
// An unexpected prompt is answered as Esc would (Cancel, else No, else OK), so the code under test
// takes its most harmless way on.
class ScriptedPrompter : public Prompter
{
public:
    using Match = std::function<bool(const Prompt &)>;

    // The text must be equal; so must the title when one is given.
    ScriptedPrompter &Expect(const QString &text, QMessageBox::StandardButton answer);
    ScriptedPrompter &Expect(const QString &text, const QString &title,
                             QMessageBox::StandardButton answer);
    // Anything else: icon, buttons, default button. description names it in failures.
    ScriptedPrompter &ExpectMatching(const QString &description, Match match,
                                     QMessageBox::StandardButton answer);
    // A prompt that may come up to `times` times at this point of the script, or not at all: what
    // a user answers the same way each time it appears (a question a slow machine may raise).
    ScriptedPrompter &AllowMatching(const QString &description, Match match,
                                    QMessageBox::StandardButton answer, int times);
    // How often the allowed prompts were shown.
    int allowedShown() const { return allowedShown_; }

    // Records the expectations never met as failures; true when nothing failed.
    bool verifyDone();
    const QStringList &failures() const { return failures_; }
    QString failureText() const { return failures_.join(QLatin1Char('\n')); }

    // Every prompt shown, expected or not.
    const QList<Prompt> &shown() const { return shown_; }
    int pending() const { return int(expected_.size()); }

protected:
    QMessageBox::StandardButton Show(const Prompt &prompt) override;

private:
    struct Expectation
    {
        QString description;
        Match match;
        QMessageBox::StandardButton answer;
        int optional = 0;  // > 0: may still be met that many times, or skipped
    };

    QList<Expectation> expected_;
    QList<Prompt> shown_;
    QStringList failures_;
    int allowedShown_ = 0;
};

// A ScriptedPrompter that a test cannot forget to check: it puts itself on the program at once, and
// when it goes it fails the running test for every prompt that was not expected (or not answered as
// scripted) and for every expected one never shown. A test that expects nothing scripts nothing.
// Declare it right after the program, before any window, so that it outlives the windows.
class StrictPrompter : public ScriptedPrompter {
public:
    explicit StrictPrompter(Program &program);
    ~StrictPrompter() override;
    StrictPrompter(const StrictPrompter &) = delete;
    StrictPrompter &operator=(const StrictPrompter &) = delete;
};

// "text" [title] as failures and descriptions show a prompt.
QString DescribePrompt(const Prompter::Prompt &prompt);

#pragma once

#include "FileChooser.h"

#include <QList>
#include <QStringList>

#include <functional>

// A FileChooser for tests, in the manner of ScriptedPrompter: the dialogs a test expects, in
// order, each with the path to return (an empty path is Cancel). An unexpected dialog is cancelled
// and recorded as a failure, as is an expected one never shown; check with verifyDone().
class ScriptedFileChooser : public FileChooser
{
public:
    enum class Kind { Open, Save };
    struct Request
    {
        Kind kind;
        QString title;
        QString dir;     // the folder or file name the dialog was given
        QString filter;
    };
    using Match = std::function<bool(const Request &)>;

    ScriptedFileChooser &ExpectOpen(const QString &answer, Match match = {});
    ScriptedFileChooser &ExpectSave(const QString &answer, Match match = {});

    bool verifyDone();
    const QStringList &failures() const { return failures_; }
    QString failureText() const { return failures_.join(QLatin1Char('\n')); }

    const QList<Request> &shown() const { return shown_; }
    int pending() const { return int(expected_.size()); }

    QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                            const QString &filter) override;
    QString GetSaveFileName(QWidget *parent, const QString &title, const QString &fileName,
                            const QString &filter) override;

private:
    struct Expectation
    {
        Kind kind;
        Match match;
        QString answer;
    };

    QString Answer(const Request &request);

    QList<Expectation> expected_;
    QList<Request> shown_;
    QStringList failures_;
};

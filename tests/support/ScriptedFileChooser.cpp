/*
 * Answers file dialogs from a queue of expectations built with ExpectOpen and ExpectSave. Each
 * dialog shown is logged and compared with the head of the queue. If its kind and optional match
 * fit, it consumes that entry and returns its path. A mismatch or an extra dialog is cancelled
 * with an empty path and recorded as a failure, and verifyDone turns leftover expectations into
 * failures.
 */
#include "ScriptedFileChooser.h"

namespace {

QString Describe(const ScriptedFileChooser::Request &request)
{
    return QStringLiteral("%1 dialog \"%2\" at \"%3\" (%4)")
        .arg(request.kind == ScriptedFileChooser::Kind::Open ? QStringLiteral("open")
                                                              : QStringLiteral("save"),
             request.title, request.dir, request.filter);
}

} // namespace

ScriptedFileChooser &ScriptedFileChooser::ExpectOpen(const QString &answer, Match match)
{
    expected_.append(Expectation{Kind::Open, std::move(match), answer});
    return *this;
}

ScriptedFileChooser &ScriptedFileChooser::ExpectSave(const QString &answer, Match match)
{
    expected_.append(Expectation{Kind::Save, std::move(match), answer});
    return *this;
}

QString ScriptedFileChooser::GetOpenFileName(QWidget *, const QString &title, const QString &dir,
                                             const QString &filter)
{
    return Answer(Request{Kind::Open, title, dir, filter});
}

QString ScriptedFileChooser::GetSaveFileName(QWidget *, const QString &title, const QString &fileName,
                                             const QString &filter)
{
    return Answer(Request{Kind::Save, title, fileName, filter});
}

QString ScriptedFileChooser::Answer(const Request &request)
{
    shown_.append(request);
    // With nothing left to expect, the dialog is cancelled.
    if (expected_.isEmpty()) {
        failures_.append(QStringLiteral("unexpected %1").arg(Describe(request)));
        return QString();
    }
    const Expectation &next = expected_.first();
    // A mismatch leaves the expectation queued, so the next dialog is compared with it again.
    if (next.kind != request.kind || (next.match && !next.match(request))) {
        failures_.append(QStringLiteral("%1 shown where another dialog was expected").arg(Describe(request)));
        return QString();
    }
    return expected_.takeFirst().answer;
}

bool ScriptedFileChooser::verifyDone()
{
    for (const Expectation &missing : std::as_const(expected_)) {
        failures_.append(QStringLiteral("expected %1 dialog was not shown")
                             .arg(missing.kind == Kind::Open ? QStringLiteral("open")
                                                             : QStringLiteral("save")));
    }
    // Leftover expectations are reported once, then cleared, so a second call adds no failures for
    // them.
    expected_.clear();
    return failures_.isEmpty();
}

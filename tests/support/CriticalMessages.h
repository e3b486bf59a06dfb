#pragma once
// Critical log messages in tests. The program logs a wiring fault (a command that reaches no
// action) as a critical message and carries on; while a FailOnCriticalMessages lives, each such
// message fails the running test function. CapturedCriticalMessages collects them instead, for
// the test that provokes one on purpose.
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtGlobal>

class FailOnCriticalMessages {
public:
    // Guards may nest (fixtures within fixtures); the outermost one installs the handler.
    FailOnCriticalMessages()
    {
        if (Depth()++ == 0)
            Previous() = qInstallMessageHandler(&Handle);
    }
    ~FailOnCriticalMessages()
    {
        if (--Depth() == 0)
            qInstallMessageHandler(Previous());
    }
    FailOnCriticalMessages(const FailOnCriticalMessages &) = delete;
    FailOnCriticalMessages &operator=(const FailOnCriticalMessages &) = delete;

private:
    static int &Depth()
    {
        static int depth = 0;
        return depth;
    }
    static QtMessageHandler &Previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtCriticalMsg) {
            QTest::qFail(qPrintable(QStringLiteral("critical message: ") + message),
                         context.file ? context.file : "(log)", context.line);
        }
        if (QtMessageHandler previous = Previous())
            previous(type, context, message);
    }
};

class CapturedCriticalMessages {
public:
    CapturedCriticalMessages() : previous_(qInstallMessageHandler(&Handle)) { Messages().clear(); }
    ~CapturedCriticalMessages() { qInstallMessageHandler(previous_); }
    CapturedCriticalMessages(const CapturedCriticalMessages &) = delete;
    CapturedCriticalMessages &operator=(const CapturedCriticalMessages &) = delete;

    QStringList messages() const { return Messages(); }

private:
    static QStringList &Messages()
    {
        static QStringList messages;
        return messages;
    }
    static void Handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtCriticalMsg)
            Messages() << message;
    }

    QtMessageHandler previous_;
};

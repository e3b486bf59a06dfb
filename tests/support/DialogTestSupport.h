#pragma once
// What the dialog tests share: an image comparison that names the first difference, the entries
// of a list, and a modal dialog driven from a timer.
#include "MemoryImage.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

// Empty when equal, otherwise the first address that differs and both values.
inline QString FirstDifference(const MemoryImage &actual, const MemoryImage &expected)
{
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        if (actual.byte(a) != expected.byte(a)) {
            return QStringLiteral("0x%1: 0x%2, expected 0x%3")
                .arg(a, 4, 16, QLatin1Char('0'))
                .arg(actual.byte(a), 2, 16, QLatin1Char('0'))
                .arg(expected.byte(a), 2, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

#define COMPARE_IMAGE(actual, expected)                                   \
    do {                                                                  \
        const QString difference = FirstDifference((actual), (expected)); \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));           \
    } while (false)

inline QStringList Entries(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// Runs `start` (which opens a modal dialog) and lets `drive` act on that dialog once it is up.
// False when no modal dialog came up.
inline bool RunModal(const std::function<void()> &start, const std::function<void(QDialog *)> &drive)
{
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driven = true;
        drive(dialog);
        // A check that failed inside `drive` must not leave the dialog waiting.
        if (dialog->isVisible())
            dialog->reject();
    });
    start();
    return driven;
}

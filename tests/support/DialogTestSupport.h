#pragma once
// What the dialog tests share: a patterned image, an image comparison that names the first
// difference, the entries of a list, a modal dialog driven from a timer, and the ways out of a
// dialog that write nothing.
#include "MemoryImage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <type_traits>

// Every byte gets a value of its own, so a stray write shows.
inline void PatternFill(MemoryImage &image)
{
    for (int a = 0; a < ImageMap::ImageSize; ++a)
        image.setByte(a, uint8_t((a * 37 + (a >> 8) * 11 + 0x5A) & 0xFF));
}

// Empty when equal, otherwise the first address that differs and both values. Addresses for which
// `skip` holds are left out.
inline QString FirstDifference(const MemoryImage &actual, const MemoryImage &expected,
                               const std::function<bool(int)> &skip = {})
{
    for (int a = 0; a < ImageMap::ImageSize; ++a) {
        if ((!skip || !skip(a)) && actual.byte(a) != expected.byte(a)) {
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

// The same but for the addresses for which `skip` holds.
#define COMPARE_IMAGE_EXCEPT(actual, expected, skip)                              \
    do {                                                                          \
        const QString difference = FirstDifference((actual), (expected), (skip)); \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                   \
    } while (false)

inline QStringList Entries(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// Runs `start` (which opens a modal dialog) and lets `drive` act on that dialog once it is up.
// False when no modal dialog of the class `Dialog` came up.
template <class Dialog = QDialog>
bool RunModal(const std::function<void()> &start,
              const std::type_identity_t<std::function<void(Dialog *)>> &drive)
{
    bool driven = false;
    // When `start` opens nothing, the pending call ends with `context` instead of firing later.
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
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

// The ways of leaving a dialog without its OK: the Cancel button and the close box. (Esc is none:
// it closes only the memory map, as its cancel button.)
enum class WayOut { Cancel, CloseBox };
Q_DECLARE_METATYPE(WayOut)

inline const char *WayOutName(WayOut way)
{
    switch (way) {
    case WayOut::Cancel: return "Cancel";
    case WayOut::CloseBox: return "close box";
    }
    return "?";
}

// One data row per way, in a column "way".
inline void AddWayOutRows(std::initializer_list<WayOut> ways)
{
    QTest::addColumn<WayOut>("way");
    for (const WayOut way : ways)
        QTest::newRow(WayOutName(way)) << way;
}

// Leaves `dialog` the given way; `cancel` is its Cancel button, clicked as the mouse would.
inline void LeaveBy(WayOut way, QWidget *dialog, QAbstractButton *cancel)
{
    switch (way) {
    case WayOut::Cancel: QTest::mouseClick(cancel, Qt::LeftButton); break;
    case WayOut::CloseBox: dialog->close(); break;
    }
}

// Leaves a shown `dialog` the given way, then checks that it has gone and `image` holds `before`.
#define LEAVE_WRITING_NOTHING(way, dialog, cancel, image, before)                   \
    do {                                                                            \
        LeaveBy((way), (dialog), (cancel));                                         \
        QVERIFY2(!(dialog)->isVisible(), "the dialog is still shown");              \
        COMPARE_IMAGE((image), (before));                                           \
    } while (false)

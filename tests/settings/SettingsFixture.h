#pragma once
// What the settings dialog tests share: a fresh program, a patterned image, channel slots put in
// or out of use, an image comparison that names the first difference, and a modal run.
#include "ChannelCodec.h"
#include "FakeMainWindowOps.h"
#include "ImageMap.h"
#include "Program.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

inline void PrepareProgram(Program &program)
{
    program.locale = QLocale::c();
    LoadDefaultImage(program.image);
    ApplyModelLimits(program.image);
}

// Every byte of the image gets a value of its own, so a stray write shows.
inline void PatternFill(MemoryImage &image)
{
    for (int a = 0; a < ImageMap::ImageSize; ++a)
        image.setByte(a, uint8_t((a * 37 + (a >> 8) * 11 + 0x5A) & 0xFF));
}

// A slot in use holds a receive frequency; an empty one four zero bytes.
inline void SetSlotUsed(MemoryImage &image, int slot, bool used)
{
    const int address = ChannelRecordAddress(slot);
    image.fill(address, ChannelField::RxFreqSize, 0x00);
    if (used)
        image.setByte(address, 0x45);
}

inline void SetChannelsUsed(MemoryImage &image, const QList<int> &channels)
{
    for (int k = 0; k < ImageMap::ChannelCount; ++k)
        SetSlotUsed(image, ChannelSlot::First + k, channels.contains(k));
}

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

#define COMPARE_IMAGE(actual, expected)                                  \
    do {                                                                 \
        const QString difference = FirstDifference((actual), (expected)); \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));          \
    } while (false)

// Runs `show` (a dialog's Show) and lets `drive` act on the modal dialog once it is up; fails
// when no modal dialog came up.
inline bool RunModal(const std::function<void()> &show, const std::function<void(QDialog *)> &drive)
{
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driven = true;
        drive(dialog);
    });
    show();
    return driven;
}

#pragma once
#include <QLocale>
#include <QStringList>

// Indexes of the QT/DQT tone list: 0 no tone, 1-51 CTCSS, 52-563 DCS normal, 564-1075 inverted.
namespace ToneIndex {
constexpr int None = 0;
constexpr int FirstCtcss = 1;
constexpr int CtcssCount = 51;
constexpr int FirstDcsNormal = 52;
constexpr int FirstDcsInverted = 564;
constexpr int DcsCodeCount = 512;
constexpr int Count = 1076;
}  // namespace ToneIndex

// The 1076 tone texts. Element 0 is `noneText`; the CTCSS tones carry the locale's decimal mark.
QStringList BuildToneList(const QString &noneText, const QLocale &locale = QLocale());

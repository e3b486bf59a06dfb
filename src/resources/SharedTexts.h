#pragma once
// Numbers of the texts that several windows show, by their English number (StringTable.h).
// A text only one window shows keeps its number in that window.

constexpr int TextOk = 1093;
constexpr int TextCancel = 1094;
constexpr int TextNone = 1137;
constexpr int TextOn = 1149;
constexpr int TextOff = 1150;
constexpr int TextIncorrectFileType = 1319;
constexpr int TextSideTone = 1490;
constexpr int TextName = 1559;
constexpr int TextSpecialCall = 1583;
constexpr int TextCaution = 1655;
constexpr int TextBot = 1784;  // "PTT ID Starting(BOT)"
constexpr int TextEot = 1785;  // "PTT ID Ending(EOT)"
constexpr int TextBeepTone = 1829;
constexpr int TextNumber = 1846;  // "NO."
constexpr int TextBeepToneRespond = 1876;
constexpr int TextIdLength = 12006;
constexpr int TextCallingType = 12007;
constexpr int TextOtherSideId = 12008;
constexpr int TextSplitTooWide = 12121;
// "COMn has no serial device on this machine.", with %1 for n.
constexpr int TextNoSerialDevice = 12191;

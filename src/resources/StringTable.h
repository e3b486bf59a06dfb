#pragma once
// The program's texts in English and Chinese, looked up by number:
// number = language x 1000 + n, English n, its Chinese twin n + 1000.
#include <QString>

namespace Language {
constexpr int English = 0;
constexpr int Chinese = 1;
}  // namespace Language

// The text of a number; an empty text for a number the table does not hold.
QString LoadResString(int number);
// The text n (its English number) in `language`.
inline QString Text(int language, int n)
{
    return LoadResString(language * 1000 + n);
}

// A fixed text held in the code rather than in the table: its English and Chinese forms (UTF-8).
struct TextPair {
    const char *english;
    const char *chinese;
};
// The form of `pair` in `language`.
QString Pick(int language, const TextPair &pair);

// "COMn has no serial device on this machine." in `language`.
QString NoSerialDeviceText(int language, int portNumber);

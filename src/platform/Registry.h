#pragma once
// A small registry of our own: keys and values in one file, written in the layout of an exported
// registry file ("[key]" sections, "name"="text", dword:, hex: data).
#include <QString>

// A registry root: the file that holds its keys.
struct RegistryHive {
    QString path;
    // The program's hive in the user's configuration folder.
    static RegistryHive LocalMachine();
};

// The key under which the program keeps its values (the middle key is one blank).
inline const QString ProductRegistryKey = QStringLiteral("SoftWare\\ \\MORVA ZR-614");

// Stores a text value, creating the key path (and the file) when needed. True when the value was
// stored. A file that is no regular file of at most 64 KiB, or cannot be read, is left as it is;
// a write that fails keeps the old file whole.
bool WriteRegistryString(const RegistryHive &root, const QString &subKey, const QString &valueName,
                         const QString &data);
// A value as text: texts as stored, a 32-bit number in decimal; empty when the key or value is
// missing, unreadable, of another type or longer than 1024 bytes, and when the file is no regular
// file of at most 64 KiB (never opened then, so a pipe does not block). Creates nothing.
QString ReadRegistryValue(const RegistryHive &root, const QString &subKey,
                          const QString &valueName);

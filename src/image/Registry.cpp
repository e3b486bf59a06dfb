/*
 * Puts the local-machine hive in a registry.ini under the user's generic configuration directory;
 * the write here returns false and the read returns an empty string.
 */
#include "Registry.h"

#include <QStandardPaths>

RegistryHive RegistryHive::LocalMachine()
{
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/morva-zr614/registry.ini")};
}

bool WriteRegistryString(const RegistryHive &, const QString &, const QString &, const QString &)
{
    return false;
}

QString ReadRegistryValue(const RegistryHive &, const QString &, const QString &)
{
    return {};
}

/*
 * Supplies the desktop entry name, and the icon's resource path, registering the icon resources
 * once on first request.
 */
#include "DesktopIdentity.h"

static void InitIconResources()
{
    Q_INIT_RESOURCE(icons);
}

QString DesktopFileName()
{
    return QStringLiteral("zr614");
}

QString ProgramIconPath()
{
    static const bool registered = (InitIconResources(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/icons/zr614.svg");
}

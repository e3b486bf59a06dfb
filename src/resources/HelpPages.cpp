/*
 * Gives a language's help page resource path, registering the help resources once on first lookup.
 */
#include "HelpPages.h"

static void InitHelpResources()
{
    Q_INIT_RESOURCE(help);
}

QString HelpTopicPath(int language)
{
    static const bool registered = (InitHelpResources(), true);
    Q_UNUSED(registered);
    // Any language other than 0, not only 1, gets the Chinese page.
    return language == 0 ? QStringLiteral(":/help/E/Files.htm") : QStringLiteral(":/help/C/Files.htm");
}

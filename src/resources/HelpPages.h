#pragma once
#include <QString>

// The resource path of the help topic "Files.htm" of a language (0 English, 1 Chinese).
QString HelpTopicPath(int language);

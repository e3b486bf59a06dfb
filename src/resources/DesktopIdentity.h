#pragma once
#include <QString>

// The name of the program's desktop entry without ".desktop": the installed entry carries it, and
// the program gives it to the desktop, which finds the entry's name and icon by it.
QString DesktopFileName();

// The resource path of the program's icon (SVG), for its windows; the same drawing is installed
// as the entry's icon.
QString ProgramIconPath();

#pragma once

// Window and control sizes are given in twips (1/1440 inch); every conversion to pixels goes
// through here.
constexpr int TwipsToPixels(int twips, int logicalDpi)
{
    return twips * logicalDpi / 1440;
}

#pragma once

// The sizes of the original windows are in twips (1/1440 inch); every conversion goes through here.
constexpr int TwipsToPixels(int twips, int logicalDpi)
{
    return twips * logicalDpi / 1440;
}

#include "Eliminator.h"

void CompressBytes(QByteArray &bytes)
{
    bytes.append('\0');
}

bool ExpandBytes(QByteArray &bytes)
{
    if (bytes.size() < 2 || bytes.back() != 0)
        return false;
    bytes.chop(1);
    return true;
}

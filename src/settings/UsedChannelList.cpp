/*
 * Builds the settings dialogs' channel list texts from the image's in-use slots, and turns a
 * stored channel byte back into its text.
 */
#include "UsedChannelList.h"

#include "ChannelCodec.h"
#include "ImageMap.h"

QStringList UsedChannelList(const MemoryImage &image)
{
    QStringList list;
    for (int k = 0; k < ImageMap::ChannelCount; ++k) {
        if (IsSlotInUse(image, ChannelSlot::First + k))
            list << QString::number(k);
    }
    return list;
}

QString ChannelText(int stored)
{
    return stored >= 0 && stored < ImageMap::ChannelCount ? QString::number(stored) : QString();
}

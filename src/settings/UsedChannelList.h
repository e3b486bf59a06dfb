#pragma once
// The channels in use that the settings dialogs offer, built afresh from the image each time a
// dialog loads.
#include <QStringList>

class MemoryImage;

// The numbers 0-199 of the channels in use, ascending, as decimal texts.
QStringList UsedChannelList(const MemoryImage &image);
// The stored channel byte's list text: its number for 0-199, empty (no entry) for anything else.
QString ChannelText(int stored);

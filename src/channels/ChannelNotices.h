#pragma once
// The messages of the channel edit rules, shown as the rules ask.
#include "ChannelModel.h"

struct Program;

// Tells the user each notice, in their order: the transmit frequency cut to the band's top, then
// a split the offset field cannot hold.
void TellChannelNotices(const Program &program, const ChannelNotices &notices);

#pragma once
// What the channel edit rules ask their caller to tell the user, and the teller that shows it.
// No widget here: the rules (zr_channelmodel) return the notices, the windows (zr_channels) tell
// them through the program's prompter.

struct Program;

// What an edit asks its caller to tell the user, in this order.
struct ChannelNotices {
    bool txAboveMaximum = false;  // the transmit frequency was cut to the band's top
    bool splitTooWide = false;    // the offset field cannot hold the split: the edit is refused

    ChannelNotices &operator|=(const ChannelNotices &other)
    {
        txAboveMaximum |= other.txAboveMaximum;
        splitTooWide |= other.splitTooWide;
        return *this;
    }
};

// Tells the user each notice, in their order: the transmit frequency cut to the band's top, then
// a split the offset field cannot hold. Defined with the windows, in zr_channels.
void TellChannelNotices(const Program &program, const ChannelNotices &notices);

#pragma once
// What the signalling dialogs remember for the whole run, beyond any one opening. The main window
// owns it and hands it to each dialog.
#include <cstdint>

struct SignallingState {
    // The DTMF memory box (0-15) that the focus left most recently; the special-call composer
    // fills it.
    uint8_t DTMFMemoryIndex = 0;
    // Which code of the five-tone dialog its composer fills: 0 the begin code, any other value
    // the end code.
    uint8_t SpecialCallTarget = 0;
};

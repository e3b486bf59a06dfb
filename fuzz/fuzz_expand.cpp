// Arbitrary streams into the expander: a refused stream stays untouched, and whatever expands
// must come back unchanged from another compression and expansion.
#include "Eliminator.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray bytes = stream;
    if (!ExpandBytes(bytes)) {
        if (bytes != stream)
            abort();
        return 0;
    }
    const QByteArray payload = bytes;
    CompressBytes(bytes);
    if (!ExpandBytes(bytes) || bytes != payload)
        abort();
    return 0;
}

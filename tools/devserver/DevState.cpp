#include "DevState.h"

namespace devserver {

void WriteUserInfo(const DevState& state, uint32_t mask, ByteBuffer& out) {
    out << static_cast<unsigned int>(mask);
}

}  // namespace devserver

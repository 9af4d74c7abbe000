// Runs a sequence of reads, chosen by the first bytes, over the rest of the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/ByteBuffer.h"

// Byte 0 sets the number of reads, 1 to 16, the next bytes pick the type of each, and the rest
// fills the buffer. With 18 in byte 0 there are 18 % 16 + 1 = 3 reads, and the buffer starts at
// byte 4.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t ops = data[0] % 16 + 1;
    // A size of exactly 1 + ops passes, so reads from an empty buffer are tried too.
    if (size < 1 + ops) return 0;
    ByteBuffer b(0);
    b.append(data + 1 + ops, static_cast<unsigned>(size - 1 - ops));
    for (size_t i = 0; i < ops; ++i) {
        switch (data[1 + i] % 8) {
            case 0: {
                unsigned char v;
                b >> v;
                break;
            }
            case 1: {
                unsigned short v;
                b >> v;
                break;
            }
            case 2: {
                unsigned int v;
                b >> v;
                break;
            }
            case 3: {
                float v;
                b >> v;
                break;
            }
            case 4: {
                std::string s;
                b >> s;
                // A string cannot hold more bytes than the whole input; the trap ends the run as a
                // crash the fuzzer reports.
                if (s.size() > size) __builtin_trap();
                break;
            }
            case 5: {
                std::vector<unsigned int> v;
                b >> v;
                // Here the number of elements is held against the input's bytes: 40 bytes allow at
                // most 40 elements.
                if (v.size() > size) __builtin_trap();
                break;
            }
            case 6: {
                std::vector<std::string> v;
                b >> v;
                if (v.size() > size) __builtin_trap();
                break;
            }
            default: {
                signed char v;
                b >> v;
                break;
            }
        }
    }
    return 0;
}

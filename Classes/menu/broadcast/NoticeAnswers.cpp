/*
 * Reads notices one by one into a local message and hands over only those read without a failure.
 */
#include "menu/broadcast/NoticeAnswers.h"

#include <string>

#include "net/AnswerReader.h"

namespace notice_answers {

bool ReadNotices(AnswerReader& in, std::vector<MarqueeNetMsg>& out) {
    // Three u32 values of 4 bytes each: the text length and the two list counts.
    constexpr uint32_t kMinMessageBytes = 12;  // an empty text and two empty lists
    const uint32_t n = in.Count(kMinMessageBytes);
    for (uint32_t i = 0; i < n && in; ++i) {
        MarqueeNetMsg msg;
        in >> msg.m_strKey;
        const uint32_t types = in.Count(1);
        for (uint32_t k = 0; k < types && in; ++k) {
            uint8_t type = 0;
            in >> type;
            msg.m_vArgTypes.push_back(static_cast<ENoticeType>(type));
        }
        // Even an empty text takes the 4 bytes of its length.
        const uint32_t args = in.Count(4);
        for (uint32_t k = 0; k < args && in; ++k) {
            std::string arg;
            in >> arg;
            msg.m_vArgs.push_back(arg);
        }
        // A failed read may have left a half-filled message, which is dropped here.
        if (in) out.push_back(std::move(msg));
    }
    return in.Ok();
}

}  // namespace notice_answers

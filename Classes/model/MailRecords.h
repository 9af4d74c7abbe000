// Mail: the mail list and its mails.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/SBaseBufInfo.h"

struct SUserFontMailInfo final : SBaseBufInfo {
    std::string m_strTitle;  // text keys
    std::string m_strText;
    unsigned int m_unTime = 0;
    std::vector<std::string> m_vecParam;  // texts put into the mail's placeholders
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

struct SUserMailInfo final : SBaseBufInfo {
    std::vector<SUserFontMailInfo> m_vecMail;
    uint8_t m_bNew = 0;  // set by push 59; not on the wire
    void WriteBuf(ByteBuffer& buf) override;
    void ReadBuf(ByteBuffer& buf) override;
};

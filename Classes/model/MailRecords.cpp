/*
 * Serializes the mail list and its mails; reading must take the fields in the order they were
 * written.
 */
#include "model/MailRecords.h"

void SUserFontMailInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_strTitle << m_strText << m_unTime << m_vecParam;
}
void SUserFontMailInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_strTitle >> m_strText >> m_unTime >> m_vecParam;
}

void SUserMailInfo::WriteBuf(ByteBuffer& buf) {
    buf << m_vecMail;
}
void SUserMailInfo::ReadBuf(ByteBuffer& buf) {
    buf >> m_vecMail;
}

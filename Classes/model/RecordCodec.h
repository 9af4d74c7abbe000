// Readers and writers of the server records that hold generals, shared by the player record's sections and
// the pushes: bag generals, other players, missions and synthesis recipes. Each reader completes the
// generals it reads from the data tables; the caller owns what it returns. The writers produce the same
// layouts (for the local server and tests).
#pragma once

class ByteBuffer;
class SocketPacket;
struct SMissionInfo;
struct SOtherUserInfo;
struct SSynthesisInfo;
struct SUserBagGeneralInfo;
struct SUserGeneralInfo;

class RecordCodec {
public:
    static SUserBagGeneralInfo* RecvCreateBagGeneral(SocketPacket* packet);
    static SOtherUserInfo* RecvCreateOtherUser(SocketPacket* packet);
    static SMissionInfo* RecvCreateMissionInfo(SocketPacket* packet);
    // Null, with the whole record read, when its target general has no table row.
    static SSynthesisInfo* RecvCreateSynthesisInfo(SocketPacket* packet);

    static void WriteBagGeneral(ByteBuffer& out, const SUserGeneralInfo& general);
    static void WriteOtherUser(ByteBuffer& out, const SOtherUserInfo& user);
    static void WriteSynthesis(ByteBuffer& out, const SSynthesisInfo& recipe);
};

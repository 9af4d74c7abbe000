// The login (1), the user-info refresh (18), the tutorial save (51) and the model pushes 52, 54, 57, 59, 72
// and 78.
#include "DevServer.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kLogin = 1;
constexpr uint16_t kUserInfo = 18;
constexpr uint16_t kSaveGuide = 51;
constexpr uint16_t kPushOtherReward = 52;
constexpr uint16_t kPushBagGeneral = 54;
constexpr uint16_t kPushNiceFragment = 57;
constexpr uint16_t kPushMail = 59;
constexpr uint16_t kPushPremium = 72;
constexpr uint16_t kPushMission = 78;
constexpr unsigned int kPremiumGift = 10;

// 1: version, platform account, six device texts. Answer: u8 state (0 refuses), then the player record of
// that account.
HandlerRegistrar login(kLogin, [](SocketPacket& request, Reply& reply) {
    std::string version, account;
    request >> version >> account;
    reply.State().lastAccount = account;
    ByteBuffer body(0);
    // An account logs in with its own character; one without a character is refused.
    const uint8_t state = reply.Status(reply.State().UseAccount(account) ? 1 : 0);
    PutByte(body, state);
    if (state != 0) WriteLogin(reply.State(), body);
    reply.Send(kLogin, body);
});

// 18: u32 mask. Answer: the mask and its sections.
HandlerRegistrar userInfo(kUserInfo, [](SocketPacket& request, Reply& reply) {
    unsigned int mask = 0;
    request >> mask;
    ByteBuffer body(0);
    WriteUserInfo(reply.State(), mask, body);
    reply.Send(kUserInfo, body);
});

// 51: u8 1, u8 the tutorial's big step. The login answer carries it from then on. Answer: u8 1 (saved).
HandlerRegistrar saveGuide(kSaveGuide, [](SocketPacket& request, Reply& reply) {
    uint8_t one = 0, step = 0;
    request >> one >> step;
    reply.State().user->m_dGuideStep = step;
    reply.Note("tutorial saved " + std::to_string(step));
    ByteBuffer body(0);
    PutByte(body, reply.Status(1));
    reply.Send(kSaveGuide, body);
});

PushRegistrar otherReward(kPushOtherReward, [](DevState&, ByteBuffer& body) { PutByte(body, 1); });

// A new general joins the bag, on the server too.
PushRegistrar bagGeneral(kPushBagGeneral, [](DevState& state, ByteBuffer& body) {
    auto* g = new SUserGeneralInfo();
    g->m_strGeneralId = "10002";
    g->m_nBagId = state.nextBagId++;
    g->m_nLevel = 1;
    g->m_nSkillLevel = 1;
    state.user->m_vecBag.push_back(new SUserBagGeneralInfo(g));
    PutByte(body, 1);
    RecordCodec::WriteBagGeneral(body, *g);
});

PushRegistrar niceFragment(kPushNiceFragment, [](DevState&, ByteBuffer& body) {
    body << std::string("GeneralName_1") << std::string("Lucky Player");
    PutByte(body, 1);
});

PushRegistrar mail(kPushMail, [](DevState&, ByteBuffer&) {});

// The premium currency grows by a gift, and the push carries the new amount.
PushRegistrar premium(kPushPremium, [](DevState& state, ByteBuffer& body) {
    state.user->m_dPremium += kPremiumGift;
    body << static_cast<unsigned int>(state.user->m_dPremium);
});

// A second mission appears; the push carries mask 1 and the whole list.
PushRegistrar mission(kPushMission, [](DevState& state, ByteBuffer& body) {
    auto* m = new SMissionInfo();
    m->m_strId = "Mission" + std::to_string(state.user->m_vecMission.size() + 1);
    m->m_strMissionId = "2";
    m->m_byState = 1;
    state.user->m_vecMission.push_back(m);
    body << static_cast<unsigned short>(1);
    state.user->WriteMissionInfo(body);
});

}  // namespace
}  // namespace devserver

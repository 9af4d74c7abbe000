// The social screens' requests: find a player (17), add a friend (19), answer a friend request (20), delete
// a friend (21), raise the friend limit (26), change the name (49) and the mail list (60). The server keeps
// its own rules: a player is found by the decimal text of its user id; a limit rise costs 50 premium
// currency and adds 5 places, up to 50; a rename costs 300.
#include <algorithm>
#include <string>
#include <vector>

#include "DevServer.h"
#include "model/GameInfo.h"
#include "model/RecordCodec.h"
#include "model/SUserGeneralInfo.h"

namespace devserver {
namespace {

constexpr uint16_t kFindUser = 17;
constexpr uint16_t kAddFriend = 19;
constexpr uint16_t kAnswerRequest = 20;
constexpr uint16_t kDelFriend = 21;
constexpr uint16_t kAddFriendCount = 26;
constexpr uint16_t kChangeName = 49;
constexpr uint16_t kMailList = 60;

constexpr uint8_t kStatusError = 0;
constexpr uint8_t kStatusOk = 1;
// 19: 2 no such player, 3 already a friend, 4 the player had asked first (both become friends), 6 the
// friend list is full. 20: 6 the friend list is full. 26: 2 the limit is at its maximum, 3 too little
// premium currency. 49: 2 too little premium currency, 3 the name is empty, too long or taken.
constexpr uint8_t kStatusNoPlayer = 2, kStatusAlready = 3, kStatusEachOther = 4, kStatusFull = 6;
constexpr uint8_t kStatusAtMax = 2, kStatusNoPremium = 3;
constexpr uint8_t kStatusNameNoPremium = 2, kStatusNameRefused = 3;
constexpr unsigned int kLimitStep = 5, kLimitMax = 50;
constexpr double kLimitPrice = 50, kRenamePrice = 300;
constexpr size_t kMaxNameBytes = 15;

using Others = std::vector<SOtherUserInfo*>;

Others::iterator FindById(Others& list, unsigned int id) {
    return std::find_if(list.begin(), list.end(),
                        [id](const SOtherUserInfo* o) { return o->m_unUserId == id; });
}

// Players that are neither friends nor requests, whom a search can find and a request can reach.
const Others& Strangers() {
    static const Others kStrangers = [] {
        Others out;
        for (const auto& p :
             std::vector<std::pair<unsigned int, const char*>>{{701, "Wanderer"}, {702, "Nomad"}}) {
            auto* o = new SOtherUserInfo();
            o->m_unUserId = p.first;
            o->m_strName = p.second;
            o->m_strAccount = "stranger-" + std::to_string(p.first);
            o->m_fLevel = 7;
            o->m_unValue = 120;
            auto* g = new SUserGeneralInfo();
            g->m_strGeneralId = "10001";
            g->m_nLevel = 5;
            o->m_pGeneral = g;
            out.push_back(o);
        }
        return out;
    }();
    return kStrangers;
}

const SOtherUserInfo* FindPlayer(SGameUserInfo& u, unsigned int id) {
    for (Others* list : {&u.m_vecFriend, &u.m_vecRequest}) {
        auto it = FindById(*list, id);
        if (it != list->end()) return *it;
    }
    for (const SOtherUserInfo* o : Strangers())
        if (o->m_unUserId == id) return o;
    return nullptr;
}

bool FriendsFull(const SGameUserInfo& u) {
    return u.GetCurFriendCount() >= u.GetMaxFriendCount();
}

// 17: text (the number typed). Answer: u8 found; when not 0 the player's record.
HandlerRegistrar findUser(kFindUser, [](SocketPacket& request, Reply& reply) {
    std::string number;
    request >> number;
    const bool digits =
        !number.empty() && number.size() <= 9 &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    const SOtherUserInfo* found =
        digits ? FindPlayer(*reply.State().user, static_cast<unsigned int>(std::stoul(number))) : nullptr;
    ByteBuffer body(0);
    PutByte(body, reply.Status(found ? 1 : 0));
    if (found) RecordCodec::WriteOtherUser(body, *found);
    reply.Send(kFindUser, body);
});

// 19: u8 1, u32 target user id. Answer: u8 status.
HandlerRegistrar addFriend(kAddFriend, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    uint8_t one = 0;
    unsigned int id = 0;
    request >> one >> id;
    uint8_t status = kStatusOk;
    auto asked = FindById(u.m_vecRequest, id);
    if (request.overrun() || !FindPlayer(u, id)) {
        status = kStatusNoPlayer;
    } else if (FindById(u.m_vecFriend, id) != u.m_vecFriend.end()) {
        status = kStatusAlready;
    } else if (FriendsFull(u)) {
        status = kStatusFull;
    } else if (asked != u.m_vecRequest.end()) {
        status = kStatusEachOther;
        u.m_vecFriend.push_back(*asked);
        u.m_vecRequest.erase(asked);
    }
    ByteBuffer body(0);
    PutByte(body, reply.Status(status));
    reply.Send(kAddFriend, body);
});

// 20: u32 requester id, u8 agree. Answer: u8 status, u8 agreed. Agreeing moves the request to the friends,
// refusing deletes it.
HandlerRegistrar answerRequest(kAnswerRequest, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    unsigned int id = 0;
    uint8_t agree = 0;
    request >> id >> agree;
    auto it = FindById(u.m_vecRequest, id);
    uint8_t status = kStatusOk;
    if (request.overrun() || it == u.m_vecRequest.end()) {
        status = kStatusError;
    } else if (agree && FriendsFull(u)) {
        status = kStatusFull;
    } else {
        SOtherUserInfo* record = *it;
        u.m_vecRequest.erase(it);
        if (agree)
            u.m_vecFriend.push_back(record);
        else
            delete record;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    PutByte(body, agree ? 1 : 0);
    reply.Send(kAnswerRequest, body);
});

// 21: u32 friend id. Answer: u8 1 when the friend was deleted, 0 when there is no such friend.
HandlerRegistrar delFriend(kDelFriend, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    unsigned int id = 0;
    request >> id;
    auto it = FindById(u.m_vecFriend, id);
    uint8_t result = 0;
    if (!request.overrun() && it != u.m_vecFriend.end()) {
        delete *it;
        u.m_vecFriend.erase(it);
        result = 1;
    }
    ByteBuffer body(0);
    PutByte(body, reply.Status(result));
    reply.Send(kDelFriend, body);
});

// 26: u16 the client's friend limit. Answer: u8 status; on 1 u32 premium currency and u16 the new limit.
HandlerRegistrar addFriendCount(kAddFriendCount, [](SocketPacket& request, Reply& reply) {
    SGameUserInfo& u = *reply.State().user;
    uint16_t limit = 0;
    request >> limit;
    uint8_t status = kStatusOk;
    if (request.overrun()) {
        status = kStatusError;
    } else if (u.m_dFriendLimit >= kLimitMax) {
        status = kStatusAtMax;
    } else if (u.m_dPremium < kLimitPrice) {
        status = kStatusNoPremium;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        u.m_dPremium -= kLimitPrice;
        u.m_dFriendLimit = std::min<double>(u.m_dFriendLimit + kLimitStep, kLimitMax);
        body << static_cast<unsigned int>(u.m_dPremium) << static_cast<uint16_t>(u.m_dFriendLimit);
    }
    reply.Send(kAddFriendCount, body);
});

// 49: text the new name. Answer: u8 status; on 1 the name and u32 premium currency after the payment.
HandlerRegistrar changeName(kChangeName, [](SocketPacket& request, Reply& reply) {
    DevState& state = reply.State();
    SGameUserInfo& u = *state.user;
    std::string name;
    request >> name;
    uint8_t status = kStatusOk;
    if (request.overrun() || name.empty() || name.size() > kMaxNameBytes ||
        (name != u.m_strUserName && state.takenNames.count(name))) {
        status = kStatusNameRefused;
    } else if (u.m_dPremium < kRenamePrice) {
        status = kStatusNameNoPremium;
    }
    status = reply.Status(status);
    ByteBuffer body(0);
    PutByte(body, status);
    if (status == kStatusOk) {
        state.takenNames.erase(u.m_strUserName);
        state.takenNames.insert(name);
        u.m_strUserName = name;
        u.m_dPremium -= kRenamePrice;
        body << name << static_cast<unsigned int>(u.m_dPremium);
    }
    reply.Send(kChangeName, body);
});

// 60: u8 1. Answer, without a status byte: the whole mail section (u32 count, then each mail).
HandlerRegistrar mailList(kMailList, [](SocketPacket&, Reply& reply) {
    ByteBuffer body(0);
    reply.State().user->WriteMailInfo(body);
    reply.Send(kMailList, body);
});

}  // namespace
}  // namespace devserver

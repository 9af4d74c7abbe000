/*
 * Orders lists of other players and picks colours and picture frames for generals.
 * SortOtherUserInfo turns a mode number into one of five comparison functions, four of which go
 * through Before to compare one key of each player's leading general. The picture helpers hand a
 * frame name to the sprite manager and ignore a null button.
 */
#include "menu/GameMenuHelpers.h"

#include <algorithm>

#include "model/SUserGeneralInfo.h"
#include "ui/CCSpriteManager.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

const SUserGeneralInfo* Lead(const SOtherUserInfo* user) {
    return user ? user->m_pGeneral : nullptr;
}

// The key function is given a null general when the player or the general is absent, so it has to
// handle null itself. The strict > answers false both ways for equal keys, as std::stable_sort
// requires; >= would break that.
template <class Key>
bool Before(const SOtherUserInfo* a, const SOtherUserInfo* b, Key key) {
    const SUserGeneralInfo* ga = Lead(a);
    const SUserGeneralInfo* gb = Lead(b);
    return key(ga) > key(gb);
}

}  // namespace

// Two marked players tie, so the stable sort keeps their order.
bool SortUsrAccount(const SOtherUserInfo* a, const SOtherUserInfo* b) {
    return a && b && a->m_unMarker != 0 && b->m_unMarker == 0;
}

bool SortUsrStar(const SOtherUserInfo* a, const SOtherUserInfo* b) {
    return Before(a, b, [](const SUserGeneralInfo* g) { return g ? static_cast<int>(g->m_byStar) : 0; });
}

bool SortUsrLev(const SOtherUserInfo* a, const SOtherUserInfo* b) {
    return Before(a, b, [](const SUserGeneralInfo* g) { return g ? g->m_nLevel : 0; });
}

// Negating turns the descending comparison round: 2 against 5 compares -2 > -5, so 2 goes first.
bool SortUsrInfluence(const SOtherUserInfo* a, const SOtherUserInfo* b) {
    return Before(a, b, [](const SUserGeneralInfo* g) { return g ? -g->m_nSpecialization : 0; });
}

bool SortUsrGet(const SOtherUserInfo* a, const SOtherUserInfo* b) {
    return Before(a, b, [](const SUserGeneralInfo* g) { return g ? g->m_nBagId : 0; });
}

void SortOtherUserInfo(int mode, std::vector<SOtherUserInfo*>& users) {
    using Order = bool (*)(const SOtherUserInfo*, const SOtherUserInfo*);
    // Indexed by mode, so moving an entry changes what a mode number means.
    static const Order kOrders[] = {SortUsrAccount, SortUsrStar, SortUsrLev, SortUsrInfluence, SortUsrGet};
    if (mode < 0 || mode >= static_cast<int>(sizeof kOrders / sizeof kOrders[0])) return;
    std::stable_sort(users.begin(), users.end(), kOrders[mode]);
}

engine::Color3B GetGeneralColor(int quality) {
    switch (quality) {
        case 2:
            return engine::Color3B(230, 230, 230);
        case 3:
            return engine::Color3B(38, 157, 77);
        case 4:
            return engine::Color3B(116, 198, 253);
        case 5:
            return engine::Color3B(255, 0, 210);
        case 6:
            return engine::Color3B(226, 243, 55);
        default:
            return engine::Color3B(255, 255, 255);
    }
}

void SetGeneralStage(CCMenuAnime* button, int stage) {
    if (!button) return;
    if (stage == 0 || stage == 1) {
        CCSpriteManager::SetSpriteFramePtr(button, "MainGenerals", "GeneralsIconGood.png");
    } else if (stage == 2 || stage == 3) {
        CCSpriteManager::SetSpriteFramePtr(button, "MainGenerals", "GeneralsIconPrefect.png");
    }
}

void SetGeneralBackground(CCMenuAnime* button, int quality) {
    if (!button) return;
    // Quality 5 gives "GeneralsCardTop5.png", while 2 or 9 falls back to "GeneralsCardTop3.png".
    const int top = quality >= 4 && quality <= 6 ? quality : 3;
    CCSpriteManager::SetSpriteFramePtr(button, "GeneralsCardTop",
                                       "GeneralsCardTop" + std::to_string(top) + ".png");
}

void SetGeneralSoliderType(CCMenuAnime* button, const SUserGeneralInfo* general) {
    if (!button || !general || !general->m_pSoldier) return;
    CCSpriteManager::SetSpriteFramePtr(button, "", general->m_pSoldier->m_resPicture.m_strFrame);
}

std::string GetGeneralStarLevelRes_GameMenu(unsigned char star) {
    return "MainBagButtonS" + std::to_string(static_cast<int>(star)) + ".png";
}

/*
 * Maps menu ids to four background pictures and swaps the sprite's frame when the menu changes.
 * OnInit fills the map once from the picture list. OnShow switches at once, while OnChange records
 * the new id and lets a callback in the middle of its fade call OnShow with it. An id without a
 * picture changes neither the picture nor the current id.
 */
#include "menu/effects/CCMenuUnderlying.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/StringUtil.h"
#include "ui/ResFactory.h"

namespace {
const char kPng[] = ".png";
const char kFirstMenu[] = "PARTY";

// List entries may come with or without the ending: "p0" and "p0.png" both give "p0.png".
std::string WithPng(const std::string& name) {
    const size_t n = sizeof kPng - 1;
    return name.size() >= n && name.compare(name.size() - n, n, kPng) == 0 ? name : name + kPng;
}

// The picture (0 to 3) of each menu with a background of its own.
const std::pair<const char*, int> kMenuPictures[] = {
    {"PARTY", 0},
    {"BATTLE_CLEAR", 0},
    {"BATTLE_BIG", 1},
    {"STRENGTHEN", 2},
    {"GENERAL_REBIRTH", 2},
    {"SECRET_SHOP", 3},
    {"GENERAL_CAMP", 3},
    {"GENERAL_SELL_BAG", 3},
    {"CHIP_BAG", 3},
    {"FRIEND", 3},
    {"JADE", 3},
    {"RMB_SHOP", 3},
    {"DUEL", 3},
    {"LOTTERY", 3},
    {"OTHER", 3},
    {"REWARD_EMAIL", 3},
    {"REWARD_DAILY", 3},
    {"REWARD_LEVEL", 3},
    {"REWARD_EVENT", 3},
    {"PARTY_GENERAL", 3},
    {"GENERAL_TEAM", 3},
    {"GENERAL_STRENGTHEN_BAG", 3},
    {"GENERAL_STRENGTHEN", 3},
    {"REBIRTH_GENERAL_CHOOSE", 3},
    {"GENERAL_PRACTICE_BAG", 3},
};
constexpr size_t kPictureCount = 4;
}  // namespace

CCMenuUnderlying* CCMenuUnderlying::create(const std::string& atlas, const std::string& pictures,
                                           CCGameLayer* layer) {
    auto* node = new CCMenuUnderlying();
    if (!node->OnInit(atlas, SplitString(pictures, ';', false), layer)) {
        delete node;
        return nullptr;
    }
    return node;
}

bool CCMenuUnderlying::OnInit(const std::string& atlas, const std::vector<std::string>& pictures,
                              CCGameLayer* layer) {
    // The table's picture numbers index this list, so kPictureCount must stay above the largest of
    // them; further pictures are ignored.
    if (pictures.size() < kPictureCount) {
        engine::log("---CCMenuUnderlying::OnInit: %d pictures, %d wanted", static_cast<int>(pictures.size()),
                    static_cast<int>(kPictureCount));
        return false;
    }
    // PARTY has picture 0, which is also the one Init loads below, so the id and the picture agree
    // from the start.
    m_strCurMenuId = kFirstMenu;
    m_mapPicture.clear();
    for (const auto& entry : kMenuPictures) m_mapPicture[entry.first] = pictures[entry.second];
    return Init(atlas, WithPng(pictures[0]), layer, true);
}

std::string CCMenuUnderlying::GetPicture(const std::string& menuId) const {
    auto it = m_mapPicture.find(menuId);
    return it == m_mapPicture.end() ? std::string() : it->second;
}

void CCMenuUnderlying::OnShow(const std::string& menuId) {
    const std::string picture = GetPicture(menuId);
    if (picture.empty()) return;
    m_strCurMenuId = menuId;
    SetRes(GetRes().m_strPlist, WithPng(picture));
    if (!m_pSprite) return;
    if (engine::SpriteFrame* frame = ResFactory::Instance()->GetSpriteFrame(GetRes().m_strPlist, picture)) {
        m_pSprite->setDisplayFrame(frame);
    }
}

void CCMenuUnderlying::OnChange(const std::string& menuId) {
    const std::string picture = GetPicture(menuId);
    if (picture.empty() || menuId == m_strCurMenuId) return;
    // Two ids may share a picture: from JADE to FRIEND both use 3, so this step is skipped, though
    // the fade still runs.
    if (picture != GetPicture(m_strCurMenuId)) ResFactory::Instance()->Del(WithPng(picture));
    // Set before the fade, because the callback reads it only when it runs; if another change
    // comes in meanwhile, the newest id is shown.
    m_strCurMenuId = menuId;
    if (!m_pSprite) {
        OnChangeCallBack();
        return;
    }
    // The frame is swapped after 0.15 s, when the sprite is fully faded out, and the whole change
    // takes 0.3 s. The callback captures this node, which must outlive the action.
    m_pSprite->runAction(engine::Sequence::createWith(
        engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([this] { OnChangeCallBack(); }),
        engine::FadeIn::create(kFadeSeconds)));
}

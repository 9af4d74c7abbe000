/*
 * Turns atlas and frame names into frames, sprites and menu items, and builds the actions that
 * animate them. The sprite and frame-list getters load the atlas into the shared sprite frame
 * cache before looking names up there, while the single-frame getter goes through ResFactory.
 * Frame lists for an animation id come from its Animation table row, which supplies a name stem
 * and a count in text form.
 */
#include "CCSpriteManager.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/ResourceManager.h"
#include "foundation/tables/CAnimationTable.h"
#include "foundation/tables/CGameTable.h"
#include "ResFactory.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
const engine::Color3B kPressedTint(166, 166, 166);
constexpr int kTintRedDelta = -255;
}  // namespace

engine::SpriteFrame* CCSpriteManager::GetSpriteFramePtr(const std::string& atlas, const std::string& frame) {
    return ResFactory::Instance()->GetSpriteFrame(atlas, frame);
}

void CCSpriteManager::SetSpriteFramePtr(engine::Sprite* sprite, engine::SpriteFrame* frame) {
    if (sprite && frame) sprite->setDisplayFrame(frame);
}

void CCSpriteManager::SetSpriteFramePtr(CCAnimeEx* anime, const std::string& atlas,
                                        const std::string& frames) {
    if (!anime) return;
    const std::vector<std::string> list = CCAnimeEx::SplitStr(frames, ";");
    // A failed Init returns before the sprite is touched, so frame 0 is read only from a list that
    // was accepted.
    if (!anime->Init(atlas, list, anime->GetLayer(), 1)) return;
    if (anime->GetSprite()) anime->SetSpriteTexture(anime->GetFrame(0));
}

std::vector<std::string> CCSpriteManager::MakeFrameNames(const std::string& scriptName, int count) {
    std::vector<std::string> names;
    char buf[256];
    for (int i = 1; i <= count; ++i) {
        // Numbering starts at 1, so "walk" with 2 gives walk1.png and walk2.png. The buffer holds
        // 255 characters; a longer name is cut at its end, losing the suffix first.
        std::snprintf(buf, sizeof buf, "%s%d%s", scriptName.c_str(), i, ".png");
        names.push_back(buf);
    }
    return names;
}

engine::ActionInterval* CCSpriteManager::CreateRepeatFade(float t, float pause) {
    // The delay sits only at full opacity and is left out when pause is not positive. With t 0.5
    // and pause 1 a cycle lasts 2 seconds.
    std::vector<engine::FiniteTimeAction*> steps{engine::FadeIn::create(t)};
    if (pause > 0) steps.push_back(engine::DelayTime::create(pause));
    steps.push_back(engine::FadeOut::create(t));
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

engine::ActionInterval* CCSpriteManager::CreateRepeatFade2(float t, float pause) {
    // Pauses at both ends, visible and invisible: t 0.5 and pause 1 make a 3-second cycle.
    return engine::RepeatForever::create(
        engine::Sequence::createWith(engine::FadeIn::create(t), engine::DelayTime::create(pause),
                                     engine::FadeOut::create(t), engine::DelayTime::create(pause)));
}

engine::ActionInterval* CCSpriteManager::CreateElasticMoveInX(float t, float dx, float period) {
    return engine::Ease::create(engine::MoveBy::create(t, engine::Point(dx, 0)), engine::EaseKind::ElasticOut,
                                period);
}

engine::ActionInterval* CCSpriteManager::CreateTintRed(float t) {
    engine::TintBy* tint = engine::TintBy::create(t, 0, kTintRedDelta, kTintRedDelta);
    // The reverse adds the deltas back, so a cycle ends on the starting colour: white goes to
    // (255, 0, 0) and returns.
    return engine::RepeatForever::create(engine::Sequence::createWith(tint, tint->reverse()));
}

engine::Sprite* CCSpriteManager::GetSpritePtr(const std::string& atlas, const std::string& frame) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ResourceManager::GetResourceName(atlas) +
                                                                    ResFactory::FILE_SUFFIX);
    return engine::Sprite::createWithSpriteFrameName(frame);
}

std::vector<engine::Sprite*> CCSpriteManager::GetSpritePtrs(const std::string& atlas,
                                                            const std::vector<std::string>& frames) {
    std::vector<engine::Sprite*> sprites;
    // Names without a sprite are skipped, so the result may be shorter than frames and its indexes
    // need not match.
    for (const auto& f : frames)
        if (engine::Sprite* s = GetSpritePtr(atlas, f)) sprites.push_back(s);
    return sprites;
}

std::vector<engine::SpriteFrame*> CCSpriteManager::GetSpriteFramePtrs(
    const std::string& atlas, const std::vector<std::string>& frames) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile(ResourceManager::GetResourceName(atlas) + ResFactory::FILE_SUFFIX);
    std::vector<engine::SpriteFrame*> out;
    for (const auto& f : frames)
        if (engine::SpriteFrame* frame = cache.spriteFrameByName(f)) out.push_back(frame);
    return out;
}

engine::MenuItemSprite* CCSpriteManager::GetMenuItemSpritePtr(const std::string& atlas,
                                                              const std::string& frame) {
    // Two sprites are needed because the tint belongs to the sprite, and one shared node would
    // darken the normal state too.
    engine::Sprite* normal = GetSpritePtr(atlas, frame);
    engine::Sprite* pressed = GetSpritePtr(atlas, frame);
    if (!normal || !pressed) return nullptr;
    pressed->setColor(kPressedTint);
    return engine::MenuItemSprite::create(normal, pressed);
}

std::vector<std::string> CCSpriteManager::GetVecFrames(const std::string& animationId) {
    // A null from Find or a row of another type ends in an empty list; so does count text that
    // atoi reads as 0.
    const auto* row =
        dynamic_cast<const CAnimationTable*>(CGameTable::s_gameTable.m_Animation.Find(animationId));
    if (!row) return {};
    return MakeFrameNames(row->m_strScriptName, std::atoi(row->m_strAnimation.c_str()));
}

int CCSpriteManager::GetFramesCount(const std::string& animationId) {
    const auto* row =
        dynamic_cast<const CAnimationTable*>(CGameTable::s_gameTable.m_Animation.Find(animationId));
    return row ? std::atoi(row->m_strAnimation.c_str()) : 0;
}

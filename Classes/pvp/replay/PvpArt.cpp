#include "pvp/replay/PvpArt.h"

#include "pvp/PVPInfoManager.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/tables/SMenuResources.h"
#include "ui/ResFactory.h"

namespace PvpArt {

engine::SpriteFrame* Frame(const std::string& sheet, const std::string& frame) {
    if (frame.empty()) return nullptr;
    return ResFactory::Instance()->GetSpriteFrame(sheet, frame);
}

engine::Sprite* MakeSprite(const std::string& sheet, const std::string& frame) {
    if (engine::SpriteFrame* f = Frame(sheet, frame)) return engine::Sprite::createWithSpriteFrame(f);
    return engine::Sprite::create();
}

engine::SpriteFrame* GeneralPicture(int index, bool own) {
    SMenuResources picture;
    PVPInfoManager::Instance()->getPic(picture, index, own);
    // A general without a picture entry ends here, before any frame is looked up.
    if (picture.IsEmpty()) return nullptr;
    return Frame(picture.m_strPlist, picture.m_strFrame);
}

engine::Animation* RetainedAnimation(const std::string& prefix, float delay) {
    engine::Animation* animation = ResFactory::Instance()->CreateAnim("", prefix, 0, 0, 1, delay);
    // The extra reference keeps the animation alive between plays.
    if (animation) animation->retain();
    return animation;
}

engine::FiniteTimeAction* PlayOnce(engine::Animation* animation) {
    // An animation without frames counts as absent; the zero delay still gives a sequence a valid
    // action.
    if (animation && !animation->getFrames().empty()) return engine::Animate::create(animation);
    return engine::DelayTime::create(0);
}

}  // namespace PvpArt

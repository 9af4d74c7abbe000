#include "WidgetMotion.h"

#include <utility>

#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasEx.h"
#include "ui/labels/CCLabelBMFontEx.h"
#include "ui/pictures/CCMenuAnime.h"
#include "CCSpriteManager.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace widget_motion {

void Hold(engine::Action*& slot, engine::Action* action) {
    if (action) action->retain();
    Clear(slot);
    slot = action;
}

void Clear(engine::Action*& slot) {
    engine::SafeRelease(slot);
}

void RunElasticMove(engine::Node* node, engine::Action*& slot, float t, float dx,
                    std::function<void()> onDone) {
    engine::ActionInterval* move = CCSpriteManager::CreateElasticMoveInX(t, dx, kElasticPeriod);
    engine::Action* run = move;
    if (onDone) run = engine::Sequence::createWith(move, engine::CallFunc::create(std::move(onDone)));
    node->runAction(run);
    Hold(slot, run);
}

void ElasticMoveChildren(CCTransform* parent, float t, float dx) {
    for (const auto& kv : parent->GetChildDic()) {
        CCTransform* c = kv.second;
        switch (c->GetTypeTag()) {
            case CCTransform::kTagMenuAnime:
                if (auto* b = dynamic_cast<CCMenuAnime*>(c)) b->ElasticMoveInX(t, dx);
                break;
            case CCTransform::kTagLabelAtlas:
                if (auto* l = dynamic_cast<CCLabelAtlasEx*>(c)) l->ElasticMoveInX(t, dx);
                break;
            case CCTransform::kTagFont:
                if (auto* f = dynamic_cast<CCFontShadowEx*>(c)) f->ElasticMoveInX(t, dx);
                break;
            case CCTransform::kTagBMFont:
                if (auto* f = dynamic_cast<CCLabelBMFontEx*>(c)) f->ElasticMoveInX(t, dx);
                break;
            default:
                break;
        }
    }
}

void StopMoveInChildren(CCTransform* parent) {
    for (const auto& kv : parent->GetChildDic()) {
        CCTransform* c = kv.second;
        if (auto* b = dynamic_cast<CCMenuAnime*>(c))
            b->StopMoveInAction();
        else if (auto* l = dynamic_cast<CCLabelAtlasEx*>(c))
            l->StopMoveInAction();
        else if (auto* f = dynamic_cast<CCFontShadowEx*>(c))
            f->StopMoveInAction();
        else if (auto* m = dynamic_cast<CCLabelBMFontEx*>(c))
            m->StopMoveInAction();
    }
}

void RestoreChildren(CCTransform* parent, const engine::Point* own, bool buttonRules) {
    for (const auto& kv : parent->GetChildDic()) {
        CCTransform* c = kv.second;
        bool showsNothing = false;
        switch (c->GetTypeTag()) {
            case CCTransform::kTagPlain:
                if (buttonRules && own) c->SetPos(*own);
                continue;
            case CCTransform::kTagEditBox:
                if (buttonRules && own) c->SetPosition(own->x, own->y);
                continue;
            default:
                break;
        }
        if (auto* b = dynamic_cast<CCMenuAnime*>(c)) {
            b->RestoreAllChildPos();
            showsNothing = !b->GetSprite();
        } else if (auto* l = dynamic_cast<CCLabelAtlasEx*>(c)) {
            l->RestoreAllChildPos();
            showsNothing = !l->GetLabel();
        } else if (auto* f = dynamic_cast<CCFontShadowEx*>(c)) {
            f->RestoreAllChildPos();
            showsNothing = !f->GetLabel();
        } else if (auto* m = dynamic_cast<CCLabelBMFontEx*>(c)) {
            m->RestoreAllChildPos();
            showsNothing = !m->GetLabel();
        } else {
            continue;
        }
        if (showsNothing && own) c->SetPos(*own);
    }
}

void RestoreFromNode(CCTransform* widget, const engine::Node* node, bool buttonRules) {
    if (!node) {
        RestoreChildren(widget, nullptr, buttonRules);
        return;
    }
    const engine::Point p = node->getPosition();
    widget->SetPos(p.x - widget->GetLocalPositionX(), p.y - widget->GetLocalPositionY());
    RestoreChildren(widget, &p, buttonRules);
}

}  // namespace widget_motion

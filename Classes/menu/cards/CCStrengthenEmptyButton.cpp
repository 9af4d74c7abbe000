/*
 * Runs a slot that shows either its empty grid or a general's head: m_bEmpty picks the side and
 * m_bShown tells whether the slot is on show. Init builds the grid, add mark and animation, while
 * the head is made at the first SetGeneralInfo and reused after OnEmpty. Presses reach the owner
 * menu through GetOwner, which gives null once the menu's live token has expired. The particle is
 * a node of the game layer, not a child of the slot, so the slot has to stop it before going away.
 */
#include "menu/cards/CCStrengthenEmptyButton.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "menu/CCGameMenu.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/MenuManger.h"
#include "ui/CCGameLayer.h"
#include "ui/CCSpriteManager.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSheet[] = "FrameStrengthen";
const char kAbsorb[] = "StrengthenAbsorb";
const char kParticleFile[] = "StrengthenParticle.plist";
}  // namespace

CCStrengthenEmptyButton* CCStrengthenEmptyButton::create(CCGameLayer* layer) {
    auto* slot = new CCStrengthenEmptyButton();
    slot->Init(layer);
    return slot;
}

// The particle's arrival callback captures this, so a flight must be stopped before the slot's
// memory is released.
CCStrengthenEmptyButton::~CCStrengthenEmptyButton() {
    StopParticle();
}

void CCStrengthenEmptyButton::Init(CCGameLayer* layer) {
    // The grid is created before the base Init because its size becomes the button's size.
    m_pEmptyGrid = CCMenuAnime::create(kSheet, "FrameStrengthenEmpty.png", layer, false);
    const engine::Size size = m_pEmptyGrid ? m_pEmptyGrid->GetOrginalSize() : engine::Size();
    CCTransformButton::Init(layer, size);
    if (m_pEmptyGrid && !AddChildTransform("EmptyGrid", m_pEmptyGrid)) {
        // A picture that could not be added has no parent to delete it, so it is deleted here and
        // the pointer cleared for the later null checks.
        delete m_pEmptyGrid;
        m_pEmptyGrid = nullptr;
    }
    m_pEmptyAdd = CCMenuAnime::create(kSheet, "FrameStrengthenEmptyAdd.png", layer, false);
    // The add mark hangs under the grid, so without a grid it has no parent and is dropped too.
    if (m_pEmptyAdd && !(m_pEmptyGrid && m_pEmptyGrid->AddChildTransform("EmptyAdd", m_pEmptyAdd))) {
        delete m_pEmptyAdd;
        m_pEmptyAdd = nullptr;
    }
    if (m_pEmptyAdd) m_pEmptyAdd->OnButtonFade(1, 0);
    const std::vector<std::string> frames = CCSpriteManager::GetVecFrames(kAbsorb);
    m_pAnime = frames.empty() ? nullptr : CCAnimeEx::Create(kSheet, frames, layer, 1);
    if (m_pAnime) {
        m_pAnime->StopAnime();
        if (AddChildTransform("PlayAnime", m_pAnime)) {
            m_pAnime->SetLocalZOrder(kAnimeZ);
            m_pAnime->SetScale(1);
        } else {
            delete m_pAnime;
            m_pAnime = nullptr;
        }
    } else {
        engine::log("----CCStrengthenEmptyButton: no frames of \"%s\"", kAbsorb);
    }
    m_bEmpty = true;
    m_bShown = true;
    ShowEmpty(true);
}

void CCStrengthenEmptyButton::OnInit(CCGameMenu* menu, const std::string& id) {
    m_pOwner = menu;
    m_ownerToken = menu ? menu->GetLiveToken() : CCLiveObject::Token();
    m_strTargetId = id;
    // Either order with SetGeneralInfo works: an existing head gets the new owner here, a later
    // one gets it on creation.
    if (m_pHead) m_pHead->OnInit(menu, "");
}

CCGameMenu* CCStrengthenEmptyButton::GetOwner() const {
    return m_pOwner && !m_ownerToken.expired() ? m_pOwner : nullptr;
}

void CCStrengthenEmptyButton::ShowEmpty(bool show) {
    for (CCMenuAnime* part : {m_pEmptyGrid, m_pEmptyAdd})
        if (part) show ? part->OnShow() : part->OnHide();
}

void CCStrengthenEmptyButton::SetGeneralInfo(SUserGeneralInfo* general) {
    if (!m_pHead) {
        m_pHead = CCGeneralHeadButton::create(GetLayer(), CCGeneralHeadButton::kHeadPortrait);
        if (m_pHead && !AddChildTransform("Head", m_pHead)) {
            delete m_pHead;
            m_pHead = nullptr;
        }
        if (m_pHead) {
            m_pHead->OnInit(GetOwner(), "");
            m_pHead->SetLocalZOrder(-1);
        }
    }
    // In a hidden slot the head is only filled; OnShow brings it up later because m_bEmpty is then
    // false.
    if (m_pHead) {
        m_pHead->SetHeadInfo(general);
        if (m_bShown) m_pHead->OnShow();
    }
    ShowEmpty(false);
    m_bEmpty = false;
}

void CCStrengthenEmptyButton::OnEmpty() {
    if (m_pHead) {
        m_pHead->OnEmpty();
        m_pHead->OnHide();
    }
    // A hidden slot only records that it is empty, and the grid appears at the next OnShow.
    if (m_bShown) ShowEmpty(true);
    m_bEmpty = true;
}

void CCStrengthenEmptyButton::OnShow() {
    // The early return keeps a repeated call from shifting the slot twice.
    if (m_bShown) return;
    ShiftShownY(true, m_bShown);
    if (m_bEmpty) {
        ShowEmpty(true);
    } else if (m_pHead) {
        m_pHead->OnShow();
    }
}

void CCStrengthenEmptyButton::OnHide() {
    if (!m_bShown) return;
    ShiftShownY(false, m_bShown);
    ShowEmpty(false);
    if (m_pHead) m_pHead->OnHide();
    // OnShow does not restart the animation, so a caller that still wants it must call
    // PlayAnime(true) again.
    PlayAnime(false);
}

void CCStrengthenEmptyButton::PlayAnime(bool run) {
    if (!m_pAnime) return;
    run ? m_pAnime->RunAnime() : m_pAnime->StopAnime();
}

void CCStrengthenEmptyButton::CreateParticle(const engine::Point& point) {
    CCGameLayer* layer = GetLayer();
    if (!CCGameLayer::IsLive(layer)) return;
    // One particle at a time: a flight still under way is removed before the next begins.
    StopParticle();
    m_pParticle = engine::ParticleSystemQuad::create(kParticleFile);
    if (!m_pParticle) {
        engine::log("----CCStrengthenEmptyButton::CreateParticle: no \"%s\"", kParticleFile);
        return;
    }
    // The flight starts at the slot's render position; as the layer is the parent, point is in the
    // layer's coordinates.
    m_pParticle->setPosition(GetRenderPosition());
    layer->addChild(m_pParticle, GetRenderZOrder() + kParticleZ);
    m_bParticle = true;
    // The callback clears the pointer before RemoveSelf takes the node away, so StopParticle
    // cannot reach a deleted particle.
    m_pParticle->runAction(
        engine::Sequence::createWith(engine::Ease::create(engine::MoveTo::create(kParticleSeconds, point),
                                                          engine::EaseKind::ExponentialInOut),
                                     engine::CallFunc::create([this] {
                                         m_pParticle = nullptr;
                                         m_bParticle = false;
                                     }),
                                     engine::RemoveSelf::create()));
}

void CCStrengthenEmptyButton::StopParticle() {
    // A particle still flying belongs to the layer: gone with it when the layer is.
    if (m_pParticle && CCGameLayer::IsLive(GetLayer())) {
        m_pParticle->stopAllActions();
        m_pParticle->removeFromParent();
    }
    m_pParticle = nullptr;
    m_bParticle = false;
}

void CCStrengthenEmptyButton::OnEnded() {
    CCGameMenu* owner = GetOwner();
    if (!owner) return;
    // A slot with a target id asks the manager to change menus and does not call the owner's
    // OnEnded; only a slot with an empty id reports the press itself.
    if (!m_strTargetId.empty()) {
        if (MenuManger* manager = owner->GetMenuManger())
            manager->OnChangeMenu(owner->GetMenuId(), m_strTargetId);
        return;
    }
    owner->OnEnded(this, m_strTargetId);
}

void CCStrengthenEmptyButton::LongEnded() {
    if (CCGameMenu* owner = GetOwner()) owner->OnLongEnded(this, "");
}

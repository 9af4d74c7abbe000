// A material slot of the strengthening screens: an empty grid with a blinking add mark, or the head of the
// general put into it; the absorb animation and the particle that flies to the strengthened general.
#pragma once
#include <string>

#include "foundation/CCLiveObject.h"
#include "ui/buttons/CCTransformButton.h"

class CCAnimeEx;
class CCGameMenu;
class CCGeneralHeadButton;
class CCMenuAnime;
struct SUserGeneralInfo;
namespace engine {
class ParticleSystem;
}

class CCStrengthenEmptyButton : public CCTransformButton {
public:
    static constexpr float kParticleSeconds = 1;
    static constexpr int kParticleZ = 20;
    static constexpr int kAnimeZ = 50;

    static CCStrengthenEmptyButton* create(CCGameLayer* layer);
    ~CCStrengthenEmptyButton() override;
    void Init(CCGameLayer* layer);

    void OnInit(CCGameMenu* menu, const std::string& id);
    void SetGeneralInfo(SUserGeneralInfo* general);
    void OnEmpty();
    void PlayAnime(bool run);
    // The particle from the slot to the point in 1 s; it is deleted on arrival.
    void CreateParticle(const engine::Point& point);
    void OnShow();
    void OnHide();

    void OnEnded() override;
    void LongEnded() override;

    bool IsEmpty() const { return m_bEmpty; }
    bool IsShown() const { return m_bShown; }
    bool IsParticleRunning() const { return m_bParticle; }
    CCMenuAnime* GetEmptyGrid() const { return m_pEmptyGrid; }
    CCMenuAnime* GetEmptyAdd() const { return m_pEmptyAdd; }
    CCGeneralHeadButton* GetHead() const { return m_pHead; }
    CCAnimeEx* GetAnime() const { return m_pAnime; }
    engine::ParticleSystem* GetParticle() const { return m_pParticle; }
    CCGameMenu* GetOwner() const;

private:
    void ShowEmpty(bool show);
    void StopParticle();

    CCGameMenu* m_pOwner = nullptr;
    CCLiveObject::Token m_ownerToken;
    std::string m_strTargetId;
    CCMenuAnime* m_pEmptyGrid = nullptr;  // keyed children: deleted with the slot
    CCMenuAnime* m_pEmptyAdd = nullptr;
    CCGeneralHeadButton* m_pHead = nullptr;
    engine::ParticleSystem* m_pParticle = nullptr;  // in the layer while it flies
    CCAnimeEx* m_pAnime = nullptr;
    bool m_bEmpty = true;
    bool m_bParticle = false;
    bool m_bShown = true;
};

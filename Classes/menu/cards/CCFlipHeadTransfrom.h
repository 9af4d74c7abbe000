// The reward card of the result, sweep and stage info screens: a general, a general's fragments or an item
// shown on a general head with its count and name. A card in flip mode first shows its back; Run plays the
// back's turn and then shows the face under a short light. The card itself shows no picture: its parts do.
#pragma once
#include <string>

#include "engine/Geometry.h"
#include "ui/pictures/CCMenuAnime.h"

class CCFontShadowEx;
class CCGameMenu;
class CCGeneralHeadButton;
class CCLabelAtlasNumber;
struct SUserGeneralInfo;

class CCFlipHeadTransfrom : public CCMenuAnime {
public:
    enum Kind { kGeneral = 0, kFragment = 1, kItem = 2 };
    static constexpr int kTypeGeneral = 0, kTypeFragment = 10;
    static constexpr int kTurnFrames = 5;
    static constexpr float kTurnFrameSeconds = 0.05f;
    static constexpr float kLightInSeconds = 0.3f, kLightOutSeconds = 0.2f;
    static constexpr float kFaceFadeSeconds = 0.3f;
    static constexpr float kNameSize = 22;
    static constexpr float kCountY = -0.35f, kNameY = -0.65f;  // of the head's height, below its centre

    static CCFlipHeadTransfrom* Create(CCGameLayer* layer, bool flip);  // null when it cannot be set up
    CCFlipHeadTransfrom() = default;
    ~CCFlipHeadTransfrom() override;
    bool initWith(CCGameLayer* layer, bool flip);

    // Type 0 a general by id, 10 a general's fragments, any other type the item of that reward type.
    void setShowType(int type, const std::string& id, int count, int extra);
    // The general shown (the card keeps it and deletes it); null shows the empty avatar.
    void SetGeneralInfo(SUserGeneralInfo* general, int extra);
    void SetGeneralSpliteInfo(const std::string& id, int count, int extra = 0);
    void SetIconCount(int type, int count, int extra = 0);

    void OnShow() override;
    void OnHide() override;
    // Turns the card: the back's frames, then the face.
    void Run();
    void CallFunc_AnimateEnd();
    // True when the back shows nothing or runs no action.
    bool AnimateEnd() const;
    bool HasBeginAnimate() const { return m_bBegin; }
    void ShowName(bool show);
    void Clear();  // the head shows no general any more
    engine::Size getContentSize() const;
    void OnInit(CCGameMenu* menu, const std::string& id);
    void SetScale(float s);

    bool IsFlip() const { return m_bFlip; }
    int GetKind() const { return m_nKind; }
    int GetCount() const { return m_nCount; }
    bool IsCountShown() const { return m_bShowCount; }
    bool IsFaceShown() const;  // the head shows
    bool IsBackShown() const;
    const std::string& GetName() const { return m_strName; }
    float GetCardScale() const { return m_fScale; }
    CCMenuAnime* GetBack() const { return m_pBack; }
    CCGeneralHeadButton* GetHead() const { return m_pHead; }
    CCLabelAtlasNumber* GetCountLabel() const { return m_pNum; }
    CCMenuAnime* GetTag() const { return m_pTag; }
    CCMenuAnime* GetLight() const { return m_pLight; }
    CCFontShadowEx* GetNameLabel() const { return m_pName; }

private:
    void ShowEmpty();
    // The face of a fragment or item row (its icon and name), or the empty face without a row; then the
    // count.
    void ShowRowFace(const SMenuResources* icon, const std::string& surname, int count);
    void SetCount(int count);
    void SetName(const std::string& name);
    void ShowFace();
    void PlaceParts();
    void DropGeneral();

    CCMenuAnime* m_pBack = nullptr;  // keyed children: deleted with the card
    CCGeneralHeadButton* m_pHead = nullptr;
    CCLabelAtlasNumber* m_pNum = nullptr;
    CCMenuAnime* m_pTag = nullptr;
    CCMenuAnime* m_pLight = nullptr;
    CCFontShadowEx* m_pName = nullptr;
    SUserGeneralInfo* m_pGeneral = nullptr;  // owned: the general the head shows
    std::string m_strName;
    bool m_bFlip = false;
    bool m_bBegin = false;
    int m_nKind = kGeneral;
    int m_nCount = 0;
    bool m_bShowCount = false;
    bool m_bShowName = true;
    float m_fScale = 1;
};

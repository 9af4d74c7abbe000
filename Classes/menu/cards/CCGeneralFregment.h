// The icon of a general's fragments: the general's head with the fragment tag, the count and the name of
// the fragment's row in "FragmentInfo".
#pragma once
#include <string>

#include "ui/pictures/CCMenuAnime.h"

class CCFontShadowEx;
class CCLabelAtlasNumber;

class CCGeneralFregment : public CCMenuAnime {
public:
    static CCGeneralFregment* create(CCGameLayer* layer);  // null when the icon cannot be set up
    bool Init(CCGameLayer* layer);

    // The row's picture and name; an id without a row changes neither.
    void SetId(const std::string& id);
    void SetCount(int n);
    void ShowName(bool show);
    void OnShow() override;
    void OnHide() override;

    const std::string& GetId() const { return m_strId; }
    CCMenuAnime* GetHeadIcon() const { return m_pHeadIcon; }
    CCMenuAnime* GetTag() const { return m_pTag; }
    CCFontShadowEx* GetNameLabel() const { return m_pName; }
    CCLabelAtlasNumber* GetCountLabel() const { return m_pCount; }

private:
    CCMenuAnime* m_pHeadIcon = nullptr;  // keyed children: deleted with the icon
    CCMenuAnime* m_pTag = nullptr;
    CCFontShadowEx* m_pName = nullptr;  // child of the head icon
    CCLabelAtlasNumber* m_pCount = nullptr;
    bool m_bShowName = true;
    bool m_bCountSet = false;
    std::string m_strId;
};

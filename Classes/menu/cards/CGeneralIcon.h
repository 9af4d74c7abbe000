// The small icon of a general reward: the general's head with its name, and a count (or a have:need pair)
// that reward cards leave hidden.
#pragma once
#include <string>

#include "ui/pictures/CCMenuAnime.h"

class CCFontShadowEx;
class CCLabelAtlasNumber;

class CGeneralIcon : public CCMenuAnime {
public:
    static CGeneralIcon* create(const std::string& id, CCGameLayer* layer);  // null without the general's row
    bool Init(const std::string& id, CCGameLayer* layer, bool touchable);

    void SetID(const std::string& id);
    void SetCount(int n);
    void SetCount(int a, int b);
    void SetNumVisible(bool visible);
    void ShowNum();
    void OnShow() override;
    void OnHide() override;

    const std::string& GetID() const { return m_strId; }
    CCFontShadowEx* GetNameLabel() const { return m_pName; }
    CCLabelAtlasNumber* GetCountLabel() const { return m_pCount; }

private:
    void HideNum();

    std::string m_strId;
    CCLabelAtlasNumber* m_pCount = nullptr;  // keyed children: deleted with the icon
    CCFontShadowEx* m_pName = nullptr;
    CCLabelAtlasNumber* m_pLeft = nullptr;
    CCLabelAtlasNumber* m_pRight = nullptr;
    bool m_bPair = false;
    bool m_bNumVisible = false;
};

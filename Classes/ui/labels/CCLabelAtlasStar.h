// A row of stars: n cells of the atlas's first character.
#pragma once
#include "CCLabelAtlasEx.h"

class CCLabelAtlasStar : public CCLabelAtlasEx {
public:
    static constexpr uint32_t kStarChar = '0';
    static CCLabelAtlasStar* create(CCGameLayer* layer, uint32_t itemWidth, uint32_t itemHeight,
                                    const std::string& mapFile);
    void SetStarCount(int count);  // below 0 shows none
    void SetAligningType(int alignment);
    void OnShow() override;
    void OnHide() override;
    int GetStarCount() const { return m_nStars; }

private:
    int m_nStars = 0;
    bool m_bStarShown = false;
};

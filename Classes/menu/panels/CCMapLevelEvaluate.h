// The evaluation mark of a stage: one frame per grade, and a star fading over it once the stage is
// cleared. No screen creates it.
#pragma once
#include <string>
#include <vector>

#include "ui/pictures/CCMenuAnime.h"

class CCMapLevelEvaluate : public CCMenuAnime {
public:
    static CCMapLevelEvaluate* create(const std::string& sheet, const std::string& frames,
                                      CCGameLayer* layer);
    ~CCMapLevelEvaluate() override;
    bool Init(const std::string& sheet, const std::string& frames, CCGameLayer* layer);

    void SetEvaluate(int e);
    void OnShow() override;
    void OnHide() override;
    int GetEvaluate() const { return m_byEvaluate; }
    CCMenuAnime* GetFadeStar() const { return m_pFadeStar; }

private:
    CCMenuAnime* m_pFadeStar = nullptr;  // owned, made on first need
    std::string m_strSheet;
    std::vector<std::string> m_vecFrame;
    uint8_t m_byEvaluate = 0;
};

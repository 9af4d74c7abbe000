/*
 * Shows a stage's grade as a picture and lays a separate fading star over it once the grade rises
 * above zero. Init turns the frame list into the range of valid grades, SetEvaluate moves between
 * them, and OnShow and OnHide act on the star together with the mark.
 */
#include "menu/panels/CCMapLevelEvaluate.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"

CCMapLevelEvaluate* CCMapLevelEvaluate::create(const std::string& sheet, const std::string& frames,
                                               CCGameLayer* layer) {
    auto* mark = new CCMapLevelEvaluate();
    if (!mark->Init(sheet, frames, layer)) {
        delete mark;
        return nullptr;
    }
    return mark;
}

CCMapLevelEvaluate::~CCMapLevelEvaluate() {
    delete m_pFadeStar;
}

bool CCMapLevelEvaluate::Init(const std::string& sheet, const std::string& frames, CCGameLayer* layer) {
    m_strSheet = sheet;
    m_vecFrame.clear();
    size_t start = 0;
    // Splits at semicolons and drops empty pieces, so "a;b;;c" gives three frames and grades 0 to
    // 2. After a trailing semicolon start equals the size, where substr is still valid and gives
    // an empty piece.
    while (start <= frames.size()) {
        const size_t end = frames.find(';', start);
        const std::string piece =
            frames.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) m_vecFrame.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (m_vecFrame.empty()) return false;
    return CCMenuAnime::Init(sheet, m_vecFrame[0], layer, false);
}

void CCMapLevelEvaluate::SetEvaluate(int e) {
    // A grade outside the list hides the mark and leaves the stored grade as it was.
    if (e < 0 || e >= static_cast<int>(m_vecFrame.size())) {
        OnHide();
        return;
    }
    if (e == m_byEvaluate) return;
    if (e > 0 && m_byEvaluate == 0) {
        if (!m_pFadeStar) {
            m_pFadeStar = CCMenuAnime::create("FrameStage", "FrameStagePaperClearStar.png", m_pLayer, false);
            if (m_pFadeStar) {
                // The star is not a child of the mark, so it takes the mark's render position and
                // lies one z above it.
                m_pFadeStar->SetPosition(GetRenderPositionX(), GetRenderPositionY());
                m_pFadeStar->SetZOrder(GetRenderZOrder() + 1);
            }
        }
        if (m_pFadeStar && IsShown()) {
            m_pFadeStar->OnShow();
            if (engine::Sprite* sprite = m_pFadeStar->GetSprite())
                sprite->runAction(engine::RepeatForever::create(engine::Sequence::createWith(
                    engine::FadeOut::create(0.7f), engine::FadeIn::create(0.7f))));
        }
        ChangeSpriteFrame(m_strSheet, "FrameStagePaperClear.png");
    }
    if (m_pFadeStar && !IsShown()) m_pFadeStar->OnHide();
    m_byEvaluate = static_cast<uint8_t>(e);
}

void CCMapLevelEvaluate::OnShow() {
    CCMenuAnime::OnShow();
    if (m_pFadeStar && m_byEvaluate > 0) m_pFadeStar->OnShow();
}

void CCMapLevelEvaluate::OnHide() {
    CCMenuAnime::OnHide();
    if (m_pFadeStar) m_pFadeStar->OnHide();
}

/*
 * Builds a speech panel from a table row and keeps it parked far to the left until it is wanted.
 * Create finds the row, InitRes places the panel and arranges the portrait, hint and labels around
 * it, and HideAll parks the result. Showing and hiding only shift the pieces by a fixed distance,
 * so nothing is rebuilt. The panel shares a state variable with its dialogue, and a tap moves it
 * from shown to tapped.
 */
#include "CCBattleDialogue.h"

#include "BattleDialogueBase.h"
#include "battle/enemy/EnemyInfo.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/CCLanguageInfo.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"

namespace {
const char kAtlas[] = "NewPlayer";
const char kPlayerHead[] = "PlayerHead";
const char kPlayerName[] = "PlayerName";
constexpr float kFontSize = 28;
constexpr float kNameBox = 0.2f;                 // of the panel's size
constexpr float kNameX = 200, kNameY = 74;       // towards the panel's side
constexpr float kTextW = 0.94f, kTextH = 0.75f;  // of the panel's size
constexpr float kTextX = 10, kTextY = -65;
constexpr int kAlignLeftTop = 0;

CCFontShadowEx* MakeLabel(const std::string& text, const engine::Size& box, CCGameLayer* layer) {
    CCFontShadowEx* label =
        CCFontShadowEx::create(text, CCLanguageInfo::s_languageInfo.m_strFontName, kFontSize, box, layer);
    if (label) label->SetColor(engine::Color3B(255, 255, 255));
    return label;
}

// Adds the label to the panel under the key at the local place; a label that cannot join is deleted.
CCFontShadowEx* Attach(CCTransform* panel, const char* key, CCFontShadowEx* label, float x, float y) {
    if (!label) return nullptr;
    // A refused label has no owner yet, so it is deleted here.
    if (!panel->AddChildTransform(key, label)) {
        delete label;
        return nullptr;
    }
    label->SetLocalPos(x, y);
    label->SetLocalZOrder(1);
    label->OnShow();
    return label;
}
}  // namespace

CCBattleDialogue* CCBattleDialogue::Create(const std::string& id, CCGameLayer* layer, int16_t* state) {
    const auto* row = FindRow<CNewBattleGuide>(CGameTable::s_gameTable.m_NewBattleGuide, id);
    if (!row) {
        engine::log("--CCBattleDialogue::Create: no NewBattleGuide row %s, the dialogue ends here",
                    id.c_str());
        return nullptr;
    }
    auto* panel = new CCBattleDialogue();
    if (!panel->InitRes(*row, layer, state)) {
        delete panel;
        return nullptr;
    }
    // InitRes lays everything out at the shown place with m_bShow still true, so this call really
    // shifts it.
    panel->HideAll();
    return panel;
}

CCBattleDialogue::~CCBattleDialogue() {
    // Portrait and hint are not children of the panel, unlike the two labels, so they are deleted
    // by hand.
    delete m_pHead;
    delete m_pWord;
}

bool CCBattleDialogue::InitRes(const CNewBattleGuide& row, CCGameLayer* layer, int16_t* state) {
    // The pointer is kept, not the value, so the state must stay alive as long as the panel can be
    // touched.
    m_pState = state;
    const bool left = row.m_nPanel == kPanelLeft;
    // The one step that can fail the build; portrait, name, hint and text are each left out if
    // they cannot be made.
    if (!Init(kAtlas, left ? "DialogueLeft.png" : "DialogueRight.png", layer, true)) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    SetZOrder(kPanelZ);
    SetPosition(win.width * 0.5f, EnemyInfo::LayoutHeight() * kPanelY);
    OnShow();
    const float x = GetPositionX(), y = GetPositionY();
    const float w = GetWidth(), h = GetHeight();
    const float side = left ? -1.0f : 1.0f;

    if (!row.m_strPanelHead.empty()) {
        // A name containing PlayerHead is a single picture in the shared atlas; another name is
        // passed on alone, without a frame.
        m_pHead = row.m_strPanelHead.find(kPlayerHead) != std::string::npos
                      ? CCAnimeEx::Create(kAtlas, row.m_strPanelHead + ".png", layer)
                      : CCAnimeEx::Create(row.m_strPanelHead, layer);
        if (m_pHead) {
            // With the panel at x 480 and 900 wide, the offset is 288: the portrait stands at 192
            // on the left or 768 on the right.
            m_pHead->SetPosition(x + side * w * kPortraitX, y + h * kPortraitY);
            m_pHead->SetZOrder(kPortraitZ);
            m_pHead->RunAnime();
        }
    }

    std::string name = CGameTable::s_gameTable.FindLanguage(row.m_strPanelName);
    // The comparison uses the looked-up text, not the row's key: a text of exactly PlayerName is
    // replaced by the user's own name.
    if (name == kPlayerName) name = GameInfo::s_gameInfo.m_userInfo.m_strUserName;
    if (!name.empty()) {
        m_pName = Attach(this, "m_pName", MakeLabel(name, engine::Size(w * kNameBox, h * kNameBox), layer),
                         side * kNameX, kNameY);
        if (m_pName) {
            m_pName->SetHorizontalAlignment(CCFontEx::kAlignCentre);
            m_pName->SetVerticalAlignment(kAlignLeftTop);
        }
    }

    const std::vector<std::string> word = CCAnimeEx::SplitStr(row.m_strPanelWord, ";");
    // Two parts are needed, the group and the picture without its ending: "A;b" loads b.png from
    // A. With another count there is no hint.
    if (word.size() == 2) {
        m_pWord = CCAnimeEx::Create(word[0], word[1] + ".png", layer);
        if (m_pWord) {
            // Sets the hint's centre half its width in from the panel's right edge: for x 480,
            // width 900 and a hint 60 wide, 480 + 450 - 30 = 900.
            m_pWord->SetPosition(x + w * 0.5f - m_pWord->GetWidth() * 0.5f,
                                 y - h * 0.5f + m_pWord->GetHeight() * kHintRise);
            m_pWord->SetZOrder(kHintZ);
            m_pWord->RunAnime();
            if (engine::Sprite* sprite = m_pWord->GetSprite())
                sprite->runAction(engine::RepeatForever::create(engine::Sequence::createWith(
                    engine::FadeIn::create(kHintFadeSeconds), engine::FadeOut::create(kHintFadeSeconds))));
        }
    }

    // This key names the text label among the panel's children; the member m_pWord is the hint
    // picture.
    m_pText = Attach(this, "m_pWord",
                     MakeLabel(CGameTable::s_gameTable.FindLanguage(row.m_strGuideLanguage),
                               engine::Size(w * kTextW, h * kTextH), layer),
                     kTextX, kTextY);
    if (m_pText) {
        m_pText->SetHorizontalAlignment(kAlignLeftTop);
        m_pText->SetVerticalAlignment(kAlignLeftTop);
    }
    return true;
}

void CCBattleDialogue::MoveAllX(float dx) {
    MoveX(dx);  // the labels follow the panel
    // These two stand in screen coordinates of their own, so the panel does not carry them along.
    if (m_pHead) m_pHead->MoveX(dx);
    if (m_pWord) m_pWord->MoveX(dx);
}

void CCBattleDialogue::ShowAll() {
    // Without this check a second call would shift the panel another 50000 and off its place.
    if (m_bShow) return;
    MoveAllX(kHideShift);
    m_bShow = true;
}

void CCBattleDialogue::HideAll() {
    if (!m_bShow) return;
    MoveAllX(-kHideShift);
    m_bShow = false;
}

void CCBattleDialogue::TouchEnded(engine::Touch*, void*) {
    // Taps in another state are ignored, so a second tap changes nothing.
    if (m_pState && *m_pState == BattleDialogueBase::kStateShown)
        *m_pState = BattleDialogueBase::kStateTapped;
}

/*
 * Builds the failure panel once and refreshes its changing part at each display. Init places the
 * title, text and buttons; Display makes the premium number anew and picks the live or the grey OK
 * button by comparing the balance with the revive price. The numbers are separate labels placed
 * from the panel's render position, so Hide and the destructor have to remove them too.
 */
#include "battle/hud/frames/CCBattleFailedFrame.h"

#include "battle/hud/frames/CCBattleFailedCancel.h"
#include "battle/hud/frames/CCBattleFailedOK.h"
#include "battle/hud/frames/CCBattleFailedReliveQuery.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "model/GameInfo.h"
#include "ui/CCSpriteManager.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
constexpr float kPremiumX = 0.06f, kPremiumY = -0.056f;
constexpr float kBlinkSeconds = 0.8f;
}  // namespace

CCBattleFailedFrame::CCBattleFailedFrame() {
    m_numberInfo.strMapFile = "LotteryQuantityNum";
    m_numberInfo.itemWidth = 28;
    m_numberInfo.itemHeight = 28;
    m_numberInfo.startChar = '0';
    m_numberInfo.alignment = kAlignLeftEnd;
}

CCBattleFailedFrame::~CCBattleFailedFrame() {
    DeleteNumbers();
}

void CCBattleFailedFrame::DeleteNumbers() {
    delete m_pReliveNum;
    delete m_pPremiumNum;
    // Nulling the pointers lets Display, Hide and the destructor all call this in any order, since
    // deleting null does nothing.
    m_pReliveNum = m_pPremiumNum = nullptr;
}

CCLabelAtlasNumber* CCBattleFailedFrame::MakeNumber(int value, float x, float y) {
    CCLabelAtlasNumber* label =
        CCLabelAtlasNumber::create(m_numberInfo, m_pNumberLayer, kNumberDigits, false);
    // Callers must accept null: the frame then simply shows no number.
    if (!label) return nullptr;
    label->SetZOrder(kNumberZOrder);
    label->SetValue(value);
    label->SetPosition(x, y);
    label->OnShow();
    return label;
}

void CCBattleFailedFrame::Init(CCGameLayer* layer, CCBattleFailedFrame*) {
    // Kept because MakeNumber needs the layer later, at each display, when Init's argument is
    // gone.
    m_pNumberLayer = layer;
    InitPanel(layer, WindowSize());
    if (!m_pPanel) return;
    AddNode("pTitle", Picture("BattlePanelTitleFailed.png"), 0, kTitleY, 1);
    AddNode("pText", Picture("BattlePanelWordRebirth.png"), 0, kTextY, 1);
    m_pCancel = CCBattleFailedCancel::Create(kGroup, "BattlePanelButtonCannel", layer, this);
    // A button that could not be added is forgotten, so later code tests one pointer instead of
    // touching a node outside the frame.
    if (!AddNode("m_pCancel", m_pCancel, -kButtonX, kButtonY, 5)) m_pCancel = nullptr;
    m_pOK = CCBattleFailedOK::Create(kGroup, "BattlePanelButtonOK", layer, this);
    if (!AddNode("pOK", m_pOK, kButtonX, kButtonY, 5)) m_pOK = nullptr;
    m_pOKGray = Picture("BattlePanelButtonOKGrey.png");
    if (!AddNode("pOKGray", m_pOKGray, kButtonX, kButtonY, 5)) m_pOKGray = nullptr;
}

void CCBattleFailedFrame::Display() {
    CCBattlePauseFrame::Display();
    DeleteNumbers();
    // The cast drops any fraction, so the price test below works on whole units: 9.9 counts as 9.
    const int premium = static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dPremium);
    const float w = m_pPanel ? m_pPanel->GetWidth() : 0, h = m_pPanel ? m_pPanel->GetHeight() : 0;
    const engine::Point at = m_pPanel ? m_pPanel->GetRenderPosition() : engine::Point();
    // The offsets are fractions of the panel: at (400, 300) with size 500 by 300, the number goes
    // to x = 400 + 30 = 430 and y = 300 - 16.8 = 283.2.
    m_pPremiumNum = MakeNumber(premium, at.x + kPremiumX * w, at.y + kPremiumY * h);
    // The live and grey OK buttons share one position, so one of them is hidden here; a balance
    // equal to the price is enough for the live one.
    if (premium >= CCBattleFailedReliveQuery::kRevivePrice) {
        if (m_pOKGray) SetHide(m_pOKGray);
    } else {
        if (m_pOK) SetHide(m_pOK);
        // Too little premium currency: its number blinks red.
        if (m_pPremiumNum && m_pPremiumNum->GetLabel()) {
            m_pPremiumNum->SetColor(engine::Color3B(255, 0, 0), true);
            m_pPremiumNum->GetLabel()->runAction(CCSpriteManager::CreateTintRed(kBlinkSeconds));
        }
    }
}

void CCBattleFailedFrame::Hide() {
    CCBattlePauseFrame::Hide();
    DeleteNumbers();
}

/*
 * Builds a combo counter from a word picture and a right-aligned number under one holder, and
 * shows or parks both by changing the holder's y. It keeps the base Run, which reports finished at
 * once, so RunList would delete a counter put in its list on the first pass.
 */
#include "EnemyNumberCombo.h"

#include "ui/CCTransform.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr char kWordSheet[] = "BattleUI";
constexpr char kWordFrame[] = "BattleNumComboWord.png";
constexpr char kNumberAtlas[] = "BattleNumCombo";
constexpr char kWordKey[] = "m_pCombo";
constexpr float kWordOffset = 0.7f;  // of the word's width
constexpr int kBehind = -1000;
}  // namespace

EnemyNumberCombo* EnemyNumberCombo::Create(CCGameLayer* layer, const engine::Point& p,
                                           const engine::Size& box) {
    return CreateEnemyNumber<EnemyNumberCombo>(layer, p, box);
}

EnemyNumberCombo::~EnemyNumberCombo() {
    delete m_pCombo;  // leaves the holder's child table itself
}

bool EnemyNumberCombo::Init(CCGameLayer* layer, const engine::Point& p, const engine::Size& box) {
    m_fBaseY = p.y;
    m_pTransform = new CCTransform();
    m_pTransform->SetPosition(p.x, p.y);
    m_pCombo = CCAnimeEx::Create(kWordSheet, kWordFrame, layer);
    // A missing word is tolerated and the number works alone; only a failed label makes Init fail.
    if (m_pCombo && m_pTransform->AddChildTransform(kWordKey, m_pCombo)) {
        m_pCombo->SetLocalPos(kWordOffset * m_pCombo->GetWidth(), 0);
        m_pCombo->SetLocalZOrder(kBehind);
    }
    if (!InitLabel(kNumberAtlas, layer, p, box, kAlignRightEnd, kComboDigits, false)) return false;
    // Shifts the number right by half a digit, 15 for a digit width of 30.
    m_pNumber->SetLocalPos(static_cast<float>(m_pNumber->GetInfo().itemWidth) * 0.5f, 0);
    m_pNumber->SetLocalZOrder(kBehind);
    // The counter starts parked and appears with the first Display.
    Hide();
    return true;
}

void EnemyNumberCombo::Display(int count) {
    SetValue(count);
    m_pTransform->SetPositionY(m_fBaseY);
    m_pNumber->OnShow();
}

void EnemyNumberCombo::Hide() {
    // Set from the base y rather than added to the current one, so repeated calls do not drift: a
    // base of 100 always parks at 5100.
    m_pTransform->SetPositionY(m_fBaseY + kHiddenLift);
}

/*
 * Runs and frees lists of pop-ups and builds what a pop-up shows: a holder transform with a digit
 * label as its child. InitLabel has to succeed first, since setting a value or fading does nothing
 * without a label. Movement goes to the holder, so the label keeps its local place in it.
 */
#include "EnemyNumber.h"

#include "battle/BattleManager.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "ui/CCTransform.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
constexpr char kNumberKey[] = "m_pNumber";
}

void EnemyNumber::RunList(std::vector<EnemyNumber*>& list) {
    for (size_t i = 0; i < list.size();) {
        EnemyNumber* number = list[i];
        // A null entry fails this test and is erased below like a finished one; deleting null does
        // nothing.
        if (number && !number->Run()) {
            ++i;
            continue;
        }
        delete number;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void EnemyNumber::DeleteList(std::vector<EnemyNumber*>& list) {
    for (EnemyNumber* number : list) delete number;
    list.clear();
}

EnemyNumber::~EnemyNumber() {
    // The label goes first because it can only leave the child table while the holder still
    // exists.
    delete m_pNumber;  // leaves the holder's child table itself
    delete m_pTransform;
}

bool EnemyNumber::Init(const std::string& atlas, const std::string&, CCGameLayer* layer,
                       const engine::Point& p, const engine::Size& box, int alignment) {
    return InitLabel(atlas, layer, p, box, alignment, kDigits, false);
}

bool EnemyNumber::InitLabel(const std::string& atlas, CCGameLayer* layer, const engine::Point& p,
                            const engine::Size& box, int alignment, int digits, bool leadingZeros) {
    // A holder that already exists is kept, so EnemyNumberCombo can attach its word before the
    // label is made.
    if (!m_pTransform) m_pTransform = new CCTransform();
    m_pTransform->SetPosition(p.x, p.y);
    SLabelAtlasInfo info;
    info.strMapFile = atlas;
    // Converting a negative float to unsigned is undefined, so a side of zero or less becomes 0.
    // Fractions are cut.
    info.itemWidth = box.width > 0 ? static_cast<uint32_t>(box.width) : 0;
    info.itemHeight = box.height > 0 ? static_cast<uint32_t>(box.height) : 0;
    info.startChar = '0';
    info.alignment = alignment;
    m_pNumber = CCLabelAtlasNumber::create(info, layer, digits, leadingZeros);
    if (!m_pNumber) return false;
    if (!m_pTransform->AddChildTransform(kNumberKey, m_pNumber)) {
        // The holder did not take the label, so it is freed here and the pointer cleared;
        // otherwise the destructor would delete it again.
        delete m_pNumber;
        m_pNumber = nullptr;
        return false;
    }
    m_pNumber->OnShow();
    return true;
}

void EnemyNumber::SetValue(int value) {
    if (m_pNumber) m_pNumber->SetValue(value);
}

void EnemyNumber::FadeOutNumber(float seconds) {
    if (m_pNumber && m_pNumber->GetLabel())
        m_pNumber->GetLabel()->runAction(engine::FadeOut::create(seconds));
}

void EnemyNumber::MoveScaled(float dx, float dy) {
    if (m_pTransform)
        m_pTransform->Move(BattleManager::GetSpeedOfRateFPS(dx), BattleManager::GetSpeedOfRateFPS(dy));
}

/*
 * Makes two separately placed labels and sets their values together. Create returns a complete
 * pair or null: when either label fails, the object is deleted and its destructor frees the one
 * that was made. There is no holder, so each label carries its own position.
 */
#include "EnemyNumberCount.h"

#include "ui/numbers/CCLabelAtlasNumber.h"

namespace {
constexpr char kAtlas[] = "BattleNumWave";
constexpr int kZOrder = 1;

CCLabelAtlasNumber* MakeLabel(CCGameLayer* layer, const engine::Point& p, const engine::Size& box) {
    SLabelAtlasInfo info;
    info.strMapFile = kAtlas;
    info.itemWidth = box.width > 0 ? static_cast<uint32_t>(box.width) : 0;
    info.itemHeight = box.height > 0 ? static_cast<uint32_t>(box.height) : 0;
    info.startChar = '0';
    info.alignment = kAlignCentre;
    // The last argument asks for leading zeros, so with two digits a 7 reads 07.
    CCLabelAtlasNumber* label = CCLabelAtlasNumber::create(info, layer, EnemyNumberCount::kDigits, true);
    if (!label) return nullptr;
    label->SetPosition(p.x, p.y);
    label->SetZOrder(kZOrder);
    label->OnShow();
    return label;
}
}  // namespace

EnemyNumberCount* EnemyNumberCount::Create(CCGameLayer* layer, const engine::Point& first,
                                           const engine::Point& second, const engine::Size& box) {
    auto* count = new EnemyNumberCount();
    if (!count->Init(layer, first, second, box)) {
        delete count;
        return nullptr;
    }
    return count;
}

EnemyNumberCount::~EnemyNumberCount() {
    // Either pointer may be null after a failed Init, which delete accepts.
    delete m_pFirst;
    delete m_pSecond;
}

bool EnemyNumberCount::Init(CCGameLayer* layer, const engine::Point& first, const engine::Point& second,
                            const engine::Size& box) {
    m_pFirst = MakeLabel(layer, first, box);
    // The second label is tried even when the first failed; the result is judged once both are
    // done.
    m_pSecond = MakeLabel(layer, second, box);
    return m_pFirst && m_pSecond;
}

void EnemyNumberCount::SetValue(int first, int second) {
    if (m_pFirst) m_pFirst->SetValue(first);
    if (m_pSecond) m_pSecond->SetValue(second);
}

/*
 * Draws a number as a row of digit pictures, one per decimal place, with an optional unit picture
 * at the end. SetValue limits the value, splits it into digits and calls AlignPosition, which
 * hides leading zeros and spaces out the rest. SetTargetValue starts a roll that FixedUpdate
 * carries on through SetValue, where the end of the roll is also detected. The digits are stored
 * lowest place first, so the code walks them backwards to go from left to right.
 */
#include "CCNumberManger.h"

#include <algorithm>
#include <climits>

#include "CCNumberSprite.h"
#include "foundation/StringUtil.h"
#include "NumberRoll.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
// Largest value for a digit count: 3 gives 999, and 10 or more give 2147483647. The loop stops
// once the product passes the int range, so the 64-bit product cannot overflow.
uint32_t UnsignedMaximum(int digits) {
    uint64_t max = 1;
    for (int i = 0; i < digits && max <= INT32_MAX; ++i) max *= 10;
    max -= 1;
    // Values are held as ints: the maximum stays within them for any digit count.
    return max > INT32_MAX ? static_cast<uint32_t>(INT32_MAX) : static_cast<uint32_t>(max);
}
}  // namespace

CCNumberManger* CCNumberManger::create(const std::string& atlas, const std::string& prefix,
                                       const std::string& key, CCGameLayer* layer, CCTransform* parent,
                                       int digits, int alignment, bool leadingZeros) {
    if (digits < 1) return nullptr;
    auto* n = new CCNumberManger();
    n->m_pLayer = layer;
    n->m_pParent = parent;
    n->m_strKey = key;
    n->m_uMaximum = UnsignedMaximum(digits);
    n->m_nAlignment = alignment;
    n->m_bLeadingZeros = leadingZeros;
    for (int i = 0; i < digits; ++i) {
        CCNumberSprite* d = CCNumberSprite::create(atlas, prefix, layer);
        if (!d) continue;
        // The index in the name keeps the digits apart under one parent. A digit that cannot be
        // made or attached is dropped and the others are still built; with no parent they stand
        // alone.
        if (parent && !parent->AddChildTransform(key + "Number" + std::to_string(i), d)) {
            delete d;
            continue;
        }
        n->m_vDigits.push_back(d);
    }
    return n;
}

CCNumberManger::~CCNumberManger() {
    for (CCNumberSprite* d : m_vDigits) delete d;
    delete m_pUnit;
}

void CCNumberManger::SetValue(int value) {
    // As unsigned, -1 becomes 4294967295, so a single comparison catches negative and too large
    // values.
    if (static_cast<uint32_t>(value) > m_uMaximum) value = static_cast<int>(m_uMaximum);
    m_nValue = value;
    if (m_bDone) {
        // Outside a roll the target follows the value, so GetTarget does not report an old one.
        m_nTarget = value;
    } else if (value >= m_nTarget) {
        // A step may overshoot: at 90 with target 100 and step 15, 105 is cut back to 100 and the
        // roll ends. A value set from outside below the target lets the roll go on from there.
        m_nValue = m_nTarget;
        m_bDone = true;
    }
    uint32_t rest = static_cast<uint32_t>(m_nValue);
    // Lowest place first: 305 in four digits is stored as 5, 0, 3, 0.
    for (CCNumberSprite* d : m_vDigits) {
        d->SetValue(static_cast<int>(rest % 10));
        rest /= 10;
    }
    AlignPosition();
}

void CCNumberManger::SetTargetValue(int target) {
    if (static_cast<uint32_t>(target) > m_uMaximum) target = static_cast<int>(m_uMaximum);
    m_nTarget = target;
    m_nStep = number_roll::StepFor(target, m_nValue);
    // Cleared even if the target equals the value; the next due FixedUpdate then ends the roll.
    m_bDone = false;
    m_nRollClock = millisecondNow();
}

void CCNumberManger::FixedUpdate(long stepMs) {
    if (m_bDone || !number_roll::StepDue(m_nRollClock, stepMs)) return;
    if (m_nValue != m_nTarget) {
        SetValue(m_nValue + m_nStep);
    } else {
        m_bDone = true;  // a roll started at its own value ends instead of waiting for ever
    }
}

void CCNumberManger::SetUnitName(const std::string& atlas, const std::string& frame) {
    // The first unit stays for good; after a failed attempt the pointer is null, so a later call
    // can try again.
    if (m_pUnit) return;
    m_pUnit = CCMenuAnime::create(atlas, frame, m_pLayer, false);
    if (m_pUnit && m_pParent && !m_pParent->AddChildTransform(m_strKey + "UnitName", m_pUnit)) {
        delete m_pUnit;
        m_pUnit = nullptr;
    }
    AlignPosition();
}

void CCNumberManger::AlignPosition() {
    const int count = static_cast<int>(m_vDigits.size());
    if (count == 0) return;
    int highest = count - 1;
    if (!m_bLeadingZeros) {
        // Stops at the ones place, so 0 still shows one digit, and at the first digit that is not
        // zero, so 305 keeps its inner zero.
        while (highest > 0 && m_vDigits[highest]->GetAskedDigit() == 0) {
            m_vDigits[highest]->OnHide();
            --highest;
        }
    }
    float x = m_pos.x, span = 0;
    CCMenuAnime* last = nullptr;
    std::vector<CCMenuAnime*> shown;
    for (int i = highest; i >= 0; --i) {
        CCNumberSprite* d = m_vDigits[i];
        if (last) {
            // Pictures are placed by their centres, so the step is half of each width plus a gap
            // of 1, all scaled. Two digits 10 wide at scale 1 are 11 apart.
            const float stepX = ((last->GetWidth() + d->GetWidth()) * 0.5f + 1) * m_fScale;
            x += stepX;
            span += stepX;
        }
        d->SetLocalPosX(x);
        shown.push_back(d);
        last = d;
    }
    // At least one digit has been placed by now, so last is not null here.
    if (m_pUnit) {
        const float stepX = ((last->GetWidth() + m_pUnit->GetWidth()) * 0.5f * m_fScale + 1) * m_fScale;
        x += stepX;
        span += stepX;
        m_pUnit->SetLocalPosX(x);
        shown.push_back(m_pUnit);
        last = m_pUnit;
    }
    // Measured before the shift below, so it is the edge of the row as laid out from the left.
    m_fRightEnd = x + last->GetWidth() * m_fScale * 0.5f;
    // Three digits 10 wide at x 100 stand at 100, 111 and 122, a span of 22. Centred they move to
    // 89, 100 and 111; right-aligned to 78, 89 and 100, which puts the centre of the last picture
    // on the position.
    const float shift = m_nAlignment == kAlignRightEnd ? span
                        : m_nAlignment == kAlignCentre ? span * 0.5f
                                                       : 0;
    if (shift != 0)
        for (CCMenuAnime* p : shown) p->SetLocalPosX(p->GetLocalPositionX() - shift);
}

void CCNumberManger::SetPosition(const engine::Point& p) {
    m_pos = p;
    SetPositionY(p.y);
    AlignPosition();
}

void CCNumberManger::SetPositionX(float x) {
    m_pos.x = x;
    AlignPosition();
}

void CCNumberManger::SetPositionY(float y) {
    m_pos.y = y;
    for (CCNumberSprite* d : m_vDigits) d->SetLocalPosY(y);
    if (m_pUnit) m_pUnit->SetLocalPosY(y);
}

void CCNumberManger::SetZOrder(int z) {
    for (CCNumberSprite* d : m_vDigits) d->SetZOrder(z);
    if (m_pUnit) m_pUnit->SetZOrder(z);
}

void CCNumberManger::SetScale(float s) {
    m_fScale = s;
    for (CCNumberSprite* d : m_vDigits)
        if (d->IsShown()) d->SetScale(s);
    if (m_pUnit && m_pUnit->IsShown()) m_pUnit->SetScale(s);
    // The spacing depends on the scale, so the row is laid out again.
    AlignPosition();
}

void CCNumberManger::OnShow() {
    if (m_bShown) return;
    for (CCNumberSprite* d : m_vDigits) d->OnShow();
    if (m_pUnit) m_pUnit->OnShow();
    // Comes after showing every digit, because its AlignPosition hides the leading zeros again;
    // the other way round they would stay visible.
    SetValue(m_nValue);
    m_bShown = true;
}

void CCNumberManger::OnHide() {
    if (!m_bShown) return;
    for (CCNumberSprite* d : m_vDigits) d->OnHide();
    if (m_pUnit) m_pUnit->OnHide();
    m_bShown = false;
}

void CCNumberManger::OnShowByPos() {
    if (m_bShownByPos) return;
    for (CCNumberSprite* d : m_vDigits) d->OnShowByPos();
    if (m_pUnit) m_pUnit->OnShowByPos();
    m_bShownByPos = true;
}

void CCNumberManger::OnHideByPos() {
    if (!m_bShownByPos) return;
    for (CCNumberSprite* d : m_vDigits) d->OnHideByPos();
    if (m_pUnit) m_pUnit->OnHideByPos();
    m_bShownByPos = false;
}

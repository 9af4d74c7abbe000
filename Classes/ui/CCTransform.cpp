/*
 * Keeps a tree of widgets in step. Each widget adds its own local offset to the place its parent
 * hands it, and the setters push the resulting render values down through the children's virtual
 * setters, so subclasses can move their own engine nodes along. A parent owns its children and
 * deletes them with itself; a child deleted on its own removes its entry from the parent's map.
 */
#include "CCTransform.h"

#include "engine/GLState.h"
#include "engine/Log.h"
#include "engine/Touch.h"

namespace {
uint64_t g_serial = 0;
}

// Counts from 1 and is not reused, so the touch and loop sets, which compare only this serial,
// keep distinct widgets apart.
CCTransform::CCTransform() : m_uSerial(++g_serial) {}

CCTransform::~CCTransform() {
    if (m_pParent) {
        auto& siblings = m_pParent->m_mapChild;
        auto it = siblings.find(m_strKey);
        // The entry is erased only if it still points here, since the key may belong to another
        // widget.
        if (it != siblings.end() && it->second == this) siblings.erase(it);
        m_pParent = nullptr;
    }
    // Each child's destructor erases its own entry, so step past it before deleting.
    for (auto it = m_mapChild.begin(); it != m_mapChild.end();) {
        CCTransform* child = it->second;
        ++it;
        delete child;
    }
    m_mapChild.clear();
}

void CCTransform::SetPosition(float x, float y) {
    m_fPosX = x, m_fPosY = y;
    // Children take the sum as their base: position 100 with local 20 hands them 120, and a child
    // with local 5 renders at 125.
    SetAllChildPosition(GetRenderPositionX(), GetRenderPositionY());
}

void CCTransform::SetPositionX(float x) {
    m_fPosX = x;
    SetAllChildPositionX(GetRenderPositionX());
}

void CCTransform::SetPositionY(float y) {
    m_fPosY = y;
    SetAllChildPositionY(GetRenderPositionY());
}

void CCTransform::SetZOrder(int z) {
    m_fZOrder = static_cast<float>(z);
    SetAllChildZOrder(GetRenderZOrder());
}

void CCTransform::SetLocalPos(float x, float y) {
    m_fLocalX = x, m_fLocalY = y;
    SetAllChildPosition(GetRenderPositionX(), GetRenderPositionY());
}

void CCTransform::SetLocalPosX(float x) {
    m_fLocalX = x;
    SetAllChildPositionX(GetRenderPositionX());
}

void CCTransform::SetLocalPosY(float y) {
    m_fLocalY = y;
    SetAllChildPositionY(GetRenderPositionY());
}

void CCTransform::SetLocalZOrder(int z) {
    m_nLocalZOrder = z;
    SetAllChildZOrder(GetRenderZOrder());
}

void CCTransform::Move(float dx, float dy) {
    // Shifts the place the parent handed down, so the parent's next SetPosition overwrites it; a
    // local offset would survive.
    m_fPosX += dx, m_fPosY += dy;
    SetAllChildPosition(GetRenderPositionX(), GetRenderPositionY());
}

void CCTransform::MoveX(float dx) {
    m_fPosX += dx;
    SetAllChildPositionX(GetRenderPositionX());
}

void CCTransform::MoveY(float dy) {
    m_fPosY += dy;
    SetAllChildPositionY(GetRenderPositionY());
}

void CCTransform::RunAnimeAll() {
    for (auto& kv : m_mapChild) kv.second->RunAnimeAll();
    RunAnime();
}

void CCTransform::StopAnimeAll() {
    for (auto& kv : m_mapChild) kv.second->StopAnimeAll();
    StopAnime();
}

bool CCTransform::AddChildTransform(const std::string& key, CCTransform* child) {
    if (!child || child == this) return false;
    if (m_mapChild.count(key)) {
        engine::log("--CCTransform::AddChildTransform: key \"%s\" is taken, child rejected", key.c_str());
        return false;
    }
    child->SetKey(key);
    // The child's earlier place and z-order are replaced by this widget's render values; its local
    // offsets and local z persist.
    child->SetPosition(GetRenderPositionX(), GetRenderPositionY());
    child->SetZOrder(GetRenderZOrder());
    child->SetParent(this);
    m_mapChild[key] = child;
    return true;
}

void CCTransform::FollowMoveIn(const engine::Point* own, bool buttonRules) {
    if (buttonRules && own) SetPos(*own);
}

CCTransform* CCTransform::GetChild(const std::string& key) const {
    auto it = m_mapChild.find(key);
    return it == m_mapChild.end() ? nullptr : it->second;
}

void CCTransform::SetAllChildPosition(float x, float y) {
    for (auto& kv : m_mapChild) kv.second->SetPosition(x, y);
}

void CCTransform::SetAllChildPositionX(float x) {
    for (auto& kv : m_mapChild) kv.second->SetPositionX(x);
}

void CCTransform::SetAllChildPositionY(float y) {
    for (auto& kv : m_mapChild) kv.second->SetPositionY(y);
}

void CCTransform::SetAllChildZOrder(int z) {
    for (auto& kv : m_mapChild) kv.second->SetZOrder(z);
}

void CCTransform::DelChildTransform(const std::string& key) {
    auto it = m_mapChild.find(key);
    if (it == m_mapChild.end()) return;
    CCTransform* child = it->second;
    if (!child) {
        m_mapChild.erase(it);
        return;
    }
    delete child;  // its destructor erases the entry
}

engine::Rect CCTransform::rect() const {
    // The rectangle is centred: render x 100, offset 10 and width 40 span 90 to 130.
    return engine::Rect(GetRenderPositionX() + m_offset.x - m_size.width * 0.5f,
                        GetRenderPositionY() + m_offset.y - m_size.height * 0.5f, m_size.width,
                        m_size.height);
}

bool CCTransform::ContainsTouchLocation(engine::Touch* touch) const {
    if (!touch) return false;
    // Subtracting the anchor makes the point relative to the node's anchor instead of its
    // lower-left corner.
    const engine::Point p = convertToNodeSpace(touch->getLocation()) - getAnchorPointInPoints();
    return rect().containsPoint(p);
}

void CCTransform::DisplayRect() const {
    engine::gl::DrawRect(rect());
}

void CCTransform::DisplayRectAll() const {
    // Children are drawn first, so this widget's outline lies over theirs.
    for (const auto& kv : m_mapChild) kv.second->DisplayRectAll();
    DisplayRect();
}

// The base of every game widget: a logical place handed down by its parent (position and z-order), its own
// offset, a hit rectangle for the game layer's touch dispatch, keyed child widgets that follow it, and hooks
// for animation and the three touch phases. Never added to the scene graph; draws nothing itself.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {
class Touch;
}

class CCTransform : public engine::Node {
public:
    // Type tags written by the constructors.
    enum TypeTag : int16_t {
        kTagPlain = 0,
        kTagAnime = 1,
        kTagFont = 2,
        kTagMenuAnime = 3,
        kTagLabelAtlas = 4,
        kTagAnimeTouch = 5,
        kTagEditBox = 6,
        kTagBMFont = 7,
        kTagMovie = 8,
    };
    static constexpr float kHideOffset = 10000;  // added to one coordinate to hide a widget from touches

    using ChildMap = std::map<std::string, CCTransform*>;

    CCTransform();
    ~CCTransform() override;

    virtual void SetPosition(float x, float y);
    virtual void SetPositionX(float x);
    virtual void SetPositionY(float y);
    virtual void SetZOrder(int z);
    virtual void SetColor(const engine::Color3B& colour) {}
    virtual void SetLocalPos(float x, float y);
    virtual void SetLocalPosX(float x);
    virtual void SetLocalPosY(float y);
    virtual void SetLocalZOrder(int z);
    virtual void Move(float dx, float dy);
    virtual void MoveX(float dx);
    virtual void MoveY(float dy);
    virtual void RunAnime() {}
    virtual void RunAnimeAll();
    virtual void StopAnime() {}
    virtual void StopAnimeAll();
    virtual void TouchBegan(engine::Touch* touch, void* param) {}
    virtual void TouchMoved(engine::Touch* touch, void* param) {}
    virtual void TouchEnded(engine::Touch* touch, void* param) {}
    // The touch was taken away (the platform cancelled it): drop the press without acting on it.
    virtual void TouchCancelled(engine::Touch* touch, void* param) {}
    // The elastic move-in of the image buttons and labels. A widget that moves in runs it on its engine node
    // and passes it on to its children; the others ignore the move and the stop.
    virtual void ElasticMoveInX(float t, float dx) {}
    virtual void StopMoveInAction() {}
    virtual void RestoreAllChildPos() {}  // the widget takes the place its engine node reached
    // The parent's move-in or slide ended: `own` is where the parent's engine node went (null when it shows
    // none). A plain widget is put there when its parent is an image button (`buttonRules`).
    virtual void FollowMoveIn(const engine::Point* own, bool buttonRules);
    // False, and the child left untouched and still the caller's, when the key is taken.
    virtual bool AddChildTransform(const std::string& key, CCTransform* child);
    virtual CCTransform* GetChild(const std::string& key) const;

    engine::Point GetPosition() const { return engine::Point(m_fPosX, m_fPosY); }
    float GetPositionX() const { return m_fPosX; }
    float GetPositionY() const { return m_fPosY; }
    float GetLocalPositionX() const { return m_fLocalX; }
    float GetLocalPositionY() const { return m_fLocalY; }
    int GetLocalZOrder() const { return m_nLocalZOrder; }
    int GetZOrder() const { return static_cast<int>(m_fZOrder); }
    engine::Point GetRenderPosition() const {
        return engine::Point(GetRenderPositionX(), GetRenderPositionY());
    }
    float GetRenderPositionX() const { return m_fPosX + m_fLocalX; }
    float GetRenderPositionY() const { return m_fPosY + m_fLocalY; }
    int GetRenderZOrder() const { return static_cast<int>(static_cast<float>(m_nLocalZOrder) + m_fZOrder); }
    CCTransform* GetParent() const { return m_pParent; }
    const std::string& GetKey() const { return m_strKey; }
    const ChildMap& GetChildDic() const { return m_mapChild; }
    int GetChildLength() const { return static_cast<int>(m_mapChild.size()); }
    int16_t GetTypeTag() const { return m_sTypeTag; }
    uint64_t GetCreationOrder() const { return m_uSerial; }  // orders the touch and loop sets

    void SetOriginalSize(const engine::Size& s) { m_size = s; }
    engine::Size GetOrginalSize() const { return m_size; }
    float GetWidth() const { return m_size.width; }
    float GetHeight() const { return m_size.height; }
    void SetWidth(float w) { m_size.width = w; }
    void SetHeight(float h) { m_size.height = h; }
    void SetOffsetPoint(const engine::Point& p) { m_offset = p; }
    void SetOffsetPointX(float x) { m_offset.x = x; }
    void SetOffsetPointY(float y) { m_offset.y = y; }
    engine::Point GetOffsetPoint() const { return m_offset; }
    float GetOffsetPointX() const { return m_offset.x; }
    float GetOffsetPointY() const { return m_offset.y; }

    // Store the position only: neither children nor owned engine nodes move.
    void SetPos(const engine::Point& p) { SetPos(p.x, p.y); }
    void SetPos(float x, float y) { m_fPosX = x, m_fPosY = y; }
    void SetPosX(float x) { m_fPosX = x; }
    void SetPosY(float y) { m_fPosY = y; }
    void SetParent(CCTransform* parent) { m_pParent = parent; }
    void SetKey(const std::string& key) { m_strKey = key; }

    void SetAllChildPosition(float x, float y);
    void SetAllChildPositionX(float x);
    void SetAllChildPositionY(float y);
    void SetAllChildZOrder(int z);
    void DelChildTransform(const std::string& key);

    engine::Rect rect() const;
    bool ContainsTouchLocation(engine::Touch* touch) const;
    bool ContainsTouchLocation(const engine::Point& p) const { return rect().containsPoint(p); }
    bool ContainsTouchLocation(const engine::Rect& r) const { return rect().intersectsRect(r); }
    void DisplayRect() const;
    void DisplayRectAll() const;

protected:
    // Shows (the local y back by kHideOffset) or hides (moved up by it) an area that stays in its touch
    // set, keeping `shown`; a repeated call changes nothing.
    void ShiftShownY(bool show, bool& shown) {
        if (show == shown) return;
        SetLocalPosY(GetLocalPositionY() + (show ? -kHideOffset : kHideOffset));
        shown = show;
    }

    int16_t m_sTypeTag = kTagPlain;

private:
    engine::Size m_size;
    engine::Point m_offset;
    float m_fPosX = 0, m_fPosY = 0;
    float m_fZOrder = 0;
    float m_fLocalX = 0, m_fLocalY = 0;
    int m_nLocalZOrder = 0;
    ChildMap m_mapChild;
    CCTransform* m_pParent = nullptr;
    std::string m_strKey;
    uint64_t m_uSerial;
};

// Orders widget sets by creation, so ties in the touch dispatch go to the later widget.
struct CCTransformCreationLess {
    bool operator()(const CCTransform* a, const CCTransform* b) const {
        return a->GetCreationOrder() < b->GetCreationOrder();
    }
};

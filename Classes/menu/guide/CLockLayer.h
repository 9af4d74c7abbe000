// The feature-lock overlay of the main-menu scene (scene tag 23432, touch priority 12, single touch): a lock
// mark over each locked control; holding a finger on a mark shows the picture that tells when the control
// opens, and the touch never reaches the control. Touches elsewhere pass to the controls below.
#pragma once
#include <map>
#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Sprite;
}

class CLockLayer : public engine::Layer {
public:
    static constexpr int kSceneTag = 23432;
    static constexpr int kTouchPriority = 12;
    static constexpr float kShowSeconds = 0.15f;

    static CLockLayer* create();  // autoreleased; null when the layer cannot be set up
    CLockLayer() = default;
    bool init() override;

    // A lock mark at the rectangle's centre, and its explanation (hidden) at the window centre.
    void AddLock(const std::string& path, const engine::Rect& rect, const std::string& explanation,
                 const std::string& lockPicture);
    void CleanLock();
    // On: touches and visible; off: neither.
    void SetEnable(bool on);
    void ShowInfo();
    void Cancel();
    int GetLockCount() const { return m_nLockCount; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    const std::map<std::string, engine::Rect>& GetRects() const { return m_mapRect; }
    engine::Sprite* GetInfo(const std::string& path) const;
    const std::string& GetPressedPath() const { return m_strPressed; }

protected:
    // The touch began: true (swallowed) when it lies on a lock, whose explanation shows from the next frame.
    bool Press(engine::Touch* touch);
    // Unschedules the explanation and stops and hides the pressed one.
    void CancelSteps();
    virtual const char* InfoLogLine() const { return "CLockLayer::ShowInfo"; }

private:
    std::map<std::string, engine::Rect> m_mapRect;
    std::map<std::string, engine::Sprite*> m_mapInfo;  // children of the layer
    int m_nLockCount = 0;
    std::string m_strPressed;
};

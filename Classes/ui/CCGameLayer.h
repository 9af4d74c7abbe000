// The engine layer behind every screen. Holds the widgets that take part in the game's single-touch dispatch
// (the touch set) and the animated widgets it advances once per frame (the loop set); the dispatch runs over
// the touch sets of every game layer of the current scene.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <unordered_set>

#include "CCTransform.h"
#include "engine/Layer.h"

namespace engine {
class Scene;
}

class CCAnimeEx;

class CCGameLayer : public engine::Layer {
public:
    using TransformSet = std::set<CCTransform*, CCTransformCreationLess>;
    using AnimeSet = std::set<CCAnimeEx*, CCTransformCreationLess>;
    struct CreationLess {
        bool operator()(const CCGameLayer* a, const CCGameLayer* b) const {
            return a->m_uSerial < b->m_uSerial;
        }
    };
    using LayerMap = std::map<CCGameLayer*, TransformSet*, CreationLess>;

    static void InitSence(engine::Scene* scene);
    static engine::Scene* GetScene() { return s_pScene; }
    // Null without a current scene; a negative priority counts as 0. The layer goes into the scene at z
    // -priority.
    static CCGameLayer* create(int priority, void* callbackParameter);
    static CCGameLayer* create();
    static void AddMapGameLayer(CCGameLayer* layer);
    static void DelMapGameLayer(CCGameLayer* layer);
    // Whether the layer still exists: widgets outlive neither their layer's sets nor its sprites.
    static bool IsLive(const CCGameLayer* layer);

    CCGameLayer();
    ~CCGameLayer() override;
    bool init() override;

    void AddTouchTransform(CCTransform* node);
    void DelTouchTransform(CCTransform* node);
    void AddLoopSetTransform(CCAnimeEx* node);
    void DelLoopSetTransform(CCAnimeEx* node);
    bool IsInLoopSet(CCAnimeEx* node) const;
    void AnimesPause();
    void AnimesGoOn();
    bool IsPaused() const { return m_bPaused; }

    int GetTouchPriority() const { return m_nTouchPriority; }
    void SetTouchPriority(int priority) { m_nTouchPriority = priority < 0 ? 0 : priority; }
    void SetTouchCallBackParameter(void* param) { m_pCallBackParameter = param; }
    void* GetTouchCallBackParameter() const { return m_pCallBackParameter; }
    TransformSet* GetTransformSet() { return &m_setTouch; }
    int GetTouchSetSize() const { return static_cast<int>(m_setTouch.size()); }
    size_t GetLoopSetSize() const { return m_setLoop.size(); }

    static CCTransform* GetTouchedTransform() { return s_pTouchedTransform; }
    static bool IsTouchDown() { return s_nTouched > 0; }
    static void ResetTouched();
    static const LayerMap& GetMapGameLayer() { return s_mapGameLayer; }

    void FixedUpdate(float dt);

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;
    void onTouchesCancelled(const engine::TouchSet& touches) override;

    static engine::Scene* s_pScene;
    static LayerMap s_mapGameLayer;
    static CCTransform* s_pTouchedTransform;
    static int s_nTouched;
    static engine::Point s_fTouchPos;

private:
    engine::Point ToLayerSpace(engine::Touch* touch) const;

    TransformSet m_setTouch;
    void* m_pCallBackParameter = nullptr;
    int m_nTouchPriority = 0;
    AnimeSet m_setLoop;
    // The same members by address: a step may delete other members, which must be tested without touching
    // them.
    std::unordered_set<const CCAnimeEx*> m_loopMembers;
    bool m_bPaused = false;
    uint64_t m_uSerial;
};

// The name banners of the main general's passive skills that are showing, on their own battle layer; run
// once per frame while the battle runs.
#pragma once
#include <vector>

class BattleMainSkillEffect;
class CCGameLayer;

class BattleMainSkillEffectManager {
public:
    static constexpr int kLayerPriority = 5700;

    BattleMainSkillEffectManager() = default;
    virtual ~BattleMainSkillEffectManager();  // deletes every banner still showing
    BattleMainSkillEffectManager(const BattleMainSkillEffectManager&) = delete;
    BattleMainSkillEffectManager& operator=(const BattleMainSkillEffectManager&) = delete;

    // The banner layer, from the battle's layer registry.
    void InitLayer();
    CCGameLayer* GetLayer() const { return m_pLayer; }
    void PushBack(BattleMainSkillEffect* effect);  // takes ownership
    // Runs every banner; a finished one is deleted and the next runs in its place in the same frame.
    void Run();
    const std::vector<BattleMainSkillEffect*>& GetVecEffect() const { return m_vecEffect; }

private:
    std::vector<BattleMainSkillEffect*> m_vecEffect;
    CCGameLayer* m_pLayer = nullptr;
};

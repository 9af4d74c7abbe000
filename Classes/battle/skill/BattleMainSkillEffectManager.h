// The running effects of the main general's passive skills (rising name banners and the like), on their own
// battle layer; run once per frame while the battle runs.
#pragma once

class CCGameLayer;

class BattleMainSkillEffectManager {
public:
    static constexpr int kLayerPriority = 5700;

    BattleMainSkillEffectManager() = default;
    virtual ~BattleMainSkillEffectManager() = default;
    BattleMainSkillEffectManager(const BattleMainSkillEffectManager&) = delete;
    BattleMainSkillEffectManager& operator=(const BattleMainSkillEffectManager&) = delete;

    void Init(CCGameLayer* layer) { m_pLayer = layer; }
    void Run() {}
    CCGameLayer* GetLayer() const { return m_pLayer; }

private:
    CCGameLayer* m_pLayer = nullptr;
};

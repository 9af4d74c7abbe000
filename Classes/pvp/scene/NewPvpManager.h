// The battle-engine duel: the battle's layers and frame, the player's current team as skill buttons at the
// bottom and the same team as the opposing row at the top, the battle's frame-rate measurement and the
// statics the battle pieces would read. It has no fight: its logic step is empty.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

namespace engine {
struct Point;
}

class CCAnimeEx;
class CCBattleSkill;
class CCGameLayer;
class PvpGeneralInfo;
struct SUserGeneralInfo;

class NewPvpManager {
public:
    static constexpr int kLayers = 10;
    // Touch priorities of the game layers, in the order they are made.
    static constexpr int kLayerPriority[kLayers] = {3000,  5500, 6200, 6000, 6100,
                                                    10000, 6050, 5700, 6500, 4000};
    static constexpr int kFrameLayerPriority = 5500;      // the generals' charge numbers and name panels
    static constexpr int kDownFrameLayerPriority = 6200;  // the lower frame pieces
    static constexpr int kUpFrameLayerPriority = 6000;    // the upper frame pieces
    static constexpr int kSkillLayerPriority = 6100;      // the skill buttons
    static constexpr int kGeneralLayerPriority = 5700;    // the get-ready animations
    static constexpr int kSlots = 5;
    static constexpr int kSides = 2;
    // The frame pieces: up and down at the bottom, then the mirrored pair at the top.
    enum Frame { kFrameUp = 0, kFrameDown, kFrameUpTop, kFrameDownTop, kFrames };
    static constexpr uint16_t kAnimeNotStarted = 1;

    static NewPvpManager* s_pNewPvpManager;
    static std::map<int, CCGameLayer*> s_mapLayer;  // game layers by touch priority
    static std::vector<int> s_vecTick;              // frame counts of the last eight seconds
    static int s_vecIndex;
    static bool s_bSuccessStage;
    static bool s_bChangeScene;  // set: the scene leaves; nothing sets it
    static uint16_t s_stateAnime;
    static int16_t s_statePause;
    static int16_t s_newPlayerState;

    NewPvpManager() = default;
    ~NewPvpManager();
    NewPvpManager(const NewPvpManager&) = delete;
    NewPvpManager& operator=(const NewPvpManager&) = delete;

    // False when the game layers cannot be made (no current scene).
    bool Init();
    void Run();
    void RunLogic() {}  // the scene has no fight

    // The registered game layer of the priority, created and registered on first use (null when that fails).
    static CCGameLayer* create(int priority, void* scene);
    static void AnimesPause();
    static void AnimesGoOn();
    static void AnimesPauseLayer(CCGameLayer* layer);
    static void ClearMapLayer();
    static float GetRateFPS();
    static float GetSpeedOfRateFPS(float x);
    // Every static back to its state before any duel scene (tests).
    static void ResetStatics();

    CCGameLayer* GetLayer(int index) const {
        return index >= 0 && index < kLayers ? m_pLayer[index] : nullptr;
    }
    CCAnimeEx* GetFrame(int piece) const { return piece >= 0 && piece < kFrames ? m_pFrame[piece] : nullptr; }
    CCBattleSkill* GetSkillButton(int side, int slot) const;
    const std::vector<PvpGeneralInfo*>& GetGenerals() const { return m_vecGeneral; }

private:
    bool InitData();
    bool InitLayer();
    void InitFrame();
    void InitPlayerGeneral();
    void InitEnemyGeneral();
    void InitTeam(int side);
    void InitGeneral(CCBattleSkill*& button, const SUserGeneralInfo* general, int skillLevel,
                     const engine::Point& point, int side);
    static CCGameLayer* Layer(int priority);

    CCGameLayer* m_pLayer[kLayers] = {};
    CCAnimeEx* m_pFrame[kFrames] = {};
    CCBattleSkill* m_pSkillButton[kSides][kSlots] = {};
    std::vector<PvpGeneralInfo*> m_vecGeneral;
};

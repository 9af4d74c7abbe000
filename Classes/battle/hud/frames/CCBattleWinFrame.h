// The frame of a won battle: a flag drops in and pulses, the victory panel and fireworks play, the victory
// music starts, the stage grade is worked out from the remaining HP and stored for the battle-result menu,
// and two seconds after the flag has settled the frame presses its own (off-screen) OK button.
#pragma once
#include <string>
#include <vector>

#include "battle/hud/frames/CCBattlePauseFrame.h"

class CCBattleWinOK;
class CStageTable;

class CCBattleWinFrame : public CCBattlePauseFrame {
public:
    // Frame states of the flag's entry.
    static constexpr int16_t kStateFalling = -1;
    static constexpr int16_t kStateShrink = 0;
    static constexpr int16_t kStateGrow = 1;
    static constexpr int16_t kStateSettle = 2;
    static constexpr int16_t kStateShowOK = 9;
    static constexpr int16_t kStateLeaving = 10;
    static constexpr float kAutoLeaveSeconds = 2;
    static constexpr int kGradeMissionKind = 12;  // the "StarTarget" item that grades by remaining HP

    CCBattleWinFrame() = default;
    ~CCBattleWinFrame() override;

    void Init(CCGameLayer* layer, CCBattleWinFrame* self, CCGameLayer* flagLayer,
              const std::string& fireworksGroup, const std::vector<std::string>& fireworksFrames,
              const CStageTable* stageRow);
    // Opens the frame the first time only.
    void Display() override;
    void Run();
    // The grade from the first "StarTarget" item and the player's HP share, stored in the client model.
    void CheckMissionNew();
    void DisplayWinOK();
    void RunAutoChangeScene();
    void RunFireworks();

    int GetStageGrade() const { return m_nStageGrade; }
    int16_t GetFrameState() const { return m_sFrameState; }
    bool IsShown() const { return m_bShown; }
    float GetAutoLeaveCounter() const { return m_fAutoLeave; }
    CCBattleWinOK* GetOK() const { return m_pOK; }
    CCAnimeEx* GetFlag() const { return m_pFlag; }
    CCAnimeEx* GetVictoryPanel() const { return m_pVictoryPanel; }
    const std::vector<CCAnimeEx*>& GetFireworks() const { return m_vecFireworks; }
    const std::string& GetMusic() const { return m_strMusic; }

    // The grade of a "StarTarget" value at an HP share of 0 .. 10000: 1 + stars.
    static int GradeOf(const std::string& starTarget, int hpShare);

private:
    void RunFlag();

    CCBattleWinOK* m_pOK = nullptr;  // owned
    int m_nStageGrade = 1;
    int m_nFireLeft = 0, m_nFireRangeX = 0, m_nFireBottom = 0, m_nFireRangeY = 0;
    float m_fFireInterval = 0;
    float m_fFireClock = 0;
    std::string m_strFireGroup;
    std::vector<std::string> m_vecFireFrames;
    std::vector<CCAnimeEx*> m_vecFireworks;  // owned
    float m_fUnused = 0;
    bool m_bShown = false;
    bool m_bMission[3] = {};
    int16_t m_sFrameState = kStateFalling;
    float m_fFallSpeed = 0;
    float m_fStartMarker = -1;
    CCAnimeEx* m_pFlag = nullptr;          // owned
    CCAnimeEx* m_pVictoryPanel = nullptr;  // owned
    const CStageTable* m_pStageRow = nullptr;
    std::string m_strMusic;
    float m_fAutoLeave = -1;
    std::vector<std::string> m_vecMission;
    CCGameLayer* m_pFlagLayer = nullptr;
};

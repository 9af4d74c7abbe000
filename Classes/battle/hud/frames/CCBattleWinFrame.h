// The frame of a won battle: a flag drops in and pulses, the victory panel and fireworks play, the victory
// music starts, the stage grade is worked out from the remaining HP and stored for the battle-result menu,
// and two seconds after the flag has settled the frame presses its own (off-screen) OK button.
#pragma once
#include <string>
#include <vector>

#include "battle/hud/frames/CCBattlePauseFrame.h"

class CCBattleWinOK;
class CCFontShadowEx;
class CStageTable;
namespace engine {
struct Point;
}

class CCBattleWinFrame : public CCBattlePauseFrame {
public:
    // Frame states of the flag's entry.
    static constexpr int16_t kStateFalling = -1;
    static constexpr int16_t kStateShrink = 0;
    static constexpr int16_t kStateGrow = 1;
    static constexpr int16_t kStateSettle = 2;
    static constexpr int16_t kStateStar1 = 6;  // the three stars pulse in turn (nothing leads here)
    static constexpr int16_t kStateStar2 = 7;
    static constexpr int16_t kStateStar3 = 8;
    static constexpr int16_t kStateShowOK = 9;
    static constexpr int16_t kStateLeaving = 10;
    static constexpr float kAutoLeaveSeconds = 2;
    static constexpr int kGradeMissionKind = 12;  // the "StarTarget" item that grades by remaining HP
    static constexpr int kStars = 3;
    static constexpr int kMissionFontSize = 32;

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

    // The star-mission check: the first three "StarTarget" items judged into their results and texts;
    // the grade becomes 1 + the missions met and is stored like the HP grade. Nothing when fewer than
    // three items are given.
    void CheckMission();
    // One mission "kind;part;...": its text (from "StageWord_" + kind) and whether it was met; an unknown
    // kind or a wrong number of parts is not met and keeps the text "null".
    static void CheckMission(std::string& text, bool& met, const std::string& mission);
    // Every listed general id (parts after the kind) takes part in the battle; every listed soldier kind
    // (part / 100) is the kind of a piece type of the board.
    static bool CheckGeneral(const std::vector<std::string>& parts);
    static bool CheckSoldier(const std::vector<std::string>& parts);
    // The names of the listed generals, respectively soldier kinds, joined by ",".
    static std::string GetGeneralNameStr(const std::vector<std::string>& parts);
    static std::string GetSoldierNameStr(const std::vector<std::string>& parts);
    // One frame of a star at the point: shown on the first call (full while stars are left to give, empty
    // otherwise), then pulsed down, up and back to 1; true once it has settled.
    bool RunStar(CCAnimeEx*& star, const engine::Point& point);
    // One frame of a mission text sliding in from the left or the right towards the point (built on the
    // first call, coloured by whether it was met); true once it stands there.
    bool RunLeftMoveMission(CCFontShadowEx*& label, const engine::Point& point, const std::string& text,
                            bool met);
    bool RunRightMoveMission(CCFontShadowEx*& label, const engine::Point& point, const std::string& text,
                             bool met);
    bool IsMissionMet(int i) const { return i >= 0 && i < kStars && m_bMission[i]; }
    const std::string& GetMissionText(int i) const { return m_strMissionText[i < 0 || i >= kStars ? 0 : i]; }
    CCAnimeEx* GetStar(int i) const { return i >= 0 && i < kStars ? m_pStar[i] : nullptr; }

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
    bool RunMoveMission(CCFontShadowEx*& label, const engine::Point& point, const std::string& text, bool met,
                        float side);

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
    bool m_bMission[kStars] = {};
    CCAnimeEx* m_pStar[kStars] = {};  // owned
    uint16_t m_usStarStep = 0;
    float m_fStarScale = 1;
    int m_nStarsLeft = 0;  // full stars still to show
    int16_t m_sFrameState = kStateFalling;
    float m_fFallSpeed = 0;
    float m_fStartMarker = -1;
    CCAnimeEx* m_pFlag = nullptr;          // owned
    CCAnimeEx* m_pVictoryPanel = nullptr;  // owned
    const CStageTable* m_pStageRow = nullptr;
    std::string m_strMusic;
    float m_fAutoLeave = -1;
    std::string m_strMissionText[kStars] = {"null", "null", "null"};
    std::vector<std::string> m_vecMission;
    CCGameLayer* m_pFlagLayer = nullptr;
};

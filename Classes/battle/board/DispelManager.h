// The match-3 board: the grid of soldier pieces, its piece types from the battle team, generation, the
// player's swaps, matches, groups and their rewards, the refill from below, the idle hint, the replacement of
// a board without moves, auto-play and the board-changing skill. Rows grow upwards from row 0 at the bottom;
// pieces rise towards the enemies and new pieces enter under the bottom row.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/board/DispelActor.h"
#include "battle/board/GridTypeInfo.h"
#include "engine/Geometry.h"

class BattleGeneralInfo;
class BattleUIManager;
class CAnimationTable;
class CCAnimeEx;
class CCGameLayer;
class CCTransform;
class CSoidierTable;
class DispelBall;
class EnemyInfo;
class EnemyManager;
class EnemyNumber;
class PerfectDispelSoldier;
class PlayerEffectInfo;
struct SUserGeneralInfo;
struct SUserSoldierInfo;
namespace engine {
class Touch;
}

// A cell queued for re-checking.
// The trail a dragged general tile leaves in the cell it left: a copy of its face that lasts a tenth of a
// second.
class DispelShadow {
public:
    static constexpr float kSeconds = 0.1f;
    DispelShadow(CCAnimeEx* picture) : m_pPicture(picture) {}
    ~DispelShadow();
    DispelShadow(const DispelShadow&) = delete;
    DispelShadow& operator=(const DispelShadow&) = delete;
    bool Run();  // true once it is over
    CCAnimeEx* GetPicture() const { return m_pPicture; }

private:
    CCAnimeEx* m_pPicture;  // owned, may be null
    float m_fTimer = 0;
};

struct DispelIndex {
    int m_nRow = 0;
    int m_nColumn = 0;
};

// A picture sheet and the frames of one Animation row.
struct DispelAnimeInfo {
    std::string m_strPlist;
    std::vector<std::string> m_vecFrames;
    bool IsEmpty() const { return m_vecFrames.empty(); }
};

// The pieces matched together in one frame and touching each other, found from its lowest-leftmost cell.
struct DispelGroup {
    std::vector<DispelActor*> m_vecActor;  // in the order they were gathered
    int16_t m_sMinNeighbour = 4;
    DispelActor* m_pAnchor = nullptr;  // where the group's effect shows
};

// What the damage routine reads of the enemy it hits.
struct DamageTarget {
    std::vector<int> m_vecDefence;  // by soldier class
    float m_fReduction = 0;         // the defence-down debuff: a share of the defence when below 1
    int m_nRow = 0;                 // grid row
    float m_fMaxHp = 1;
};

// One hit's outcome before it reaches the enemy.
struct DamageResult {
    float m_fValue = 0;  // at least 1
    bool m_bCritical = false;
    int m_nExtra = 0;  // the passive skills' extra soldier damage inside the value
};

class DispelManager {
public:
    // A main-general passive skill that raises the attack of the listed characters' troops (value per 10000).
    struct CharacterAttackBonus {
        int m_nValue = 0;
        std::vector<int> m_vecTarget;  // character indexes
    };
    // How a group of five or more of a class is celebrated; empty texts for classes without it.
    struct PerfectLook {
        std::string m_strVoice;
        std::string m_strFlash;
        std::string m_strFlashWord;
        std::string m_strPortrait;  // a format with the type's digit
    };
    static constexpr const char* kFlashSheet = "BattleSoldierPic";
    static constexpr const char* kPortraitSheet = "BattleNGP";

    // Piece type ids: class x 100 + digit, +10 per earlier troop of the class in the team.
    static constexpr int kClassStep = 100;
    static constexpr int kRepeatStep = 10;
    static constexpr int kSpecialDigits = 99;  // an id ending in 99 is a special piece
    static constexpr int kGeneralTile = 5000;  // never matches
    // Soldier classes (type id / 100) with a rule of their own.
    static constexpr int kArcherClass = 2;
    static constexpr int kMagicianClass = 3;
    static constexpr int kNurseClass = 4;
    static constexpr int kDrummerClass = 7;
    static constexpr int kNoType = -1;               // what RandType answers without piece types
    static constexpr float kPieceScale = 0.121875f;  // piece size / window width
    static constexpr float kCellScale = 0.125f;      // cell size / window width

    // Layers by touch priority.
    static constexpr int kLayerPieces = 8300;
    static constexpr int kLayerEffects = 8100;
    static constexpr int kLayerBalls = 6300;
    static constexpr int kLayerFlash = 5500;
    static constexpr int kLayerNumbers = 5000;
    static constexpr int kLayerRelive = 4000;

    // Swipe and drag rules.
    static constexpr uint64_t kSwipeMs = 1000;  // a quick release swaps only within this time
    static constexpr float kDragEnter = 0.33f;  // of a piece: how far the finger must enter a neighbour
    static constexpr float kHintDelay = 60;     // nominal frames of a settled board before the hint
    static constexpr int kGenerateAttempts = 100;
    static constexpr int kRedrawAttempts = 10;
    static constexpr float kDrummerAttackSeconds = 1.8f;
    static constexpr int kNoClass = -1;    // a hit of no soldier class (reflections)
    static constexpr int kSkillClass = 6;  // skill damage, for the passive skills' class lists

    // Directions of a move.
    static constexpr int16_t kUp = 1;
    static constexpr int16_t kDown = 2;
    static constexpr int16_t kRight = 3;
    static constexpr int16_t kLeft = 4;

    static float s_dispelLine;
    static float s_dispelColumn;
    static float s_soldierSlotSize;
    static float s_dispelInitX;  // centre of cell (0, 0)
    static float s_dispelInitY;
    static DispelManager* s_pDispelManager;

    // The board size from the stage: lines, columns and the number of piece types; centred for up to 7
    // columns.
    static void InitMatrixInfo(int lines, int columns, int slots);
    // No board: every size and the origin 0 (a new battle starts from here).
    static void ResetMatrixInfo();

    DispelManager();
    virtual ~DispelManager();
    DispelManager(const DispelManager&) = delete;
    DispelManager& operator=(const DispelManager&) = delete;

    // Set-up, in the battle's order.
    void Init(EnemyManager* enemies, BattleUIManager* hud);
    void SetDispelInfo();
    // The piece types, their attack values and the partner bonds; the battle generals in team order (empty:
    // the team of the player record).
    void InitSoldiersSpecialAttack(const std::vector<SUserGeneralInfo*>& battleGenerals,
                                   const std::vector<CharacterAttackBonus>& bonuses);
    // False when no board can be made (the battle team gave no piece type).
    bool InitSoldiers();
    void PreLoadRes();
    void UnInit();

    // Piece types.
    void SetVecTypes(const std::vector<SUserGeneralInfo*>& battleGenerals);
    // The n-th type's attack: its general's specialisation attack x the general's multiplier.
    void SetGeneralCharaterSpecial(const std::vector<SUserGeneralInfo*>& slotGenerals,
                                   const std::map<const SUserGeneralInfo*, float>& multipliers);
    // The four partner-bond totals (attack, maximum HP, critical, fourth) for the player side.
    float GetBondTotal(int bondType) const {
        return bondType >= 1 && bondType <= 4 ? m_fBondTotal[bondType - 1] : 0;
    }
    int GetTypeId(const std::string& name) const;  // 0 for an unknown name
    static bool IsSpecial(int type) { return type >= 0 && type % kClassStep == kSpecialDigits; }
    int RandType();  // kNoType without piece types
    const GridTypeInfo* GetGridTypeInfo(int type) const;
    const std::vector<GridTypeInfo*>& GetVecGridTypeInfo() const { return m_vecTypes; }
    void AddGridTypeInfo(GridTypeInfo* info, int slot = -1);  // takes it; slot: its team slot

    // Generation.
    void ProductAll();
    bool CheckAll();
    bool CanDelLine(int row, int column) const;    // over the type grid
    bool CanDelColumn(int row, int column) const;  // over the type grid
    // True when the type grid holds a line of three; with nullptr the board's own type grid.
    bool Analyse(const std::vector<std::vector<int>>* types = nullptr) const;
    const std::vector<std::vector<int>>& GetTypeGrid() const { return m_vecTypeGrid; }
    // A board without lines and with a move, built cell by cell from the types (when the random attempts
    // could not find one).
    void ProductConstructive();
    DispelActor* ProductActor(const std::string& name, int16_t state, const engine::Color3B& tint);
    DispelActor* ProductActorCheck(int type);
    // A piece of the type with its values (and a drummer's attack time); null when it cannot be built.
    DispelActor* ProductTypeActor(const GridTypeInfo& type, int16_t state);
    void SetSoldierInfo(DispelActor* actor, const SoldierInfo& info);

    // The grid.
    int GetLine() const { return m_nLine; }
    int GetColumn() const { return m_nColumn; }
    bool CheckInGrid(int row, int column) const {
        return row >= 0 && row < m_nLine && column >= 0 && column < m_nColumn;
    }
    DispelActor* GetActor(int row, int column) const {
        return CheckInGrid(row, column) ? m_vecGrid[row][column] : nullptr;
    }
    // Puts a bare piece of the type in the cell, replacing what was there (tests and tools build boards
    // with it).
    DispelActor* SetActor(int row, int column, DispelActor* actor);
    engine::Point GetCellPos(int row, int column) const;
    float GetCellX(int column) const;
    float GetCellY(int row) const;
    float GetGridSize() const { return m_fGridSize; }

    // Input (the idle movies' touch callbacks).
    static void BeganCallBackRect(engine::Touch* touch, void* param);
    static void MovedCallBackRect(engine::Touch* touch, void* param);
    static void EndedCallBackRect(engine::Touch* touch, void* param);
    void SetBeginIJ(engine::Touch* touch);
    void CheckAllMoveIJ(engine::Touch* touch);
    void CheckAllEndIJ(engine::Touch* touch);
    void ResetBeginIJ() { m_nBeginRow = m_nBeginColumn = -1; }
    bool CheckMoveIJ(engine::Touch* touch, int row, int column, int16_t direction);
    bool CheckEndIJ(int row, int column, int16_t direction);
    int GetBeginRow() const { return m_nBeginRow; }
    int GetBeginColumn() const { return m_nBeginColumn; }

    // Swapping and movement.
    void Swap(int row1, int column1, int row2, int column2);
    // Sets both pieces moving and keeps the swap when it makes a line, otherwise plays it forth and back.
    bool TrySwap(int row, int column, int16_t direction);
    bool DoMove(int row, int column);
    void DoSwaping(int row, int column);
    void DoSwapErr(int row, int column);
    void DoSwapUse(int row, int column);
    void DoDispel(int row, int column);
    void DoSoldierState();

    // Matches, groups and refill.
    bool AnalyseLine(int row, int column, bool mark);
    bool AnalyseColumn(int row, int column, bool mark);
    bool CanDispel(int row, int column);
    bool ModifyDispelState(int row, int column);
    void PushBackCheck(int row, int column) { m_vecCheck.push_back(DispelIndex{row, column}); }
    void CheckVecDispel0();
    void CheckDispel();
    void RunPerfectDispel();
    void CheckPerfectDispel(int row, int column, int type, DispelGroup& group);
    // Groups the given pieces (all in state 20) and rewards each group.
    void GroupPieces(const std::set<DispelActor*>& candidates);
    DispelActor* EraseMinGrid(const DispelGroup& group) const;
    void DoIdle();
    void DoFillUp();
    void FillUpDispeled();
    void FillUpMove(DispelActor* actor);
    void SetIdleXYZ(DispelActor* actor, int row, int column);
    // Gives the cell a fresh piece of the type rising from below the bottom row (refill and tests).
    DispelActor* CreateRisingActor(int column, int type);
    const std::vector<DispelGroup>& GetLastGroups() const { return m_vecLastGroup; }

    // Idle check, hint and replacement of a board without moves.
    void RunAllUnswaped();
    bool IsAllUnswaped() const;  // every cell full and idle
    DispelActor* CheckAllSuggestIJ();
    DispelActor* CheckAllSuggestIJ(int order);  // one scan order, 0 to 3
    // A swap of the free piece with a free neighbour makes a line (on a board without lines).
    bool HasMoveAt(int row, int column);
    bool LineThrough(int row, int column) const;  // the cell's piece is part of a line of three
    void ReplaceAll();
    void InitSuggest(CCGameLayer* layer);
    void DisplaySuggest(DispelActor* actor);
    void HideSuggest();
    void RunSuggest();
    int16_t GetSuggestState() const { return m_sSuggestState; }
    CCAnimeEx* GetSuggest() const { return m_pSuggest; }
    float GetIdleTimer() const { return m_fIdleTimer; }

    // Group rewards: effects, portraits and the flash banner.
    void ShowGroupEffect(const DispelAnimeInfo& anime, DispelActor* anchor);
    void ShowPerfect(const DispelGroup& group);
    void InitBattleSoldierFlash();
    void ShowBattleSoldierFlash(const std::string& picture, const std::string& word);
    void RunBattleSoldierFlash();
    static PerfectLook GetPerfectLook(int type);
    static std::string PortraitPicture(const PerfectLook& look, int type);
    bool IsFlashShowing() const { return m_sFlashSoldier != 0 || m_sFlashBack != 0; }
    size_t GetPerfectCount() const { return m_vecPerfect.size(); }
    size_t GetGroupEffectCount() const { return m_vecGroupEffect.size(); }

    // Auto-play and the board-changing skill.
    void InitSkillType42(float budget, float interval, float timer);
    void RunSkillType42();
    bool IsAutoDispel() const { return m_fAutoBudget > 0; }
    bool AutoDispelLogic();
    bool AutoDispelCheck(int row, int column);
    bool AutoDispel(int row, int column, int16_t direction);
    void InitSkillType41(int kind, int count, const std::vector<int>& values);
    bool LogicSkillType41(int row, int column);
    void LogicSkillType41(int type);  // every piece of the type
    void LogicSkillType41(const std::vector<int>& values, bool rows);
    float GetAutoBudget() const { return m_fAutoBudget; }
    float GetAutoInterval() const { return m_fAutoInterval; }
    float GetAutoTimer() const { return m_fAutoTimer; }

    // The pieces that left the grid to attack, in the order they left it; each step answers true at its end.
    void DoDispeled();
    bool RunDispeled(DispelActor* actor);      // melee kinds 1 to 4
    bool RunRemoteAttack(DispelActor* actor);  // kinds above 50, from the piece's cell
    bool RunAttType1(DispelActor* actor);      // melee: one enemy, one hit per attack time
    bool RunAttType2(DispelActor* actor);      // melee locked on one enemy, splashing beside it
    bool RunAttType3(DispelActor* actor);      // charge: every touched enemy once, stops unless let through
    bool RunAttType4(DispelActor* actor);      // charge through every enemy
    bool RunAttType51(DispelActor* actor);     // ranged: the combo as projectiles
    bool RunAttType52(DispelActor* actor);     // rapid shots at one locked enemy
    bool RunAttType53(DispelActor* actor);     // one effect at a chosen enemy for one attack time
    bool RunAttType54(DispelActor* actor);     // waits one attack time
    bool RunAttType55(DispelActor* actor);     // a heal ball after one attack time
    // Up to two enemies beside the locked one, in its grid row, each hit with the attack times the factor.
    void RunOtherEnemyAttType2(DispelActor* actor, float factor);
    // The target of a ranged or magic attack: enemies of "EnemyAttr" 3 keep the shots to their row and the
    // rows below it. Null when the list holds no live enemy.
    EnemyInfo* FindCanAttackRemote(std::vector<EnemyInfo*> enemies);
    // A perfect piece's wait before it attacks, with its class bonus; true when it may attack.
    bool WaitForPerfectDispelReady(DispelActor* actor);
    void ScaleDispelActorAtt(DispelActor* actor);
    void FlashDispelActorAtt(DispelActor* actor);

    // One hit on an enemy, for soldiers and skills alike. The type gives the soldier class (type / 100; a
    // negative type is the class itself); the defence ignore scales the enemy's defence by 1 - ignore.
    void AttackEnemy(EnemyInfo* enemy, DamageInfo& info, int type, float ignore);
    // The hit's value from what it reads of the enemy (the first steps of AttackEnemy).
    static DamageResult CalcDamage(const DamageTarget& target, DamageInfo& info, int type, float ignore);
    static DamageTarget TargetOf(const EnemyInfo* enemy, int soldierClass);
    // The piece's hit effect once at the point, when it has one.
    void PushBackAttHitEffect(const engine::Point& point, const DispelActor* actor);

    // Flying effects, magic attacks, balls, numbers and the revive effect.
    void PushBackMagicAttInfo(const DispelGroup& group);
    void RunVecEffect();
    void RunMagicAttLogic();
    // One step of a flying effect; true once it is over.
    bool PlayerEffectLogic(PlayerEffectInfo* effect);
    void PushBackPlayerEffect(PlayerEffectInfo* effect);  // takes ownership
    void PushBackDispelBall(int16_t type, float value, const engine::Point& start);
    void RunDispelBall();
    void PushBackNumber(EnemyNumber* number);  // takes ownership
    void PushBackReliveEffect();
    void DeleteAllEffect();
    // The live enemy standing in a cell of the enemy grid (large enemies cover several cells).
    EnemyInfo* FindEnemyAt(int row, int column) const;
    size_t GetDispeledCount() const { return m_vecDispeled.size(); }
    const std::vector<DispelActor*>& GetVecDispeled() const { return m_vecDispeled; }
    const std::vector<PlayerEffectInfo*>& GetVecPlayerEffect() const { return m_vecPlayerEffect; }
    const std::vector<DispelActor*>& GetVecMagicAtt() const { return m_vecMagicAtt; }
    const std::vector<DispelBall*>& GetVecBall() const { return m_vecBall; }
    const std::vector<EnemyNumber*>& GetVecNumber() const { return m_vecNumber; }
    const std::vector<CCAnimeEx*>& GetVecGoneEffect() const { return m_vecGoneEffect; }
    const std::vector<CCAnimeEx*>& GetVecHitEffect() const { return m_vecHitEffect; }

    // The board's frame, in its fixed order.
    void Run();
    void Draw();

    // Accessors.
    CCGameLayer* GetNumberLayer() const { return m_pLayerNumber; }
    CCGameLayer* GetPieceLayer() const { return m_pLayerPiece; }
    CCGameLayer* GetEffectLayer() const { return m_pLayerEffect; }
    EnemyManager* GetEnemyManager() const { return m_pEnemyManager; }
    BattleUIManager* GetUIManager() const { return m_pUIManager; }
    void SetLine(int lines) { m_nLine = lines; }
    void SetColumn(int columns) { m_nColumn = columns; }
    void SetSoldierTable(const CSoidierTable* table) { m_pSoldierTable = table; }
    void SetAnimationTable(const CAnimationTable* table) { m_pAnimationTable = table; }
    int GetDispelCount() const { return m_nDispelCount; }
    void ReSetDispelCount() { m_nDispelCount = 0; }
    void AppendDispelCount() { ++m_nDispelCount; }
    DispelActor* FindActor(const CCTransform* root) const;
    // Sizes the grid from the statics (or the given size) and empties it; for Init and tools.
    void InitGrid(int lines, int columns);

    engine::Point ActorPos(const DispelActor* actor) const;  // its node's place, else its cell's

    // General tiles. A general of the team waits for a tile; the board's run turns a random free piece
    // into its tile (state 9 while its face plays in, then idle). A touch lifts the tile; dragging it by two
    // thirds of a cell (half a cell each way for a diagonal step) into a neighbouring cell swaps it with
    // that piece, leaves a trail and starts the time bar on the first step; the release or the end of the
    // bar sets it dispelling, the board is examined for lines (those pieces give no power ball) and the
    // tile's general launches its skill as the tile goes.
    static constexpr float kGeneralLift = 1.0f / 3;      // of a piece, while dragged
    static constexpr int kGeneralLiftZ = 100;            // added to its z-order while dragged
    static constexpr float kGeneralStep = 2.0f / 3;      // of a cell, to step into a neighbour
    static constexpr float kGeneralDiagonalStep = 0.5f;  // of a cell each way, for a diagonal step
    static constexpr const char* kGeneralStepSound = "voc020";
    static constexpr const char* kGeneralFace = "pGeneral";  // the tile's face under its root
    void PushGeneralTile(BattleGeneralInfo* general);
    const std::vector<BattleGeneralInfo*>& GetGeneralWaiting() const { return m_vecGeneralWait; }
    void RunGeneral();
    void DoGeneral(int row, int column);
    DispelActor* GetDraggedTile() const { return m_pDragTile; }
    bool IsGeneralDragged() const { return m_bGeneralDragged; }
    // A random idle general tile becomes the hint; false when the board has none.
    bool CheckGeneralSuggest();
    // The time bar of a drag: nominal frames left and in all; it runs only while a tile is dragged.
    void RunTimeBar();
    float GetTimeBarLeft() const { return m_fTimeBarLeft; }
    float GetTimeBarTotal() const { return m_fTimeBarTotal; }
    const std::vector<DispelShadow*>& GetVecShadow() const { return m_vecShadow; }

    // Summons: `count` pieces of the soldier in distinct random columns one row above the top row,
    // invisible and dispelling, which the board's next run sends off to attack at once.
    void CreateSummonSoldier(const std::string& soldier, const SoldierInfo& info, int count);
    void RunSummon();
    void DoSummon(DispelActor* actor);
    const std::vector<DispelActor*>& GetVecSummon() const { return m_vecSummon; }
    // The largest value of a general's soldier recorded per summon type (0 for none).
    void InsertGeneralSpecialValue(int summonType, float value);
    float GetGeneralSpecialValue(int summonType) const;

private:
    bool BeginGeneralDrag(DispelActor* tile, engine::Touch* touch);
    void MoveGeneralTile(engine::Touch* touch);
    void ReleaseGeneralTile();
    void ShowTimeBar(bool shown);
    void UnInitGeneral();
    CCGameLayer* CreateLayer(int priority);
    bool HasPieceRows(const std::string& name) const;
    void AddSoldierType(const SUserSoldierInfo& soldier, int slot);
    bool IsGroupMember(int row, int column, int type) const;
    void RewardGroup(DispelGroup& group);
    DispelActor* BeginActor() const;  // the piece of the begin cell while it is free
    float AxisPos(const DispelActor* actor, int16_t direction) const;
    void MoveForthAndBack(int row, int column, int16_t go, int16_t back);
    bool AcceptsTouches() const;
    // The player side's passive heal and charge after a kept swap, at the moved piece.
    void OnKeptSwap(const engine::Point& where);
    // What a matched piece gives when it starts dispelling: its power ball and the combo buff.
    void OnDispelStart(DispelActor* actor);
    float BattleAutoInterval() const;
    bool ForceDispel(DispelActor* actor, std::set<DispelActor*>& forced);
    // Visits the cells in one of the four scan orders (0: rows up, columns right; 1: rows down, columns
    // right; 2: rows up, columns left; 3: rows down, columns left) until the visitor answers true.
    template <class Visit>
    void ScanCells(int order, Visit visit) {
        const bool down = order == 1 || order == 3, left = order >= 2;
        for (int i = 0; i < m_nLine; ++i) {
            const int r = down ? m_nLine - 1 - i : i;
            for (int j = 0; j < m_nColumn; ++j)
                if (visit(r, left ? m_nColumn - 1 - j : j)) return;
        }
    }
    DispelAnimeInfo AnalyseAnimes(const std::string& animationId) const;
    void DeleteActor(DispelActor* actor);
    void RemoveFromMap(DispelActor* actor);
    void AddToMap(DispelActor* actor);
    void ClearGrid();
    void BuildBoardFromTypes();
    bool MakesLineWithTypes(const std::vector<std::vector<int>>& t, int row, int column) const;
    bool FindMoveInTypes(const std::vector<std::vector<int>>& t) const;
    void MarkLine(int row, int column, bool horizontal);
    int MatchType(int row, int column) const;  // the type of a free piece that can match, else kNoType
    void KeepSwap(DispelActor* moved, DispelActor* other);
    void StartMove(DispelActor* moving, DispelActor* other, int16_t direction);
    void DeleteGroupEffects();
    // The melee walk: up by the walk speed; false once the piece has passed the top of the screen.
    bool WalkUp(DispelActor* actor);
    // The first enemy on the field whose hit rectangle touches the piece's, in the enemy manager's order.
    EnemyInfo* TouchedEnemy(const DispelActor* actor) const;
    engine::Rect ActorRect(const DispelActor* actor) const;
    // The end of a melee piece: its gone animation, then true.
    bool RunGone(DispelActor* actor);
    // A charge: every touched enemy once with the whole combo; `stops` at one that does not let it through.
    bool RunCharge(DispelActor* actor, bool stops);
    // A copy of the piece's damage with the five-match multiplier when it is perfect.
    DamageInfo PerfectDamage(const DispelActor* actor) const;
    void HitWithEffect(DispelActor* actor, EnemyInfo* enemy, const DamageInfo& damage, float ignore);
    void Shoot(DispelActor* actor, EnemyInfo* target, int effectType);
    void RunEffectList(std::vector<CCAnimeEx*>& list);
    // An area effect's strike: the enemy in its cell and the enemies around it, at most nine.
    void HitArea(PlayerEffectInfo* effect);
    CCAnimeEx* PlayOnce(const std::string& plist, const std::vector<std::string>& frames, CCGameLayer* layer,
                        const engine::Point& at);
    static float SplashFactor();
    static float ScreenWidth();
    static float ScreenHeight();
    static float EffectiveHeight();
    static long Rand();

    std::map<std::string, int> m_mapTypeName;
    const CAnimationTable* m_pAnimationTable = nullptr;
    const CSoidierTable* m_pSoldierTable = nullptr;
    std::vector<GridTypeInfo*> m_vecTypes;  // in team order
    std::vector<int> m_vecTypeSlot;         // the team slot each type came from
    int m_nLine = 0;
    int m_nColumn = 0;
    std::vector<std::vector<DispelActor*>> m_vecGrid;  // [row][column], null = empty
    std::vector<std::vector<int>> m_vecTypeGrid;       // the board being generated
    std::map<const CCTransform*, DispelActor*> m_mapActor;
    int m_nBeginRow = -1;
    int m_nBeginColumn = -1;
    engine::Point m_beginPoint;
    uint64_t m_ullBeginTime = 0;
    std::vector<DispelActor*> m_vecDispeled;  // left the grid to attack
    std::vector<DispelActor*> m_vecDelete;    // deleted in the next frame
    std::vector<DispelIndex> m_vecCheck;      // the re-check queue
    std::vector<CCAnimeEx*> m_vecGroupEffect;
    std::vector<PerfectDispelSoldier*> m_vecPerfect;
    std::vector<PlayerEffectInfo*> m_vecPlayerEffect;
    std::vector<DispelActor*> m_vecMagicAtt;  // records of the magic attacks, without nodes
    std::vector<DispelBall*> m_vecBall;
    std::vector<EnemyNumber*> m_vecNumber;    // the player side's pop-ups
    std::vector<CCAnimeEx*> m_vecGoneEffect;  // played once, deleted when done
    std::vector<CCAnimeEx*> m_vecHitEffect;   // the same, for the pieces' hit effects
    std::vector<DispelGroup> m_vecLastGroup;  // the groups of the latest grouping
    std::set<DispelActor*> m_setGathered;     // while grouping
    const std::set<DispelActor*>* m_pGroupCandidates = nullptr;
    float m_fBondTotal[4] = {0, 0, 0, 0};
    float m_fGridSize = 0;
    float m_fSwapSpeed = 0;
    float m_fFillSpeed = 0;
    float m_fIdleTimer = 0;
    CCAnimeEx* m_pSuggest = nullptr;
    int16_t m_sSuggestState = 0;  // 0 hidden, 1 moving up, -1 moving down
    float m_fSuggestLow = 0;
    float m_fSuggestHigh = 0;
    CCAnimeEx* m_pTimeFrame = nullptr;
    CCAnimeEx* m_pTimePadding = nullptr;
    float m_fAutoBudget = 0;
    float m_fAutoTimer = 0;
    float m_fAutoInterval = 0;
    bool m_bAutoRefused = false;  // the refusal of an auto-play without interval is logged once
    int m_nDispelCount = 0;
    bool m_bGeneralDragged = false;
    std::vector<BattleGeneralInfo*> m_vecGeneralWait;  // not owned
    DispelActor* m_pDragTile = nullptr;
    engine::Point m_generalGrip;  // the finger's offset from the tile's cell centre
    float m_fTimeBarLeft = 0;
    float m_fTimeBarTotal = 0;
    std::vector<DispelShadow*> m_vecShadow;
    std::vector<DispelActor*> m_vecSummon;
    std::map<int, float> m_mapGeneralSpecial;
    // Flash banner.
    CCAnimeEx* m_pFlashGray = nullptr;
    CCAnimeEx* m_pFlashBack = nullptr;
    CCAnimeEx* m_pFlashFront = nullptr;
    CCAnimeEx* m_pFlashSoldier = nullptr;
    CCAnimeEx* m_pFlashWord = nullptr;
    int16_t m_sFlashSoldier = 0;  // 0 off, 1 start, 2 moving, 3 settled
    int16_t m_sFlashBack = 0;
    float m_fFlashTimer = 0;
    // Board effects from the Animation table.
    DispelAnimeInfo m_animeBall;
    DispelAnimeInfo m_animePerfect;
    DispelAnimeInfo m_animeNormal;
    DispelAnimeInfo m_animeGreat;
    DispelAnimeInfo m_animeFire;
    std::vector<SUserSoldierInfo*> m_vecSoldier;  // soldier records made for the board
    EnemyManager* m_pEnemyManager = nullptr;
    BattleUIManager* m_pUIManager = nullptr;
    CCGameLayer* m_pLayerPiece = nullptr;
    CCGameLayer* m_pLayerEffect = nullptr;
    CCGameLayer* m_pLayerBall = nullptr;
    CCGameLayer* m_pLayerFlash = nullptr;
    CCGameLayer* m_pLayerNumber = nullptr;
    CCGameLayer* m_pLayerRelive = nullptr;
};

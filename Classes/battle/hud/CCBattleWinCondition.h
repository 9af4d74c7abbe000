// The win-condition panel at the top of the battle: the target counter, the time left or "unlimited", the
// kind of target and the match counter with its limit. Time and matches blink red when they run short; a
// revive granted by the server resets them.
#pragma once

class CCAnimeEx;
class CCGameLayer;
class CCLabelAtlasEx;
class CCLabelAtlasNDM;
class CCLabelAtlasNumber;
class CCLabelAtlasTNM;
class CCTransform;
class EnemyManager;

class CCBattleWinCondition {
public:
    static constexpr int kTimeWarnSeconds = 15;  // the time limit blinks from here
    static constexpr int kMatchWarnLeft = 5;     // the match limit blinks from here
    static constexpr float kBlinkSeconds = 0.8f;

    CCBattleWinCondition() = default;
    virtual ~CCBattleWinCondition();
    CCBattleWinCondition(const CCBattleWinCondition&) = delete;
    CCBattleWinCondition& operator=(const CCBattleWinCondition&) = delete;

    void Init(CCGameLayer* layer, EnemyManager* enemyManager);
    void Run();
    void ReSetTimeInfo();
    void ReSetNumberInfo();
    static void NumberSlashRed(CCLabelAtlasEx* label);
    static void NumberSlashOff(CCLabelAtlasEx* label);
    void UnInit();

    CCLabelAtlasNDM* GetT0Num() const { return m_pT0Num; }
    CCLabelAtlasNDM* GetT1Num() const { return m_pT1Num; }
    CCLabelAtlasNDM* GetT2Num() const { return m_pT2Num; }
    CCLabelAtlasTNM* GetT3Time() const { return m_pT3Time; }
    CCLabelAtlasTNM* GetT4Time() const { return m_pT4Time; }
    CCLabelAtlasNumber* GetDispelNumber() const { return m_pDispelNumber; }
    // The match maximum: a number label with a match limit, else the "unlimited" picture.
    CCTransform* GetDispelNumberMax() const { return m_pDispelNumberMax; }
    CCAnimeEx* GetPanel() const { return m_pPanel; }
    bool IsTimeRed() const { return m_bTimeRed; }
    bool IsNumberRed() const { return m_bNumberRed; }
    int GetMoveCount() const { return m_nMoveCount; }
    float GetMaxStartX() const { return m_fMaxStartX; }

private:
    void RunDispelNumber();
    void RunTargets();
    void RunTimes();

    EnemyManager* m_pEnemyManager = nullptr;
    CCAnimeEx* m_pPanel = nullptr;  // owned; every label is its keyed child
    CCLabelAtlasNDM* m_pT0Num = nullptr;
    CCLabelAtlasNDM* m_pT1Num = nullptr;
    CCLabelAtlasNDM* m_pT2Num = nullptr;
    CCAnimeEx* m_pTypeTag = nullptr;
    CCAnimeEx* m_pUnlimited = nullptr;
    CCLabelAtlasTNM* m_pT3Time = nullptr;
    CCLabelAtlasTNM* m_pT4Time = nullptr;
    float m_fStartSeconds = 0;
    float m_fUnused = 0;
    CCLabelAtlasTNM* m_pUnusedTime = nullptr;
    CCLabelAtlasNumber* m_pDispelNumber = nullptr;
    CCTransform* m_pDispelNumberMax = nullptr;
    CCLabelAtlasNumber* m_pDispelNumberMaxLabel = nullptr;  // the same node when it is a number label
    float m_fMaxOffsetX = 0;
    float m_fMaxStartX = 0;
    int m_nNextPower = 10;
    int m_nMoveCount = 0;
    bool m_bTimeRed = false;
    bool m_bNumberRed = false;
};

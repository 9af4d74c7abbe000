// The ranking board the hero-stage map and the duel menu open over themselves: up to eleven rows (name,
// number and, for hero stages, time) and a caption with the player's position. Its OK button reports to the
// owner menu, which closes the board with OnMoveOut.
#pragma once
#include <vector>

#include "menu/CCGamePopupMenu.h"
#include "model/RankRecords.h"

class CCButtonClickCB;
class CCConnectFrame;
class CCFontShadowEx;
class CCMenuAnime;
class CCMenuOnEndedButton;
class VEXAUserInfoPopUp;

class CCGameRankHeroBattle : public CCGamePopupMenu {
public:
    static constexpr int kRowCount = 11;
    static constexpr float kRowY[kRowCount] = {0.27f,   0.21f,   0.15f,   0.085f,  0.023f, -0.04f,
                                               -0.103f, -0.166f, -0.229f, -0.292f, -0.355f};
    static constexpr float kNumberX = 0.11f;      // of the board's width, hero-stage mode
    static constexpr float kNumberDuelX = 0.21f;  // duel mode
    enum Mode { kHero = 0, kDuel = 1 };

    static CCGameRankHeroBattle* create(CCGameMenu* owner);
    ~CCGameRankHeroBattle() override;

    void updateInfoPve(const std::vector<SRankHeroMapInfo>& records);
    void updateInfoPvp(const std::vector<SPvpRankShowInfo>& records);

    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnDrawRect() override {}
    void OnShow();
    void OnHide();
    void CallBackInfo(CCButtonClickCB*) {}

    int GetMode() const { return m_nMode; }
    bool IsShow() const { return m_bShow; }
    CCFontShadowEx* GetName(int row) const { return Row(row).name; }
    CCFontShadowEx* GetNumber(int row) const { return Row(row).number; }
    CCFontShadowEx* GetTime(int row) const { return Row(row).time; }
    CCFontShadowEx* GetCaption() const { return m_pCaption; }
    CCMenuAnime* GetBoard() const { return m_pBoard; }
    CCMenuAnime* GetTimeHeader() const { return m_pTimeHeader; }
    CCMenuAnime* GetNumberHeader() const { return m_pNumberHeader; }
    CCMenuOnEndedButton* GetOkButton() const { return m_pOk; }
    const std::vector<SPvpRankShowInfo>& GetPvpRecords() const { return m_vecPvp; }
    VEXAUserInfoPopUp* GetUserInfo() const { return m_pUserInfo; }
    CCConnectFrame* GetConnectFrame() const { return m_pConnectFrame; }

private:
    struct SRow {
        CCFontShadowEx* name = nullptr;  // children of the board
        CCFontShadowEx* number = nullptr;
        CCFontShadowEx* time = nullptr;
        CCButtonClickCB* info = nullptr;
    };
    bool initWith(CCGameMenu* owner);
    const SRow& Row(int row) const;
    void SetRow(int row, const std::string& name, const std::string& number, const std::string& time,
                bool highlight);
    void SetCaption(size_t count, unsigned int eleventhRank);

    int m_nMode = kHero;
    bool m_bShow = false;
    SRow m_row[kRowCount];
    CCFontShadowEx* m_pCaption = nullptr;
    CCMenuAnime* m_pBackdrop = nullptr;  // owned
    CCMenuAnime* m_pBoard = nullptr;     // owned, with its children
    CCMenuAnime* m_pTimeHeader = nullptr;
    CCMenuAnime* m_pNumberHeader = nullptr;
    CCMenuOnEndedButton* m_pOk = nullptr;
    std::vector<SPvpRankShowInfo> m_vecPvp;
    // A social-platform user card and a connection frame, made with the board and never shown: the info
    // buttons have nothing to look up in this build.
    VEXAUserInfoPopUp* m_pUserInfo = nullptr;   // owned
    CCConnectFrame* m_pConnectFrame = nullptr;  // retained
};

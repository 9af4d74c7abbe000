// What the daily, event and level reward menus share: one reward card per reward, registered under its key,
// the title and back button, the success flash and the three boxes (gift empty, reward got, error), the
// claim request with its time-out recovery, and the move out and in that rebuilds the cards.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class AnswerReader;
class CCMenuAnime;
class CCMenuClickButton;
class CRewardPaper;

class CCRewardListMenu : public CCGameMenu {
public:
    static constexpr uint8_t kStateClaimable = 1;
    static constexpr SStatusWarning kGiftEmpty = {0, "MainPanelTitleGiftEmpty", "SpecializationWarning_0036"};
    static constexpr SStatusWarning kRewardGot = {0, "MainPanelTitleGameReward",
                                                  "SpecializationWarning_0034"};
    static constexpr uint32_t kClaimRefreshMask = 0xFF;

    // The pictures and tutorial node names of one menu.
    struct SLook {
        const char* titleFrame;
        const char* titleNode;
        const char* backNode;
        const char* cardFrame;
    };

    ~CCRewardListMenu() override;

    void FixedUpdate() override;
    void OnMoveOut() override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;

    // The place of a record state in the card order: claimable first, then not yet claimable, then claimed.
    static int StateRank(uint8_t state);

    // Cards in list order.
    const std::vector<CRewardPaper*>& GetCards() const { return m_vecCard; }
    CRewardPaper* FindCard(const std::string& key) const;
    CCMenuClickButton* GetBackButton() const { return m_pBack; }
    CCMenuAnime* GetFlash() const { return m_pFlash; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }
    bool IsIn() const { return m_bIn; }

protected:
    explicit CCRewardListMenu(const SLook& look) : m_look(look), m_warnings(this) {}
    void InitMenu(MenuManger* manager);

    // The menu's cards from its records (AddCard for each).
    virtual void Create() = 0;
    // The reward-got box's OK.
    virtual void OnRewardGot() {}
    // A card registered under the key and appended to the list; null without the main list's layer.
    CRewardPaper* AddCard(const std::string& key);
    // Create, then the title, back button and cards shown, the cards laid out in the manager's list and the
    // title panel sliding in.
    void MoveInShow();
    // The key of the card whose claim button is the sender; false for any other sender.
    bool FindKeyOfButton(const void* sender, std::string& key) const;
    // An awaited claim whose lost answer refreshes the base and bag sections and returns to "PARTY".
    ESendResult SendClaim(SocketPacket* packet);
    // A claim answer with a status byte (daily and level): on status 1 the menu's reward section (`section`
    // reads it whole into the caller's copy or gives false), then the claim; only when both are whole does
    // `apply` store the section, the claim go to the record, the cards get rebuilt and the flash run.
    // Anything else, or a part cut short, opens the error box and changes nothing.
    bool RecvStatusClaim(SocketPacket* packet, const char* who,
                         const std::function<bool(AnswerReader&)>& section,
                         const std::function<void()>& apply);
    // Moves out and in again, rebuilding the cards from the records.
    void Rebuild();
    void SucceFlash();

    SLook m_look;
    CCMenuWarnings m_warnings;
    bool m_bIn = false;

private:
    void DeleteCards();

    std::map<std::string, CRewardPaper*> m_mapCard;  // the cards of m_vecCard by key
    std::vector<CRewardPaper*> m_vecCard;            // owned; also the rows lent to the list
    CCMenuClickButton* m_pBack = nullptr;            // owned
    CCMenuAnime* m_pFlash = nullptr;                 // owned
};

// The player cards of a friend screen, one per record of the model's friend or request list, kept between
// visits: the cards are built for the records at positions below the built count and rebuilt when a
// refresh has replaced the records.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <map>
#include <vector>

class CCGameMenu;
class CCListButton;
class CCPaperStageButton;
class CCTransform;
class MenuManger;
struct SOtherUserInfo;

class CFriendCardList {
public:
    explicit CFriendCardList(CCGameMenu* owner) : m_pOwner(owner) {}
    ~CFriendCardList();
    CFriendCardList(const CFriendCardList&) = delete;
    CFriendCardList& operator=(const CFriendCardList&) = delete;

    // A new player card for the record, bound to the owner under its registry id, with the head, level,
    // name and time since the last login filled in; not yet in the list. Null when it cannot be set up.
    CCPaperStageButton* MakeCard(const char* ownerId, SOtherUserInfo* record) const;
    // Takes the card (its content height becomes 0.85 of its picture: the list spacing); the built count
    // grows by one.
    void Add(SOtherUserInfo* record, CCPaperStageButton* card);
    // Releases every card: the owner's rows and the manager's scrolling list let go of them first.
    void DropAll();
    // True when the cards belong to these records: each built position holds a record that has a card.
    // A refresh replaces the records, and cards of records that are gone must never be shown or sorted.
    bool Matches(const std::vector<SOtherUserInfo*>& records) const;
    // Releases the card of the record, if any (the rows let go first); false when it had none.
    bool Remove(SOtherUserInfo* record);

    // The records in a sort order (SortOtherUserInfo); the owner's rows become their cards in that order.
    std::vector<SOtherUserInfo*> Sorted(int sortIndex) const;
    // The record whose card holds the sender under one of the keys; null for any other sender.
    SOtherUserInfo* Find(const void* sender, std::initializer_list<const char*> keys) const;
    // Shows or hides a card with the parts under the keys (head, labels and buttons).
    static void ShowCard(CCPaperStageButton* card, bool show, std::initializer_list<const char*> parts);
    void ShowAll(bool show, std::initializer_list<const char*> parts) const;
    // The cards in the sort order, shown with their parts, become the owner's rows and go to the manager's
    // scrolling list at x.
    void ShowList(int sortIndex, std::initializer_list<const char*> parts, float listX) const;

    CCPaperStageButton* GetCard(SOtherUserInfo* record) const;
    const std::map<SOtherUserInfo*, CCPaperStageButton*>& GetCards() const { return m_mapCards; }
    size_t GetBuilt() const { return m_nBuilt; }
    void SetBuilt(size_t n) { m_nBuilt = n; }

private:
    void LetGoOfRows();

    CCGameMenu* m_pOwner;
    std::map<SOtherUserInfo*, CCPaperStageButton*> m_mapCards;  // the cards are owned
    size_t m_nBuilt = 0;
};

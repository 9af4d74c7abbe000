// What the sell and smelt bags share: which bag generals they may list, and a choice of up to a limit of
// them kept by bag id, marked on the shared bag's grid buttons. A bag id whose general has left the bag is
// simply no longer found, so a refresh or a sale never leaves the choice pointing at a deleted general.
#pragma once
#include <cstddef>
#include <vector>

class CCBagList;
class CCGeneralGridButton;
class MenuManger;
struct SUserGeneralInfo;

class CCBagChoice {
public:
    enum EToggle { kIgnored, kAdded, kRemoved };

    explicit CCBagChoice(size_t limit) : m_limit(limit) {}

    // On any board of the player's teams.
    static bool IsInTeam(unsigned bagId);
    // In the partner list, or carrying the partner flag.
    static bool IsPartner(const SUserGeneralInfo* general);
    // The general of a bag id in the player's bag, or null.
    static SUserGeneralInfo* Find(unsigned bagId);

    // A touch on the button of `bagId`: a locked general is ignored, a chosen one is un-chosen, another is
    // chosen while fewer than the limit are.
    EToggle Toggle(CCBagList* bag, unsigned bagId);
    // Un-chooses every button of `shown` and empties the choice.
    void Clear(CCBagList* bag, const std::vector<unsigned>& shown);
    // Marks the buttons of the chosen generals among `shown`, stopping once all were found.
    void Mark(CCBagList* bag, const std::vector<unsigned>& shown) const;
    // With the choice full every unchosen button of `shown` carries the selected mask, otherwise none.
    void UpdateGray(CCBagList* bag, const std::vector<unsigned>& shown) const;
    // The bag id that a grid button among `shown` shows, or 0.
    static unsigned ShownBagId(CCBagList* bag, const void* sender, const std::vector<unsigned>& shown);
    // A grid button's touch: Toggle on its general, with the masks redone when the choice fills up or stops
    // being full. False when nothing changed.
    bool Touch(CCBagList* bag, const void* sender, const std::vector<unsigned>& shown);
    // The general whose card a long press opens: shown and not masked by a full choice; else null.
    SUserGeneralInfo* CardGeneral(CCBagList* bag, const void* sender,
                                  const std::vector<unsigned>& shown) const;
    // Takes a general without a touch (the automatic choice); false when full or already chosen.
    bool Add(unsigned bagId);
    void Reset() { m_vecChosen.clear(); }
    // The chosen ids whose generals are still in the bag, in the order chosen.
    std::vector<unsigned> Live() const;

    const std::vector<unsigned>& GetChosen() const { return m_vecChosen; }
    size_t GetCount() const { return m_vecChosen.size(); }
    size_t GetLimit() const { return m_limit; }
    bool IsFull() const { return m_vecChosen.size() >= m_limit; }
    bool IsChosen(unsigned bagId) const;

private:
    size_t m_limit;
    std::vector<unsigned> m_vecChosen;
};

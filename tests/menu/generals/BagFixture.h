// A fixture for the bag menus over the one-menu harness: the shared bag list and scrolling list of the menu
// manager over a bag of generals made by hand (or the local server's account), with helpers to read what
// the shared list shows.
#pragma once
#include <string>
#include <vector>

#include "../MenuHarness.h"
#include "menu/lists/CCBagList.h"
#include "menu/cards/CCGeneralGridButton.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/ByteBuffer.h"

namespace bagtest {

// One general of a hand-made bag.
struct SGen {
    int bagId;
    int type = 1;
    int star = 3;
    int price = 100;
    bool locked = false;
    int level = 1;
};

class BagFixture : public menutest::MenuHarness {
protected:
    void SetUp() override {
        MenuHarness::SetUp();
        User().m_dBagSize = 10;
        Manager()->InitMenuUserInto();  // the shared bag list over the player's bag
        Manager()->InitMenuBack();      // the shared scrolling list
    }
    void TearDown() override {
        ClearBag();
        MenuHarness::TearDown();
    }
    static SGameUserInfo& User() { return GameInfo::s_gameInfo.m_userInfo; }
    static void ClearBag() {
        for (SUserBagGeneralInfo* e : User().m_vecBag) delete e;
        User().m_vecBag.clear();
        User().m_teamInfo = SUserGeneralTeamInfo();
    }
    // The bag, one board and the partner list; the model's own rebuild fills the board map.
    static SUserGeneralInfo* Add(const SGen& s) {
        auto* g = new SUserGeneralInfo();
        g->m_nBagId = s.bagId;
        g->m_strGeneralId = std::to_string(10000 + s.bagId);
        g->m_strName = "G" + std::to_string(s.bagId);
        g->m_nType = s.type;
        g->m_byStar = static_cast<uint8_t>(s.star);
        g->m_nSellPrice = s.price;
        g->m_bLock = s.locked;
        g->m_nLevel = s.level;
        User().m_vecBag.push_back(new SUserBagGeneralInfo(g));
        return g;
    }
    static void Bag(const std::vector<SGen>& gens, std::vector<unsigned int> team = {},
                    std::vector<int> partners = {}) {
        ClearBag();
        for (const SGen& s : gens) Add(s);
        Teams(std::move(team), std::move(partners));
    }
    static void Teams(std::vector<unsigned int> team, std::vector<int> partners) {
        User().m_teamInfo.m_vecBoard = {std::move(team)};
        User().m_teamInfo.m_vecPartner = std::move(partners);
        User().ApplyPartnerFlags();
        User().ResetGeneralTeamInfo();
    }
    CCBagList* BagList() const { return Manager()->GetBagList(); }
    CCGeneralGridButton* Button(unsigned bagId) const { return BagList()->Find(bagId); }
    // A received answer of this command built with the packet writer.
    void Answer(uint16_t command, const ByteBuffer& body) {
        Inject(command, std::vector<unsigned char>(body.contents(), body.contents() + body.size()));
    }
    // The server's log holds a request of this command whose body begins with these hex digits.
    bool ServerSaw(int command, const std::string& hexBody) const {
        const std::string needle = "request " + std::to_string(command) + ",";
        const std::string log = Server()->log();
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) {
            const size_t body = log.find("bytes, body ", at);
            const size_t end = log.find('\n', at);
            if (body != std::string::npos && body < end &&
                log.compare(body + 12, hexBody.size(), hexBody) == 0)
                return true;
        }
        return false;
    }
};

}  // namespace bagtest

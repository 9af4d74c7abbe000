// The bag's look-up by bag id against a plain scan of the same entries, through every kind of change.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/SGameUserInfo.h"
#include "model/SUserBag.h"
#include "model/SUserGeneralInfo.h"

namespace {

// The first entry whose general has the bag id, as a scan finds it.
SUserBagGeneralInfo* Scan(const SUserBag& bag, int bagId) {
    for (SUserBagGeneralInfo* e : bag)
        if (e && e->m_pGeneral && e->m_pGeneral->m_nBagId == bagId) return e;
    return nullptr;
}

SUserBagGeneralInfo* Entry(int bagId) {
    auto* g = new SUserGeneralInfo();
    g->m_nBagId = bagId;
    return new SUserBagGeneralInfo(g);
}

// Owns what the bag under test holds: entries leave the bag without being deleted.
struct Store {
    std::vector<std::unique_ptr<SUserBagGeneralInfo>> all;
    SUserBagGeneralInfo* Keep(SUserBagGeneralInfo* e) {
        all.emplace_back(e);
        return e;
    }
};

void ExpectSameAsScan(const SUserBag& bag, int ids) {
    for (int id = -1; id <= ids; ++id) ASSERT_EQ(bag.Find(id), Scan(bag, id)) << "bag id " << id;
}

}  // namespace

// Adds with repeated ids, entries without a general, erases at the front, the middle and the end (of first
// entries and of repeats), and clears: after every change the index answers what the scan answers.
TEST(SUserBag, FindAgreesWithAScanThroughEveryChange) {
    constexpr int kIds = 12;
    Store store;
    SUserBag bag;
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int step = 0; step < 3000; ++step) {
        const unsigned what = next() % 10;
        if (what < 5) {
            SUserBagGeneralInfo* e = store.Keep(Entry(static_cast<int>(next() % kIds)));
            if (what == 0) {
                delete e->m_pGeneral;  // an entry without a general is never found
                e->m_pGeneral = nullptr;
            }
            bag.push_back(e);
        } else if (what < 9 && !bag.empty()) {
            bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(next() % bag.size()));
        } else if (step % 50 == 0) {
            bag.clear();
        }
        ExpectSameAsScan(bag, kIds);
        if (HasFatalFailure()) return;
    }
}

// The first entry of a repeated id keeps winning; when it leaves, the next one of that id takes its place.
TEST(SUserBag, FirstEntryOfAnIdWins) {
    Store store;
    SUserBag bag;
    SUserBagGeneralInfo* first = store.Keep(Entry(7));
    SUserBagGeneralInfo* second = store.Keep(Entry(7));
    bag.push_back(store.Keep(Entry(3)));
    bag.push_back(first);
    bag.push_back(second);
    EXPECT_EQ(bag.Find(7), first);
    bag.erase(bag.begin() + 1);
    EXPECT_EQ(bag.Find(7), second);
    bag.erase(bag.begin() + 1);
    EXPECT_EQ(bag.Find(7), nullptr);
    EXPECT_NE(bag.Find(3), nullptr);
}

// A look-up never answers an entry whose general has another bag id than the one asked for.
TEST(SUserBag, NeverAnswersAGeneralOfAnotherId) {
    Store store;
    SUserBag bag;
    SUserBagGeneralInfo* e = store.Keep(Entry(5));
    bag.push_back(e);
    e->m_pGeneral->m_nBagId = 9;
    EXPECT_EQ(bag.Find(5), nullptr);
}

// Entries are often deleted before they are erased: erasing does not read them.
TEST(SUserBag, AnEntryDeletedBeforeItIsErasedLeavesTheIndex) {
    SUserBag bag;
    SUserBagGeneralInfo* doomed = Entry(4);
    SUserBagGeneralInfo* kept = Entry(4);
    bag.push_back(doomed);
    bag.push_back(kept);
    delete doomed;
    bag.erase(bag.begin());
    EXPECT_EQ(bag.Find(4), kept);
    delete kept;
    bag.erase(bag.begin());
    EXPECT_EQ(bag.Find(4), nullptr);
}

// The player record's look-up reads a bag just decoded from the wire, and a bag deleted goes from the index.
TEST(SUserBag, PlayerRecordLooksUpTheDecodedBag) {
    SGameUserInfo source;
    for (int id : {4, 8, 4, 15}) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId = "10001";
        g->m_nBagId = id;
        source.m_vecBag.push_back(new SUserBagGeneralInfo(g));
    }
    ByteBuffer out(0);
    source.WriteBag(out);
    SocketPacket p(0);
    p.append(out.contents(), out.size());
    SGameUserInfo user;
    user.UpdateBag(&p, false);
    ASSERT_EQ(user.m_vecBag.size(), 4u);
    EXPECT_EQ(user.GetBagGeneralInfo(4), user.m_vecBag[0]);
    EXPECT_EQ(user.GetBagGeneralInfo(15), user.m_vecBag[3]);
    EXPECT_EQ(user.GetBagGeneralInfo(16), nullptr);
    user.DelBag();
    EXPECT_EQ(user.GetBagGeneralInfo(4), nullptr);
}

// A board whose leader left the bag takes the first bag general not on it, passing over entries without a
// general.
TEST(SUserBag, ALeaderMissingFromTheBagIsReplacedByTheFirstGeneral) {
    SGameUserInfo user;
    auto* empty = new SUserBagGeneralInfo(nullptr);
    user.m_vecBag.push_back(empty);
    for (int id : {7, 9}) user.m_vecBag.push_back(Entry(id));
    user.m_teamInfo.m_vecBoard = {{42, 9, 0, 0, 0}};
    user.ResetGeneralTeamInfo();
    EXPECT_EQ(user.m_teamInfo.m_vecBoard[0], (std::vector<unsigned int>{7, 9, 0, 0, 0}));
    ASSERT_EQ(user.m_teamInfo.m_mapBoard.size(), 2u);
    EXPECT_EQ(user.m_teamInfo.m_mapBoard.count(7), 1u);
}

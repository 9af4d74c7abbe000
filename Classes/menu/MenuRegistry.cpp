/*
 * Keeps two fixed tables over the same 58 menu ids. The first ties an id to a class name and to a
 * function that makes the menu; the second lists the bare ids in another order. The tables refer
 * to each other only through the id text, since no index holds the same id in both. Both are
 * handed out as const references, so a caller reads the one shared copy and cannot reorder it. A
 * new menu therefore needs a row in the first table, an id in the second and a higher kMenuCount.
 */
#include "menu/MenuRegistry.h"

#include "menu/campaign/CCBattleBigMenu.h"
#include "menu/campaign/CCBattleClearMenu.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/CCEventBattleBigMenu.h"
#include "menu/campaign/CCEventBattleSmallMenu.h"
#include "menu/campaign/CCHeroBattleBigMenu.h"
#include "menu/generals/CCAddBagMenu.h"
#include "menu/generals/CCAllGeneralsMenu.h"
#include "menu/generals/CCChipBagMenu.h"
#include "menu/generals/CCChipSynthMenu.h"
#include "menu/generals/CCGeneralCampMenu.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "menu/generals/CCGeneralStrengthenMenu.h"
#include "menu/generals/CCGeneralTeamMenu.h"
#include "menu/generals/CCPartnerBagMenu.h"
#include "menu/generals/CCPartnerMenu.h"
#include "menu/generals/CCPartyGeneralsMenu.h"
#include "menu/generals/CCPartyMenu.h"
#include "menu/generals/CCPracticeBagMenu.h"
#include "menu/generals/CCPracticeMenu.h"
#include "menu/generals/CCRebirthGeneralChooseMenu.h"
#include "menu/generals/CCSellBagMenu.h"
#include "menu/generals/CCSmeltBagMenu.h"
#include "menu/generals/CCSmeltMenu.h"
#include "menu/generals/CCSoldierTeamMenu.h"
#include "menu/generals/CCStrengthenBagMenu.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "menu/social/friends/CCAddFriendCountMenu.h"
#include "menu/social/shops/CCBuyVipMenu.h"
#include "menu/social/other/CCChangeNameMenu.h"
#include "menu/social/rewards/CCChickenMenu.h"
#include "menu/social/shops/CCFirstTopupMenu.h"
#include "menu/social/friends/CCFriendMenu.h"
#include "menu/social/shops/CCJadeMenu.h"
#include "menu/social/shops/CCJadeToMoneyMenu.h"
#include "menu/social/lotteries/CCLotteryGodMenu.h"
#include "menu/social/lotteries/CCLotteryMenuEx.h"
#include "menu/social/lotteries/CCLotteryNormalMenu.h"
#include "menu/social/lotteries/CCLotteryPvpMenu.h"
#include "menu/social/other/CCMailMenu.h"
#include "menu/social/friends/CCMyFriendMenu.h"
#include "menu/social/other/CCOtherMenu.h"
#include "menu/social/shops/CCPowerRestoreMenu.h"
#include "menu/social/friends/CCRecommendFriendMenu.h"
#include "menu/social/friends/CCRequestFriendMenu.h"
#include "menu/social/friends/CCResultFindFriend.h"
#include "menu/social/rewards/CCRewardDailyMenu.h"
#include "menu/social/rewards/CCRewardEventMenu.h"
#include "menu/social/rewards/CCRewardLevelMenu.h"
#include "menu/social/shops/CCRmbShopMenu.h"
#include "menu/social/shops/CCSecretShopMenu.h"
#include "menu/social/other/CCSetingMenu.h"
#include "menu/social/rewards/CCTaskMenu.h"
#include "menu/social/shops/CCTreasureMenu.h"
#include "menu/social/other/CCUserHelperMenu.h"
#include "menu/social/friends/VeXaFriendList.h"

namespace menu_registry {

namespace {
// Gives the differently typed create functions one common signature, so that their addresses fit
// the plain function pointer in Entry. A pointer to T::create itself would have another type
// whenever it returns T* instead of CCGameMenu*. Each class used here needs its full definition,
// which is why its header is included above: a forward declaration would show the compiler neither
// create nor the base class.
template <class T>
CCGameMenu* Make(MenuManger* manager) {
    // The implicit conversion to CCGameMenu* compiles only if the returned type derives from it,
    // so a wrong class in a table row is caught at build time.
    return T::create(manager);
}
}  // namespace

// The position of a row is its place in the making sequence, so moving a row changes which menus
// already exist when a given one is made. Ids and class names are string literals: they stay valid
// for the whole run, but must be compared by content, because equal text need not have an equal
// address.
const std::array<Entry, kMenuCount>& CreationOrder() {
    // The outer brace pair belongs to std::array and the inner one to the C array inside it; both
    // are needed because the elements are braced too. Too many rows for kMenuCount do not compile,
    // but too few do: the remaining entries are filled with null, so a count raised to 59 without
    // a new row would leave a last entry with a null id. The class name is typed by hand beside
    // the template argument, and nothing checks that the two agree. DUEL and DUEL_RIVAL have a
    // null maker, so test create before calling it.
    static const std::array<Entry, kMenuCount> kEntries = {{
        {"PARTY_GENERAL", "CCPartyGeneralsMenu", &Make<CCPartyGeneralsMenu>},
        {"PARTY", "CCPartyMenu", &Make<CCPartyMenu>},
        {"BATTLE_BIG", "CCBattleBigMenu", &Make<CCBattleBigMenu>},
        {"LOTTERY", "CCLotteryMenuEx", &Make<CCLotteryMenuEx>},
        {"JADE", "CCJadeMenu", &Make<CCJadeMenu>},
        {"FRIEND", "CCFriendMenu", &Make<CCFriendMenu>},
        {"DUEL", "CCDuelMenu", nullptr},
        {"OTHER", "CCOtherMenu", &Make<CCOtherMenu>},
        {"EVENT_BATTLE_BIG", "CCEventBattleBigMenu", &Make<CCEventBattleBigMenu>},
        {"BATTLE_HERO_BIG", "CCHeroBattleBigMenu", &Make<CCHeroBattleBigMenu>},
        {"REWARD_EVENT", "CCRewardEventMenu", &Make<CCRewardEventMenu>},
        {"REWARD_DAILY", "CCRewardDailyMenu", &Make<CCRewardDailyMenu>},
        {"REWARD_LEVEL", "CCRewardLevelMenu", &Make<CCRewardLevelMenu>},
        {"BATTLE_SMALL", "CCBattleSmallMenu", &Make<CCBattleSmallMenu>},
        {"EVENT_BATTLE_SMALL", "CCEventBattleSmallMenu", &Make<CCEventBattleSmallMenu>},
        {"BATTLE_CLEAR", "CCBattleClearMenu", &Make<CCBattleClearMenu>},
        {"GENERAL_TEAM", "CCGeneralTeamMenu", &Make<CCGeneralTeamMenu>},
        {"GENERAL_CAMP", "CCGeneralCampMenu", &Make<CCGeneralCampMenu>},
        {"GENERAL_STRENGTHEN", "CCGeneralStrengthenMenu", &Make<CCGeneralStrengthenMenu>},
        {"SOLDIER_TEAM", "CCSoldierTeamMenu", &Make<CCSoldierTeamMenu>},
        {"STRENGTHEN", "CCStrengthenMenu", &Make<CCStrengthenMenu>},
        {"GENERAL_STRENGTHEN_BAG", "CCStrengthenBagMenu", &Make<CCStrengthenBagMenu>},
        {"GENERAL_SELL_BAG", "CCSellBagMenu", &Make<CCSellBagMenu>},
        {"LOTTERY_NORMAL", "CCLotteryNormalMenu", &Make<CCLotteryNormalMenu>},
        {"LOTTERY_PVP", "CCLotteryPvpMenu", &Make<CCLotteryPvpMenu>},
        {"LOTTERY_GOD", "CCLotteryGodMenu", &Make<CCLotteryGodMenu>},
        {"RMB_SHOP", "CCRmbShopMenu", &Make<CCRmbShopMenu>},
        {"FIRST_TOPUP", "CCFirstTopupMenu", &Make<CCFirstTopupMenu>},
        {"JADE_TO_MONEY", "CCJadeToMoneyMenu", &Make<CCJadeToMoneyMenu>},
        {"POWER_RESTORE", "CCPowerRestoreMenu", &Make<CCPowerRestoreMenu>},
        {"ADD_BAG", "CCAddBagMenu", &Make<CCAddBagMenu>},
        {"MY_FRIEND", "CCMyFriendMenu", &Make<CCMyFriendMenu>},
        {"RECOMMEND_FRIEND", "CCRecommendFriendMenu", &Make<CCRecommendFriendMenu>},
        {"GENERAL_REBIRTH", "CCGeneralRebirthMenu", &Make<CCGeneralRebirthMenu>},
        {"GENERAL_SMELT", "CCSmeltMenu", &Make<CCSmeltMenu>},
        {"GENERAL_PRACTICE", "CCPracticeMenu", &Make<CCPracticeMenu>},
        {"GENERAL_SMELT_BAG", "CCSmeltBagMenu", &Make<CCSmeltBagMenu>},
        {"GENERAL_PRACTICE_BAG", "CCPracticeBagMenu", &Make<CCPracticeBagMenu>},
        {"REWARD_EMAIL", "CCMailMenu", &Make<CCMailMenu>},
        {"REWARD_CHICKEN", "CCChickenMenu", &Make<CCChickenMenu>},
        {"RESULT_FIND_FRIEND", "CCResultFindFriend", &Make<CCResultFindFriend>},
        {"REQUEST_FRIEND", "CCRequestFriendMenu", &Make<CCRequestFriendMenu>},
        {"SETING", "CCSetingMenu", &Make<CCSetingMenu>},
        {"ALL_GENERALS", "CCAllGeneralsMenu", &Make<CCAllGeneralsMenu>},
        {"ADD_FRIEND_COUNT", "CCAddFriendCountMenu", &Make<CCAddFriendCountMenu>},
        {"HELPER", "CCUserHelperMenu", &Make<CCUserHelperMenu>},
        {"PLAYERNAME", "CCChangeNameMenu", &Make<CCChangeNameMenu>},
        {"VIP_CARD", "CCBuyVipMenu", &Make<CCBuyVipMenu>},
        {"REBIRTH_GENERAL_CHOOSE", "CCRebirthGeneralChooseMenu", &Make<CCRebirthGeneralChooseMenu>},
        {"DUEL_RIVAL", "DuelSnatchMode", nullptr},
        {"CHIP_BAG", "CCChipBagMenu", &Make<CCChipBagMenu>},
        {"CHIP_SYNTH", "CCChipSynthMenu", &Make<CCChipSynthMenu>},
        {"SECRET_SHOP", "CCSecretShopMenu", &Make<CCSecretShopMenu>},
        {"TASK_MENU", "CCTaskMenu", &Make<CCTaskMenu>},
        {"TREASURE_BOS", "CCTreasureMenu", &Make<CCTreasureMenu>},
        {"MENU_PARTNER_BAG", "CCPartnerBagMenu", &Make<CCPartnerBagMenu>},
        {"MENU_PARTNER", "CCPartnerMenu", &Make<CCPartnerMenu>},
        {"FRIEND_VEXA", "VeXaFriendList", &Make<VeXaFriendList>},
    }};
    // The table is a function-local static, so it is ready at the first call even if that call
    // comes from another static's initialiser, and the reference stays usable until the program
    // ends.
    return kEntries;
}

// Differs from the creation order in more than one place, so one table cannot be derived from the
// other by a fixed shift. FRIEND_VEXA is last there and first here, which moves the next 33 ids up
// by one: PARTY_GENERAL goes from index 0 to 1. GENERAL_REBIRTH then goes from index 33 to 42, and
// the smelt and practice bags swap places.
const std::array<const char*, kMenuCount>& RegistryOrder() {
    // An id misspelt here still compiles and simply matches no row of the other table. A missing
    // one leaves a null pointer at the end, which a string comparison must not be given.
    static const std::array<const char*, kMenuCount> kIds = {
        "FRIEND_VEXA",
        "PARTY_GENERAL",
        "PARTY",
        "BATTLE_BIG",
        "LOTTERY",
        "JADE",
        "FRIEND",
        "DUEL",
        "OTHER",
        "EVENT_BATTLE_BIG",
        "BATTLE_HERO_BIG",
        "REWARD_EVENT",
        "REWARD_DAILY",
        "REWARD_LEVEL",
        "BATTLE_SMALL",
        "EVENT_BATTLE_SMALL",
        "BATTLE_CLEAR",
        "GENERAL_TEAM",
        "GENERAL_CAMP",
        "GENERAL_STRENGTHEN",
        "SOLDIER_TEAM",
        "STRENGTHEN",
        "GENERAL_STRENGTHEN_BAG",
        "GENERAL_SELL_BAG",
        "LOTTERY_NORMAL",
        "LOTTERY_PVP",
        "LOTTERY_GOD",
        "RMB_SHOP",
        "FIRST_TOPUP",
        "JADE_TO_MONEY",
        "POWER_RESTORE",
        "ADD_BAG",
        "MY_FRIEND",
        "RECOMMEND_FRIEND",
        "RESULT_FIND_FRIEND",
        "REQUEST_FRIEND",
        "SETING",
        "ALL_GENERALS",
        "ADD_FRIEND_COUNT",
        "HELPER",
        "PLAYERNAME",
        "VIP_CARD",
        "GENERAL_REBIRTH",
        "REBIRTH_GENERAL_CHOOSE",
        "DUEL_RIVAL",
        "CHIP_BAG",
        "CHIP_SYNTH",
        "GENERAL_SMELT",
        "GENERAL_PRACTICE",
        "GENERAL_PRACTICE_BAG",
        "GENERAL_SMELT_BAG",
        "REWARD_EMAIL",
        "REWARD_CHICKEN",
        "SECRET_SHOP",
        "TASK_MENU",
        "TREASURE_BOS",
        "MENU_PARTNER_BAG",
        "MENU_PARTNER",
    };
    return kIds;
}

}  // namespace menu_registry

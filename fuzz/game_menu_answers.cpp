// Feeds arbitrary bytes as the answers of the main-menu scene's menus: the menu manager with its shell and
// every menu, as the scene builds it, then per input the first byte picks one of the answers below and the
// rest is its body. The body is offered to every menu, as the manager offers an awaited answer (so the
// readers behind the request road are reached), and the broadcast goes through the manager's own reader.
// Covered: battle begin, battle clear and sweep; the draws; the shop, VIP, secret-shop, treasure-box,
// power, gold and friend-place purchases; the reward claims and lists; the daily tasks; the mail list; the
// friend lists, search and requests; the duel answers with the duel record; the hero-map ranking and the
// event map; broadcast 42.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game_fuzz.h"
#include "menu/CCGameMenu.h"
#include "menu/broadcast/MarqueeInfoManager.h"
#include "menu/broadcast/MarqueeParse.h"
#include "menu/MenuManger.h"
#include "menu/broadcast/SynthesisTips.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "pvp/menus/PvpMenus.h"
#include "ui/views/MarqueeNode.h"

namespace {

constexpr uint16_t kAnswers[] = {6,  7,  68, 11, 12, 43, 23, 24, 38, 39, 47, 65, 66, 67, 75, 13,
                                 28, 26, 63, 64, 33, 35, 36, 53, 58, 73, 74, 60, 17, 19, 20, 21,
                                 37, 40, 70, 69, 29, 42, 77, 31, 32, 41, 45, 15, 62, 61, 16, 14};
constexpr uint16_t kBroadcast = 42;
constexpr size_t kMostBagEntries = 2000;

MenuManger& Manager() {
    static MenuManger* const manager = [] {
        game_fuzz::RunningScene();
        pvp_menus::Register();
        auto* made = new MenuManger();
        made->InitMenu();
        made->InitFriend();  // input open, the first menu shown
        return made;
    }();
    return *manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MenuManger& manager = Manager();
    if (size < 1) return 0;
    const uint16_t command = kAnswers[data[0] % (sizeof kAnswers / sizeof kAnswers[0])];
    SocketPacket packet(0);
    packet.SetCommand(command);
    packet.append(data + 1, static_cast<unsigned>(size - 1));
    if (command == kBroadcast) {
        manager.UpdateRecvPacket(&packet);
        // Every message queued is turned into its coloured pieces, as the marquee line does.
        MarqueeInfoManager* marquee = MarqueeInfoManager::Instance();
        while (marquee->GetServerMsgCount() > 0) {
            MarqueeMsgInfo info;
            MarqueeNetMsg message;
            marquee->PopMsg(info, message);
            std::vector<MarqueeMsg> pieces;
            MarqueeParse::Instance()->ParseMarqueeMsg(pieces, info.m_strKey, info.m_nType, message);
        }
    } else {
        const uint32_t body = packet.rpos();
        for (const auto& entry : manager.GetMenus()) {
            packet.rpos(body);
            entry.second->RecvPacket(&packet);
        }
    }
    manager.FixedUpdate();
    MarqueeInfoManager::Instance()->Reset();
    SynthesisTips::Instance()->Reset();
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    if (user.m_vecBag.size() > kMostBagEntries) {
        user.DelBag();
        user.ResetGeneralTeamInfo();
    }
    game_fuzz::EndFrame();
    return 0;
}

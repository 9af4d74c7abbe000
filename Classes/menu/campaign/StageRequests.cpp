/*
 * Builds the battle and sweep requests, readies the team for a battle and shows a sweep's answer.
 * FillBattleGenerals writes the chosen bag ids into the model and returns the matching generals,
 * slot by slot. ShowCleanOut passes the answer through the stage reader to the result box.
 */
#include "menu/campaign/StageRequests.h"

#include "menu/MenuManger.h"
#include "menu/campaign/CleanOutPopUp.h"
#include "menu/campaign/SSmallMapLevInfo.h"
#include "menu/campaign/StageAnswers.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

namespace stage_requests {
namespace {
constexpr uint16_t kCmdBattleBegin = 6;
constexpr uint16_t kCmdCleanOut = 68;
}  // namespace

SocketPacket* BattleBegin(uint8_t resend, const std::string& stageId) {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdBattleBegin);
    PutByte(*packet, resend);
    *packet << static_cast<uint16_t>(SSmallMapLevInfo::StageNumber(stageId));
    return packet;
}

SocketPacket* CleanOut(const std::string& stageId) {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdCleanOut);
    *packet << static_cast<uint16_t>(SSmallMapLevInfo::StageNumber(stageId));
    return packet;
}

bool ShowBagFull(MenuManger* manager) {
    return manager && manager->ShowBagFull("PARTY");
}

std::vector<const SUserGeneralInfo*> FillBattleGenerals(GameInfo& model) {
    SGameUserInfo& user = model.m_userInfo;
    const SUserGeneralTeamInfo& team = user.m_teamInfo;
    // A board index out of range gives no board, and then every slot comes out empty.
    const std::vector<unsigned int>* board =
        team.m_byCurrent < team.m_vecBoard.size() ? &team.m_vecBoard[team.m_byCurrent] : nullptr;
    std::vector<const SUserGeneralInfo*> generals;
    for (int i = 0; i < kTeamSlots; ++i) {
        const unsigned int bagId = board && i < static_cast<int>(board->size()) ? (*board)[i] : 0;
        SUserBagGeneralInfo* entry = bagId ? user.GetBagGeneralInfo(static_cast<int>(bagId)) : nullptr;
        // The id is kept only when the bag holds the entry and it has a general. If slot 0 names
        // id 7 and the bag lacks it, the model gets 0 and the list a null, so the list keeps one
        // element per slot.
        model.m_nBattleGeneral[i] = entry && entry->m_pGeneral ? static_cast<int>(bagId) : 0;
        generals.push_back(entry ? entry->m_pGeneral : nullptr);
    }
    return generals;
}

bool ShowCleanOut(AnswerReader& in, MenuManger* manager, CleanOutPopUp* popup) {
    SCleanOutResult result;
    // A short answer ends here, before the box is touched.
    if (!stage_answers::ReadCleanOut(in, GameInfo::s_gameInfo, manager, result)) return false;
    if (popup) {
        // The box is filled before OnMoveIn, which starts the chain that uses these values.
        // Without a box the answer is still applied and counts as a success.
        popup->setGetGenerals(result.drops, result.first, result.gold, result.exp, result.second);
        popup->SetPowerAfter(result.power);
        popup->OnMoveIn();
    }
    return true;
}

}  // namespace stage_requests

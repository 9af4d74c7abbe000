/*
 * Decodes server pushes into plain records through a shared reader whose Ok state tells whether
 * the bytes sufficed. List readers take a count first and stop at the first failed record. Entries
 * read before that remain in the output, so the caller must discard it on false.
 */
#include "model/PushAnswers.h"

#include "model/RecordCodec.h"
#include "net/AnswerReader.h"

namespace push_answers {

namespace {
constexpr uint32_t kBagGeneralBytes = 20;  // one bag-general record
constexpr uint32_t kMissionBytes = 10;     // one mission record with both its texts empty

// A bag-general record, read by the model's codec at the reader's position.
struct BagGeneralRecord {
    std::unique_ptr<SUserBagGeneralInfo> entry;
    // Lets the reader's Record call drive the model's codec; the unique_ptr takes ownership of the
    // created record at once.
    void ReadBuf(SocketPacket& packet) { entry.reset(RecordCodec::RecvCreateBagGeneral(&packet)); }
};
}  // namespace

bool ReadOtherReward(AnswerReader& in, SOtherRewardPush& out) {
    in >> out.flag;
    return in.Ok();
}

bool ReadBagGeneral(AnswerReader& in, std::unique_ptr<SUserBagGeneralInfo>& out) {
    BagGeneralRecord record;
    if (!in.Record(record) || !record.entry) return false;  // the half-read record goes with `record`
    // Moved only after a full read, which keeps the caller's pointer unchanged on failure.
    out = std::move(record.entry);
    return true;
}

bool ReadBagGenerals(AnswerReader& in, SBagGeneralsPush& out) {
    const uint32_t n = in.CountU8(kBagGeneralBytes);
    for (uint32_t i = 0; i < n && in.Ok(); ++i) {
        std::unique_ptr<SUserBagGeneralInfo> entry;
        if (ReadBagGeneral(in, entry)) out.generals.push_back(std::move(entry));
    }
    return in.Ok();
}

bool ReadSynthesisNotice(AnswerReader& in, SSynthesisNoticePush& out) {
    in >> out.key >> out.player >> out.success;
    return in.Ok();
}

bool ReadPremium(AnswerReader& in, SPremiumPush& out) {
    in >> out.premium;
    return in.Ok();
}

bool ReadMissionList(AnswerReader& in, std::vector<SMissionInfo>& out) {
    const uint32_t n = in.Count(kMissionBytes);
    for (uint32_t i = 0; i < n && in.Ok(); ++i) {
        SMissionInfo mission;
        if (in.Record(mission)) out.push_back(mission);
    }
    return in.Ok();
}

bool ReadMissions(AnswerReader& in, SMissionsPush& out) {
    in >> out.mask;
    // A mask of 0x10 names no missions, so the push is complete after two bytes; 0x4 means a list
    // follows.
    if (!in.Ok() || !out.HasMissions()) return in.Ok();
    return ReadMissionList(in, out.missions);
}

}  // namespace push_answers

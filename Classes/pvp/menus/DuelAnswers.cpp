#include "pvp/menus/DuelAnswers.h"

#include "net/AnswerReader.h"

namespace duel_answers {

namespace {
// The fight record, read by the model's reader at the reader's position.
struct FightRecord {
    SUserSeizeFight& fight;
    void ReadBuf(SocketPacket& packet) { fight.Read(packet); }
};
}  // namespace

bool ReadDuel(AnswerReader& in, SDuelAnswer& out) {
    in >> out.status;
    if (!in.Ok() || out.status != SDuelAnswer::kFought) return in.Ok();
    FightRecord record{out.fight};
    if (!in.Record(record) || !out.fight.m_bComplete) return false;
    in >> out.points >> out.cards;
    return in.Ok();
}

}  // namespace duel_answers

/*
 * Reads the answer field by field, since each value decides which field follows, and gives up at
 * the first failed read.
 */
#include "battle/ReviveAnswer.h"

#include "net/AnswerReader.h"

namespace revive_answer {

bool Read(AnswerReader& in, SReviveAnswer& out) {
    in >> out.status;
    if (!in.Ok() || out.status != SReviveAnswer::kRevived) return in.Ok();
    in >> out.kind;
    if (!in.Ok()) return false;
    if (out.kind == SReviveAnswer::kPaid)
        in >> out.premium;
    else
        in >> out.revives;
    return in.Ok();
}

}  // namespace revive_answer

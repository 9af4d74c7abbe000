/*
 * Reads the status byte first and the remaining fields only on kStatusOk, so a refusal is a
 * complete one-byte answer and still returns true.
 */
#include "menu/generals/ChipSynthAnswers.h"

#include "model/PushAnswers.h"
#include "net/AnswerReader.h"

namespace chip_synth_answers {

bool ReadSynthesis(AnswerReader& in, SSynthesisAnswer& out) {
    in >> out.status;
    if (in.Ok() && out.status == kStatusOk)
        in >> out.done >> out.fragment >> out.count >> out.state >> out.seconds;
    return in.Ok();
}

bool ReadPrice(AnswerReader& in, SPriceAnswer& out) {
    in >> out.status;
    if (in.Ok() && out.status == kStatusOk) in >> out.price;
    return in.Ok();
}

bool ReadFinishNow(AnswerReader& in, SFinishNowAnswer& out) {
    in >> out.status;
    if (!in.Ok() || out.status != kStatusOk) return in.Ok();
    in >> out.price;
    // A missing price ends the read before the general, which then stays null.
    return in.Ok() && push_answers::ReadBagGeneral(in, out.general);
}

}  // namespace chip_synth_answers

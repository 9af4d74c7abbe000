/*
 * Reads the sale answer in order and stops after the status byte unless it is kBought; a refusal
 * still counts as whole.
 */
#include "menu/campaign/SaleAnswers.h"

#include "model/PushAnswers.h"
#include "net/AnswerReader.h"

namespace sale_answers {

bool ReadBuySale(AnswerReader& in, SBuySaleAnswer& out) {
    in >> out.status;
    if (!in.Ok() || out.status != SBuySaleAnswer::kBought) return in.Ok();
    in >> out.premium;
    return in.Ok() && push_answers::ReadBagGeneral(in, out.general);
}

}  // namespace sale_answers

/*
 * Reads two kinds of answer into plain records and reports whether the reader is still good after
 * the last field.
 */
#include "menu/ManagerAnswers.h"

#include "net/AnswerReader.h"

namespace manager_answers {

bool ReadSoldierUpgrade(AnswerReader& in, SSoldierUpgradeAnswer& out) {
    in >> out.status;
    // Other statuses end here; reading on would fail a complete answer.
    if (in.Ok() && out.status == SSoldierUpgradeAnswer::kUpgraded)
        in >> out.gold >> out.items >> out.bagId >> out.level;
    return in.Ok();
}

bool ReadSaveGuide(AnswerReader& in, SSaveGuideAnswer& out) {
    in >> out.saved;
    return in.Ok();
}

}  // namespace manager_answers

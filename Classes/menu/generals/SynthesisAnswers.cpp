#include "menu/generals/SynthesisAnswers.h"

#include "model/RecordCodec.h"
#include "net/AnswerReader.h"

namespace synthesis_answers {

namespace {
constexpr uint32_t kRecipeBytes = 18;  // a recipe with an empty id and no materials

// A recipe record, read by the model's codec at the reader's position.
struct RecipeRecord {
    std::unique_ptr<SSynthesisInfo> recipe;
    void ReadBuf(SocketPacket& packet) { recipe.reset(RecordCodec::RecvCreateSynthesisInfo(&packet)); }
};
}  // namespace

bool ReadRecipes(AnswerReader& in, SRecipesAnswer& out) {
    in >> out.status;
    if (!in.Ok() || out.status == 0) return in.Ok();
    const uint32_t n = in.Count(kRecipeBytes);
    for (uint32_t i = 0; i < n && in.Ok(); ++i) {
        RecipeRecord record;
        if (in.Record(record) && record.recipe) out.recipes.push_back(std::move(record.recipe));
    }
    return in.Ok();
}

}  // namespace synthesis_answers

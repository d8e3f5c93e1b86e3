// The quests' prediction-question builder, beside the step it appends.
#include "src/common/activity/adventure/AdventureQuest.h"

#include "src/common/activity/adventure/PredictionActivitySeqItem.h"

namespace game {

void AdventureQuest::SeqPrediction(std::string const& question, hv::TileAnimation* anim)
{
    GetGlobalSeq().AppendItem(new PredictionActivitySeqItem(question, GetScene(), anim, 0));
}

} // namespace game

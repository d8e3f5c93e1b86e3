#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONDATA_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONDATA_H

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The zones' prediction questions that count for their badges, in save-slot order.
extern char const* const Zone1Predictions[6];
extern char const* const Zone2Predictions[11];
extern char const* const Zone3Predictions[12];
extern char const* const Zone4Predictions[6];
extern char const* const Zone5Predictions[6];

// The name list of zone index 0..4; null for any other zone.
char const* const* GetPredictionList(int zone);
// Its length; 0 for any other zone.
int GetNumberOfPredictions(int zone);

// One prediction question: what is asked, the three pictured answers in display order,
// the feedback, and its id in the usage log. The correct and wrong answer pointers
// always point into this record's own answers.
class PredictionData {
public:
    static constexpr uint32_t kZones = 5;

    // No question: logging id -1.
    PredictionData();
    // The bank's question of that name in the zone the adventure scene is playing.
    explicit PredictionData(std::string const& name);
    PredictionData(PredictionData const& other);
    PredictionData& operator=(PredictionData const& other);
    ~PredictionData();

    // The bank's question of that name in zone index 0..4, its answers shuffled; a name
    // the zone's part of the bank lacks, or no zone, gives a record without answers.
    static PredictionData FromBank(std::string const& name, int zone);
    // Whether the record can be asked: three answers and one of them correct.
    bool IsAskable() const;

    // Records a correct answer of the zone's question and awards the zone's badge once
    // every listed question of the zone has been answered correctly. The save bytes are
    // read afresh at each call.
    static void SetPredictionOKForBadge(unsigned int zone, std::string const& name);

    std::string m_name;
    std::vector<std::string> m_questionVOs;
    std::vector<std::string> m_answers;
    std::vector<std::string> m_feedbackVOs;
    std::string m_animationSFX;
    std::string* m_pCorrectAnswer;
    std::vector<std::string*> m_wrongAnswers;
    int32_t m_loggingId;
    bool m_bAnsweredCorrectly;
    std::string m_assetName;

private:
    // Points the correct and wrong answers into m_answers, the correct one by its text.
    void Relink(std::string const* correct);
};

} // namespace game

#endif

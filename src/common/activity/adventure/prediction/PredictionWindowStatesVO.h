#ifndef GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWSTATESVO_H
#define GAME_ADVENTURE_PREDICTION_PREDICTIONWINDOWSTATESVO_H


namespace game {

// The fixed clips of the window's feedback.
struct PredictionWindowStatesVO {
    static constexpr char const* ThatsRight = "KVNAVS0034";
    static constexpr char const* CASfx = "h_QUIL_CorrectAnswerSfx_6";
    static constexpr char const* WASfx = "h_QUIL_WrongAnswerSfx_6";
    static constexpr char const* TryAgain = "KVNAVS0033b";
};

} // namespace game

#endif

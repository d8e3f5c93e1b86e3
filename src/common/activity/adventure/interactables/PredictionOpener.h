#ifndef GAME_ADVENTURE_INTERACTABLES_PREDICTIONOPENER_H
#define GAME_ADVENTURE_INTERACTABLES_PREDICTIONOPENER_H

#include <cstdint>
#include <string>

#include "engine/core/EventListener.h"
#include "src/common/activity/adventure/AdventureInteractable.h"

namespace game {

class PredictionWindow;

// A thing in the world that asks a prediction question about itself (a mouse hole, a
// puddle): a tap, while nothing else goes on, stops the heroine and opens the scene's
// prediction window on the question named by its "name"; once the question is
// completed it plays its answer animation (the name + "_CA") with the question's sound.
class PredictionOpener : public AdventureInteractable, public hv::EventListener<PredictionWindow> {
    HV_DECLARE_RTTI

public:
    static constexpr char kElementName[] = "PredictionOpener";
    static constexpr char kDefaultAnimData[] = "PredictionAssets";

    PredictionOpener(hv::ContextPool& pool, hv::TileAnimData* data);
    ~PredictionOpener() override;

    bool HandleAction(uint32_t key, uint32_t value) override;
    void OnTouch(hv::Vector2 point) override;
    // An opener cannot be rubbed.
    void OnHeld(hv::Vector2) override {}
    void OnEventOccurred(PredictionWindow* window, hv::EventData const* data) override;

    // The question name of a "name" attribute's hash; empty for a hash no question has.
    static std::string GetNameFromHash(uint32_t hash);

    bool IsListening() const { return m_bListening != 0; }
    std::string const& GetQuestionName() const { return m_strQuestion; }

private:
    uint8_t m_bListening;
    std::string m_strQuestion;
    // The window listened to, kept: the scene's current window may be another by the
    // time this opener goes.
    PredictionWindow* m_pWindow;
};

} // namespace game

#endif

#ifndef TESTS_SUPPORT_MKTITLE_PREDICTIONART_H
#define TESTS_SUPPORT_MKTITLE_PREDICTIONART_H

#include <string>
#include <vector>

#include "tests/support/content/LevelWriter.h"
#include "tests/support/content/PlaceholderAnim.h"

namespace mktitle {

// Where the prediction panel's art puts things, in its own pixels: the panel is centred
// on its "Origin", the pictures on theirs.
struct PredictionLayout {
    static const int kPanelWidth = 384, kPanelHeight = 128;
    static const int kPictureSize = 96;
    // The pictures' points on the panel, left to right.
    static int ChoiceX(int k) { return 72 + 120 * k; }
    static const int kChoiceY = 64;
    // The zone-1 mouse hole, in the level's first area.
    static const int kMouseHoleX = 250, kMouseHoleY = 400;
};

// "PredictionHUD": the panel, sequence "HUD" with "Origin", "Choice1" to "Choice3".
content::PlaceholderAnimDesc PredictionHUDArt();
// "PredictionsZone1" to "PredictionsZone5" (zone 0..4): each answer word of the zone and
// the word + "_Highlight", each with "Origin" and "Hotspot0".
content::PlaceholderAnimDesc PredictionPicturesArt(int zone);
// "PredictionAssets": each question's sequence and its "_CA", for the openers' bodies.
content::PlaceholderAnimDesc PredictionAssetsArt();

// The prediction openers the level of zone 0..4 places, added to its areas.
void AddPredictionOpeners(int zone, std::vector<content::LevelArena>& areas);

// The animations and every question, answer, feedback and effect clip.
bool WritePredictionContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif

#ifndef TESTS_SUPPORT_MKTITLE_DIAGRAMSART_H
#define TESTS_SUPPORT_MKTITLE_DIAGRAMSART_H

#include <string>

namespace mktitle {

// Where the placeholder diagrams put tail k of n on the picture and on the HUD.
struct DiagramLayout {
    static int PlaceX(int k, int n) { return 240 - (n - 1) * 40 + 80 * k; }
    static int PlaceY(int k) { return 90 + (k % 2) * 50; }
    static int HudX(int k, int n) { return PlaceX(k, n); }
    static const int kHudY = 228;
    static const int kTailWidth = 64, kTailHeight = 32;
    // A slot frames a tail's place: a band along its top, open where the tail goes.
    static const int kSlotWidth = 72, kSlotHeight = 40, kSlotBand = 8;
    // The demonstration's place and HUD spot.
    static const int kHtpPlaceX = 240, kHtpPlaceY = 100, kHtpHudX = 240, kHtpHudY = 228;
};

// The labelled-diagram activity's art, made from the diagram-object table (a picture
// and a tails animation per object, the shared slot, sparkle and demonstration), and
// every clip and sound the activity plays.
bool WriteDiagramsArt(const std::string& dir, std::string& error);

} // namespace mktitle

#endif

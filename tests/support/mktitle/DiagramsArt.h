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
    // A slot frames a tail's place: open where the tail goes, with a header band above it
    // whose window shows the name the picture writes there (two lines when the British
    // name differs). Its origin is the middle of the opening, so the place.
    static const int kSlotWidth = 72, kSlotBand = 14, kSlotSide = (kSlotWidth - kTailWidth) / 2;
    static const int kSlotHeight = kSlotBand + kTailHeight + kSlotSide;
    static const int kSlotOriginX = kSlotWidth / 2, kSlotOriginY = kSlotBand + kTailHeight / 2;
    // The header's window, in the slot's pixels.
    static const int kHeaderLeft = kSlotSide + 4, kHeaderRight = kSlotWidth - kSlotSide - 4;
    static const int kHeaderTop = 1, kHeaderBottom = kSlotBand - 1;
    // The demonstration's place and HUD spot.
    static const int kHtpPlaceX = 240, kHtpPlaceY = 100, kHtpHudX = 240, kHtpHudY = 228;
};

// The labelled-diagram activity's art, made from the diagram-object table (a picture
// and a tails animation per object, the shared slot, sparkle and demonstration), and
// every clip and sound the activity plays.
bool WriteDiagramsArt(const std::string& dir, std::string& error);

} // namespace mktitle

#endif

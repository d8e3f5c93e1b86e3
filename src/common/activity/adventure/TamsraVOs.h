#ifndef GAME_ADVENTURE_TAMSRAVOS_H
#define GAME_ADVENTURE_TAMSRAVOS_H

#include <cstdint>
#include <string>
#include <vector>

namespace hv {
class StreamingSound;
}

namespace game {

extern char const* ItemPickupVOs[6];
extern char const* BowVOs[3];
extern char const* GuardFleeVOs[3];
extern char const* GrumvaldFleeVOs[3];
extern char const* NotYetVOs[4];
extern char const* MumResponseVOs[5];

// The heroine's recurring lines (with the narrator's not-yet lines and the mother
// bear's answers): six fixed lists, each handed out in a shuffled order that repeats
// no line within a pass. Where each list stands lives in the save ({position, seed}
// per list), so the order goes on across scenes and power-off.
class TamsraVOs {
public:
    enum eTamsraVOList {
        eItemPickup = 0,
        eBow = 1,
        eGuardFlee = 2,
        eGrumvaldFlee = 3,
        eNotYet = 4,
        eMumResponse = 5,
        kListCount = 6,
    };

    static std::string GetRandomItemPickupVO();
    static std::string GetRandomBowVO();
    static std::string GetRandomGuardFleeVO();
    static std::string GetRandomGrumvaldFleeVO();
    static std::string GetRandomNotYetVO();
    static std::string GetRandomMumResponseVO();

    static std::string GetRandomStringFromList(char const** list, unsigned int n, eTamsraVOList k);
    static std::vector<int> GetVectorOfIndexes(unsigned int n);

    // The shared touch sounds of the adventure's characters, made on first use.
    static hv::StreamingSound* GetMultiTap();
    static hv::StreamingSound* GetRubLoop();

private:
    static hv::StreamingSound* m_tapSfx;
    static hv::StreamingSound* m_rubLoop;
};

} // namespace game

#endif

// The mother bear's script builders of AdventureQuest: her sounds with the mouth
// animations that go with them. Kept beside her: the quest base stands below the
// interactables and cannot include her.
#include <cstring>
#include <string>
#include <vector>

#include <boost/bind/bind.hpp>

#include "engine/core/Settings.h"
#include "engine/core/Watch.h"
#include "engine/platform/Debug_pf.h"
#include "framework/sequencer/FunctionSeqItem.h"
#include "framework/sequencer/PlayStreamingSoundSeqItem.h"
#include "src/common/activity/adventure/AdventureQuest.h"
#include "src/common/activity/adventure/interactables/MumBear.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

const uint32_t kMumScriptPriority = 100;

struct MumSoundMouths {
    char const* sound;
    std::vector<char const*> mouths;
};

// For each of her sounds, the mouth animations played one after another while it
// plays. A sound not listed moves no mouth.
std::vector<MumSoundMouths> const& MumBearSoundTable()
{
    static std::vector<MumSoundMouths> const table = {
        {"SFX_MumResponse1", {"LipFlap4"}},
        {"SFX_MumResponse2", {"LipFlap6"}},
        {"SFX_MumResponse3", {"LipFlap3"}},
        {"SFX_MumResponse4", {"LipFlap5"}},
        {"SFX_MumResponse5", {"LipFlap0"}},
        {"SFX_BearDistressed", {"LipFlap4", "LipFlap2"}},
        {"SFX_MumNoise1", {"LipFlap6"}},
        {"SFX_MumNoise2", {"LipFlap6", "LipFlap5"}},
        {"SFX_BearContent", {"LipFlap5", "LipFlap4"}},
        {"SFX_MumNoise3", {"LipFlap7"}},
        {"SFX_MumNoise4", {"LipFlap1"}},
        {"SFX_MumNoise5", {"LipFlap1", "LipFlap7"}},
        {"SFX_MumAgrees", {"LipFlap6", "LipFlap0"}},
        {"SFX_MumReluctant", {"LipFlap2"}},
        {"SFX_BearAlarmed", {"LipFlap6"}},
        {"SFX_ReluctantBear", {"LipFlap0", "LipFlap4"}},
        {"SFX_BearAgrees", {"LipFlap6", "LipFlap0"}},
        {"SFX_BearRoar", {"Mum_Roar_Bravely"}},
        {"SFX_SmugBear", {"LipFlap5"}},
        {"SFX_MumLaughs", {"LipFlap4", "LipFlap4", "LipFlap7", "LipFlap6"}},
        {"SFX_MumSpirit", {"LipFlap4", "LipFlap7"}},
        {"SFX_MumSad", {"LipFlap7"}},
        {"SFX_MumHungry", {"LipFlap7"}},
        {"SFX_MumTumGrowl", {}},
        {"SFX_MumProtest", {"LipFlap7", "LipFlap6"}},
        {"SFX_MumPants", {"LipFlap4", "LipFlap6"}},
        {"SFX_MumEats", {"Mum_Eat"}},
        {"SFX_MumYeah", {"LipFlap7"}},
        {"SFX_MumSplit", {"LipFlap6"}},
        {"SFX_MumQuick", {"LipFlap4", "LipFlap5"}},
        {"SFX_MumWorry", {"LipFlap2", "LipFlap5"}},
        {"SFX_MumCareful", {"LipFlap7", "LipFlap4"}},
        {"SFX_MumGrumvald", {"LipFlap4", "LipFlap7"}},
        {"SFX_MumConcern", {"LipFlap1", "LipFlap5"}},
    };
    return table;
}

bool MumScriptVOsDisabled()
{
    return hv::Settings::s_pSettings != nullptr && hv::Settings::s_pSettings->GetBoolValue("Disable Most VOs");
}

// Only while she lives: her area may have gone since the step was built. Then, as when
// she was never there, her sound plays without her mouth.
void MumCallLipflap(hv::Watch<MumBear> const& bear, uint32_t quest, std::string const& anim)
{
    if (MumBear* now = bear.Get())
        now->PlayLipflap(anim);
    else
        hv::AutomationPrintf("AdventureQuest %u: the MumBear of SeqMumBearVO has gone with its area; %s is skipped\n",
                             static_cast<unsigned>(quest), anim.c_str());
}

} // namespace

std::vector<char const*> MumBearMouthsFor(std::string const& sfx)
{
    for (MumSoundMouths const& row : MumBearSoundTable()) {
        if (sfx == row.sound)
            return row.mouths;
    }
    return {};
}

void MumBearScriptSfx(AdventureQuest& quest, std::string const& sfx, bool noWait, bool lock)
{
    // The same steps as the quest's SeqSfx: the bear's script and the relax script
    // call this one point.
    if (lock)
        quest.PushInputLock(true);
    if (!MumScriptVOsDisabled())
        quest.GetGlobalSeq().AppendItem(
            new hvfw::PlayStreamingSoundSeqItem(sfx.c_str(), eEffectCategory, 0, noWait, kMumScriptPriority));
    if (lock)
        quest.PopInputLock();
}

void AdventureQuest::SeqMumBearVO(std::string const& sfx, bool lock)
{
    if (lock)
        PushInputLock(true);
    MumBear* bear = GetAgentFromScene<MumBear>("MumBear");
    if (!MumScriptVOsDisabled())
        MumBearScriptSfx(*this, sfx, true, true);
    std::vector<char const*> const mouths = MumBearMouthsFor(sfx);
    if (!MumScriptVOsDisabled() && !mouths.empty()) {
        if (bear == nullptr) {
            // The sound still plays; without her there is no mouth to move.
            hv::AutomationPrintf("SeqMumBearVO: no MumBear in the scene for %s\n", sfx.c_str());
        } else {
            for (char const* mouth : mouths)
                SeqMumLipflap(bear, mouth);
        }
    }
    if (lock)
        PopInputLock();
}

void AdventureQuest::SeqMumLipflap(MumBear* bear, std::string const& anim)
{
    GetGlobalSeq().AppendItem(
        new hvfw::FunctionSeqItem(boost::bind(&MumCallLipflap, hv::Watch<MumBear>(bear), GetID(), anim), 0));
}

} // namespace game

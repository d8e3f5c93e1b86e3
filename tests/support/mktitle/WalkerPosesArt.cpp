/*
 * Writes the placeholder animations PoseAnimations lists into dir/AnimData, then one short tone
 * per pose sound as an Ogg file under Audio/SFX, stopping at the first failure with error set.
 */
#include "tests/support/mktitle/WalkerPosesArt.h"

#include <filesystem>
#include <vector>

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/PlaceholderAnim.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

using content::PlaceholderAnim;
using content::PlaceholderAnimDesc;

const char* const kPoseSounds[] = {"SFX_TouchPositive"};

std::vector<PlaceholderAnimDesc> PoseAnimations()
{
    std::vector<PlaceholderAnimDesc> out;
    return out;
}

} // namespace

bool WriteWalkerPosesContent(const std::string& dir, std::string& error)
{
    for (PlaceholderAnimDesc const& d : PoseAnimations()) {
        if (!PlaceholderAnim::Write(dir + "/AnimData", d)) {
            error = "cannot write the animation " + d.name;
            return false;
        }
    }
    const uint32_t rate = 16000;
    double hz = 910.0;
    for (const char* sound : kPoseSounds) {
        // The pitch rises 15 Hz before the existence check, so a sound's pitch depends only on its
        // place in the list: the first is 925 Hz.
        hz += 15.0;
        std::string const path = dir + "/Audio/SFX/" + sound + ".ogg";
        if (std::filesystem::exists(path))
            continue;
        // 200 * 16000 / 1000 gives 3200 samples, 200 ms at this rate.
        if (!content::WriteOgg(path, content::Tone(200 * rate / 1000, rate, hz), 1, rate)) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle

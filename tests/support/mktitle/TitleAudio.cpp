/*
 * Lists every audio clip the title's code plays, each as a path under the title folder, a length
 * in milliseconds and a tone pitch, and writes each one as a mono Ogg tone. TitleClips builds its
 * table once and hands out the same vector on every call. WriteTitleAudio walks that vector in
 * table order, turns each length into sample frames at one fixed rate and writes the file. The
 * target folders must already exist: BuildTitle creates Audio/SFX, Audio/Dialogue and Audio/Music
 * before it calls WriteTitleAudio.
 */
#include "tests/support/mktitle/TitleAudio.h"

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

// One sample rate serves both the frame count and the rate passed to the Ogg writer, so changing
// it keeps each clip's length in milliseconds: at 16000, a 120 ms click becomes 1920 frames.
const long kRate = 16000;

} // namespace

// The table is a function-local static, built on the first call (thread-safe since C++11) and kept
// for the program's life, so the returned reference never dangles. Entries are written in the
// order listed, and a path listed twice would be written twice.
const std::vector<TitleClip>& TitleClips()
{
    // Scenes add theirs as they come.
    static const std::vector<TitleClip> clips = {
        // The cut-scenes' click and voice clips.
        {"Audio/SFX/h_QUIL_DefaultClickSfx_6.ogg", 120, 880.0},
        {"Audio/Dialogue/KVNA0001.ogg", 2500, 330.0},
        {"Audio/Dialogue/SFX_GrumvaldsComing.ogg", 1500, 180.0},
        {"Audio/Dialogue/KVHR0309.ogg", 2000, 350.0},
        {"Audio/Dialogue/KVHR0310.ogg", 2000, 370.0},
        {"Audio/Dialogue/KVHR0313.ogg", 2000, 390.0},
        {"Audio/Dialogue/KVHR0314.ogg", 2000, 410.0},
        // The tapestries' narration, one clip per camera stop.
        {"Audio/Dialogue/KVHRVS0023.ogg", 1500, 300.0},
        {"Audio/Dialogue/KVHRVS0024.ogg", 1500, 310.0},
        {"Audio/Dialogue/KVHRVS0025.ogg", 1500, 320.0},
        {"Audio/Dialogue/KVHRVS0026.ogg", 1500, 330.0},
        {"Audio/Dialogue/KVHRVS0027.ogg", 1500, 340.0},
        {"Audio/Dialogue/KVHRVS0028.ogg", 1500, 350.0},
        {"Audio/Dialogue/KVHR0002.ogg", 1500, 360.0},
        {"Audio/Dialogue/KVHR0003.ogg", 1500, 370.0},
        {"Audio/Dialogue/KVHR0074.ogg", 1500, 380.0},
        {"Audio/Dialogue/KVHR0075.ogg", 1500, 390.0},
        {"Audio/Dialogue/KVHR0141.ogg", 1500, 400.0},
        {"Audio/Dialogue/KVHR0142.ogg", 1500, 410.0},
        {"Audio/Dialogue/KVHR0217.ogg", 1500, 420.0},
        {"Audio/Dialogue/KVHR0218.ogg", 1500, 430.0},
        {"Audio/Dialogue/KVHR0294.ogg", 1500, 440.0},
        {"Audio/Dialogue/KVHR0295.ogg", 1500, 450.0},
        {"Audio/Dialogue/KVHR0296.ogg", 1500, 460.0},
        {"Audio/Dialogue/KVHR0297.ogg", 1500, 470.0},
        // Music by scene.
        {"Audio/Music/MUS_Menu.ogg", 8000, 262.0},
        {"Audio/Music/MUS_NIS.ogg", 8000, 294.0},
        // The reward pop-up.
        {"Audio/SFX/h_QUIL_BadgeSfx_6.ogg", 600, 660.0},
        {"Audio/SFX/h_QUIL_Level_Up_6.ogg", 600, 740.0},
        {"Audio/Dialogue/KVNA0106.ogg", 2000, 310.0},
        // Home and the exit prompt.
        {"Audio/SFX/h_QUIL_HomeSfx_6.ogg", 200, 600.0},
        {"Audio/SFX/h_QUIL_MenuSelectSfx_6.ogg", 300, 990.0},
        {"Audio/SFX/h_QUIL_BackSfx_6.ogg", 300, 520.0},
        {"Audio/Dialogue/KVNA0662.ogg", 1500, 320.0},
        {"Audio/Dialogue/KVNA0663.ogg", 1500, 330.0},
        {"Audio/Dialogue/KVNA0664.ogg", 1500, 340.0},
        {"Audio/Dialogue/KVNA0665.ogg", 1500, 350.0},
        // The menus' hint click, and the main menu's voice lines and badge fanfare.
        {"Audio/SFX/h_QUIL_HintButtonSfx_6.ogg", 150, 990.0},
        {"Audio/SFX/SFX_BadgeVictory.ogg", 1000, 520.0},
        {"Audio/Dialogue/KVNA0002.ogg", 1200, 300.0},
        {"Audio/Dialogue/KVNA0003.ogg", 1200, 310.0},
        {"Audio/Dialogue/KVNA0004.ogg", 1200, 320.0},
        {"Audio/Dialogue/KVNA0006.ogg", 1200, 340.0},
        {"Audio/Dialogue/KVNA0007.ogg", 1200, 360.0},
        {"Audio/Dialogue/KVNA0008.ogg", 1200, 380.0},
        {"Audio/Dialogue/KVNA0009.ogg", 1200, 400.0},
        {"Audio/Dialogue/KVNA0010.ogg", 1200, 420.0},
        {"Audio/Dialogue/KVNA0011.ogg", 1200, 440.0},
        {"Audio/Dialogue/KVNA0012.ogg", 1200, 460.0},
        {"Audio/Dialogue/KVNA0034.ogg", 1200, 480.0},
        {"Audio/Dialogue/KVNA0034b.ogg", 1200, 500.0},
        {"Audio/Dialogue/KVNA0035.ogg", 1200, 540.0},
        {"Audio/Dialogue/KVNA0062.ogg", 1200, 560.0},
        // The zone picker, the play-again prompt and the activity picker with its stars.
        {"Audio/SFX/h_QUIL_DeadClickSfx_6.ogg", 120, 200.0},
        {"Audio/SFX/h_QUIL_PromptSfx_6.ogg", 200, 760.0},
        {"Audio/Dialogue/KVNA0107.ogg", 1000, 575.0},
        {"Audio/Dialogue/KVNA0108.ogg", 1000, 585.0},
        {"Audio/Dialogue/KVNA0108b.ogg", 600, 595.0},
        {"Audio/Dialogue/KVNA0108c.ogg", 600, 605.0},
        {"Audio/Dialogue/KVNA0108d.ogg", 600, 615.0},
        {"Audio/Dialogue/KVNA0108e.ogg", 600, 625.0},
        {"Audio/Dialogue/KVNA0108f.ogg", 600, 635.0},
        {"Audio/Dialogue/KVNA0667.ogg", 1000, 645.0},
        {"Audio/Dialogue/KVNA0013.ogg", 600, 655.0},
        {"Audio/Dialogue/KVNA0014.ogg", 600, 665.0},
        {"Audio/Dialogue/KVNA0015.ogg", 600, 675.0},
        {"Audio/Dialogue/KVNA0016.ogg", 600, 685.0},
        {"Audio/Dialogue/KVNA0017.ogg", 500, 695.0},
        {"Audio/Dialogue/KVNA0018.ogg", 500, 705.0},
        {"Audio/Dialogue/KVNA0019.ogg", 500, 715.0},
        {"Audio/Dialogue/KVNA0020.ogg", 500, 725.0},
        {"Audio/Dialogue/KVNA0021.ogg", 500, 735.0},
        {"Audio/Dialogue/KVNA0022.ogg", 500, 745.0},
        {"Audio/Dialogue/KVNA0023.ogg", 500, 755.0},
        {"Audio/Dialogue/KVNA0024.ogg", 500, 765.0},
        {"Audio/Dialogue/KVNA0025.ogg", 500, 775.0},
        {"Audio/Dialogue/KVNA0026.ogg", 500, 785.0},
        {"Audio/Dialogue/KVNA0027.ogg", 500, 795.0},
        {"Audio/Dialogue/KVNA0028.ogg", 500, 805.0},
        {"Audio/Dialogue/KVNA0028b.ogg", 800, 815.0},
        {"Audio/Dialogue/KVNA0028c.ogg", 800, 825.0},
        {"Audio/Dialogue/KVNA0029.ogg", 500, 835.0},
        {"Audio/Dialogue/KVNA0030.ogg", 500, 845.0},
        {"Audio/Dialogue/KVNA0031.ogg", 500, 855.0},
        // The reminder shown on input an activity does not take: its two voices and the
        // clips each starts with.
        {"Audio/Dialogue/CANA0062.ogg", 800, 985.0},
        {"Audio/Dialogue/CANA0063.ogg", 800, 995.0},
        {"Audio/Dialogue/KVNA0666.ogg", 1500, 1005.0},
        {"Audio/Dialogue/SLNA0003.ogg", 1500, 1015.0},
        // The numbers and times the stars say.
        {"Audio/Dialogue/KVNA0670.ogg", 400, 865.0},
        {"Audio/Dialogue/KVNA0672.ogg", 400, 875.0},
        {"Audio/Dialogue/KVNA0699.ogg", 400, 885.0},
        {"Audio/Dialogue/KVNA0770.ogg", 400, 895.0},
        {"Audio/Dialogue/KVNA0773.ogg", 400, 905.0},
        {"Audio/Dialogue/KVNA0777b.ogg", 400, 915.0},
        {"Audio/Dialogue/KVNA0789.ogg", 400, 925.0},
        {"Audio/Dialogue/KVNA0800.ogg", 400, 935.0},
        {"Audio/Dialogue/KVNAVS0103.ogg", 400, 945.0},
        {"Audio/Dialogue/KVNAVS0103b.ogg", 400, 955.0},
        {"Audio/Dialogue/KVNAVS0104b.ogg", 400, 965.0},
        {"Audio/Dialogue/KVNAVS0106.ogg", 400, 975.0},
    };
    return clips;
}

// Returns false at the first clip that cannot be written, with error naming its full path; clips
// written before it stay on disk and later ones are not attempted. When every clip is written it
// returns true and leaves error untouched.
bool WriteTitleAudio(const std::string& dir, std::string& error)
{
    for (const TitleClip& clip : TitleClips()) {
        // Multiplying before dividing keeps short clips from truncating to nothing: 120 * 16000 /
        // 1000 = 1920 frames, where 120 / 1000 would first give 0. The longest entry, 8000 ms,
        // makes a product of 128000000, which fits even a 32-bit long, and gives 128000 frames.
        const uint32_t frames = static_cast<uint32_t>(clip.ms * kRate / 1000);
        // clip.path already carries its subfolder, so joining with one slash puts each file in the
        // Audio folder it names; the tone is written as one channel at kRate.
        if (!content::WriteOgg(dir + "/" + clip.path, content::Tone(frames, kRate, clip.hz), 1, kRate)) {
            error = std::string("cannot write ") + dir + "/" + clip.path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle

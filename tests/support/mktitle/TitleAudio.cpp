#include "tests/support/mktitle/TitleAudio.h"

#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

namespace mktitle {

namespace {

const long kRate = 16000;

} // namespace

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
    };
    return clips;
}

bool WriteTitleAudio(const std::string& dir, std::string& error)
{
    for (const TitleClip& clip : TitleClips()) {
        const uint32_t frames = static_cast<uint32_t>(clip.ms * kRate / 1000);
        if (!content::WriteOgg(dir + "/" + clip.path, content::Tone(frames, kRate, clip.hz), 1, kRate)) {
            error = std::string("cannot write ") + dir + "/" + clip.path;
            return false;
        }
    }
    return true;
}

} // namespace mktitle

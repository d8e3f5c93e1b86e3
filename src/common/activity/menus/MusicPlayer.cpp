/*
 * Runs the music player screen. The constructor builds the track rows, gives each an icon held on
 * the sequence named after it and placed at the background point of the same name, and registers
 * it with the animation engine. The destructor unregisters the icons and stops the stream.
 * HandleInput matches a new press against the icons and sends a hit to PlayMusic, which loads the
 * row's track onto the single m_Music stream.
 */
#include "src/common/activity/menus/MusicPlayer.h"

#include "engine/animation/TileAnimData.h"
#include "engine/core/HashString.h"
#include "engine/core/Vector2.h"
#include "engine/display/Screen.h"
#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "src/common/activity/menus/MenuControls.h"

namespace game {


MusicPlayer::MusicPlayer(char const*, char const*)
    : BackButtonScreen("M7_Background"), m_vTracks(MusicData::MakeTrackList())
{
    // Icons only once every row is in place: the list never moves a row that has one.
    hv::TileAnimData* icons = GetAnimDataMap().GetAnimData("M7_Icons");
    for (MusicData& row : m_vTracks) {
        // With no icon data every row stays iconless; the destructor's null check covers that
        // case.
        if (icons == nullptr)
            break;
        row.m_pIcon = icons->CreateCellAnimation();
        hv::TileAnimation& icon = *row.m_pIcon;
        icon.Hold(hv::HashString(row.m_sName.c_str()), 0, false, false);
        hv::Vector3 position = BackgroundPoint(row.m_sName.c_str());
        icon.SetAnchor(hv::HashString("Origin"));
        position.z = hv::Fixed(20);
        icon.SetPosition(position);
        GetAnimationEngine().AddAnimation(&icon);
    }
    if (hvfw::Button* back = AddHandheldBackButton("M7_BackButton", hv::Fixed(10)))
        AddButton(back, back, back, back, back, back, back);
}

MusicPlayer::~MusicPlayer()
{
    for (MusicData& row : m_vTracks)
        if (row.m_pIcon)
            GetAnimationEngine().RemoveAnimation(row.m_pIcon.get());
    m_Music.Stop();
}

void MusicPlayer::PlayMusic(MusicData& row)
{
    m_Music.Load(row.m_sTrack);
    m_Music.Play();
}

bool MusicPlayer::HandleInput()
{
    if (IsPaused() || IsInputLocked())
        return true;
    hv::Vector2 press;
    if (MenuControls::NewPress(GetScreen(), press)) {
        // Icons are matched by pointer; a hit on any other animation plays nothing, and the press
        // still goes on to the base menu.
        if (hv::Animation* hit = GetAnimationEngine().FindAnimation(press, false)) {
            for (MusicData& row : m_vTracks)
                if (row.m_pIcon.get() == hit)
                    PlayMusic(row);
        }
        return MenuScreen::HandleInput();
    }
    // Without a new press, the click-only keys and Hint are handed to ClickOrBase.
    return ClickOrBase(MenuControls::kClickOnlyKeys | hv::Controller::kHint);
}

void MusicPlayer::Activate()
{
    MenuScreen::Activate();
    GetSequencer().Empty();
    // An activation that lands on the back button leaves through Back, after the sequencer has
    // been emptied.
    if (GetSelected() != nullptr && GetSelected() == GetBackButton())
        Back();
}

void MusicPlayer::Back()
{
    PlayNow(kBackSfx, eButtonCategory);
    EndScene(hvfw::ExitReason::eBack);
}

} // namespace game

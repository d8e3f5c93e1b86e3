/*
 * Paints with the pad and the first touch on a 512 x 256 canvas, keeps one picture and thumbnail
 * per slot in the player's data folder, and draws itself as a window. Show builds the canvas, the
 * stamp animation and the thumbnail textures, loads the current slot and the saved thumbnails,
 * then opens the window; Hide undoes all of this, and the destructor calls Hide. While the page is
 * shown, Update advances the stamp, then reads the pad, then the touch. Screen y grows downward
 * and canvas y upward, so touch points pass through ToCanvas and the picture is drawn flipped.
 */
#include "tests/support/modules/sandbox/CanvasPage.h"

#include <cstdio>

#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/display/GraphicsUtil2D.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug_pf.h"
#include "framework/extras/Canvas.h"

namespace sandbox {

namespace {

using hv::Fixed;

// Indexed by m_iTool for the log, so the order must match the tool enum that the switch in
// ReadTouch uses.
char const* const kToolNames[CanvasPage::eToolCount] = {"pen", "pattern", "points", "triangle", "stamp"};
struct PageColour {
    char const* name;
    double r, g, b;
};
// Channels run from 0 to 1: ColourOf turns them into Fixed for painting, and Draw turns them into
// bytes for the swatch.
PageColour const kColours[] = {
    {"red", 0.9, 0.1, 0.1}, {"blue", 0.1, 0.2, 0.9}, {"green", 0.1, 0.7, 0.2}, {"yellow", 1.0, 0.85, 0.1},
    {"black", 0, 0, 0},
};
int const kColourCount = int(sizeof kColours / sizeof kColours[0]);
int32_t const kPenWidth = 8;
int32_t const kBrushWidth = 20;
int32_t const kPointSize = 6;
uint32_t const kStampSequence = hv::HashString("Stamp");

hv::Vector3 ColourOf(int i)
{
    PageColour const& c = kColours[i];
    return hv::Vector3(Fixed(c.r), Fixed(c.g), Fixed(c.b));
}

uint32_t ScreenHeight()
{
    uint32_t w = 0, h = 0;
    hv::GetScreenPixelSize(hv::ScreenManager::Get(), w, h);
    return h;
}

} // namespace

// Nothing is allocated here; the canvas, stamp and textures wait for Show. The page starts with
// the pen, the first colour, slot 0 and no stroke.
CanvasPage::CanvasPage()
    : m_bThumbnail{false, false, false},
      m_Swatch(hv::TextureFormat::eRGBA),
      m_iTool(ePen),
      m_iColour(0),
      m_iSlot(0),
      m_uLastHeld(0),
      m_bStroking(false)
{
}

CanvasPage::~CanvasPage()
{
    Hide();
}

// Returns an empty string when there is no path registry or no player, and callers take that as no
// slot; otherwise slot 2 maps to SandboxCanvas2.pic under the player data path.
std::string CanvasPage::SlotPath(int slot) const
{
    hv::PathRegistry const* paths = hv::PathRegistry::sm_pInstance;
    if (paths == nullptr || !paths->HasPlayer())
        return "";
    return paths->m_sPlayerDataPath + "/SandboxCanvas" + std::to_string(slot) + ".pic";
}

// The canvas exists before LoadSlot fills it, and each texture exists before LoadThumbnails reads
// into it; the window opens last.
void CanvasPage::Show()
{
    if (IsShown())
        return;
    m_pCanvas.reset(new hvfw::Canvas(hv::PixelFormat::eRGBA4444, hv::TextureFormat::eRGBA));
    m_pCanvas->Initialize(512, 256);
    m_pCanvas->SetDrawTexture("CanvasPattern");
    m_pStampData.reset(new hv::TileAnimData("CanvasStamp", false, false));
    if (m_pStampData->IsLoaded()) {
        m_pStamp.reset(new hv::TileAnimation(m_pStampData.get()));
        // The canvas counts rows upward: flipped, the stamp stands upright on screen.
        m_pStamp->Play(kStampSequence, 0, false, true);
    }
    for (int i = 0; i < kSlots; ++i)
        m_pThumbnails[i].reset(new hv::GLTexture(hv::TextureFormat::eRGBA));
    hv::AutomationPrintf("CanvasPage: a %u x %u canvas\n", unsigned(m_pCanvas->GetWidth()),
                         unsigned(m_pCanvas->GetHeight()));
    LoadSlot();
    LoadThumbnails();
    hv::WindowManager::sm_pInstance->OpenWindow(this, true);
}

// The window is closed only if the window manager still exists; clearing the stroke flag keeps a
// later Show from treating its next touch as a stroke already under way.
void CanvasPage::Hide()
{
    if (!IsShown())
        return;
    if (hv::WindowManager::sm_pInstance != nullptr)
        hv::WindowManager::sm_pInstance->CloseWindow(this);
    m_pStamp.reset();
    m_pStampData.reset();
    for (int i = 0; i < kSlots; ++i) {
        m_pThumbnails[i].reset();
        m_bThumbnail[i] = false;
    }
    m_pCanvas.reset();
    m_bStroking = false;
}

// Flips y about the screen height and sets z to 1: on a 272-pixel screen, a touch at y 10 lands on
// canvas row 262.
hv::Vector3 CanvasPage::ToCanvas(hv::Vector2 const& screen) const
{
    return hv::Vector3(screen.x, Fixed(int32_t(ScreenHeight())) - screen.y, Fixed(1));
}

// The undo cache is taken after painting, so Undo returns to the white page itself.
void CanvasPage::ClearToWhite()
{
    m_pCanvas->BeginPaint();
    m_pCanvas->Clear(hv::Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1));
    m_pCanvas->EndPaint();
    m_pCanvas->CacheUndo();
}

void CanvasPage::LoadSlot()
{
    std::string const path = SlotPath(m_iSlot);
    if (!path.empty() && m_pCanvas->IsSaved(path)) {
        m_pCanvas->Load(path);
        hv::AutomationPrintf("CanvasPage: loaded slot %d\n", m_iSlot);
    } else {
        ClearToWhite();
        hv::AutomationPrintf("CanvasPage: slot %d is empty\n", m_iSlot);
    }
}

// fopen only checks whether the .thumb file is there; m_bThumbnail records the answer, and Draw
// shows only the slots whose flag is set.
void CanvasPage::LoadThumbnails()
{
    for (int i = 0; i < kSlots; ++i) {
        std::string const path = SlotPath(i);
        FILE* f = path.empty() ? nullptr : std::fopen((path + ".thumb").c_str(), "rb");
        m_bThumbnail[i] = f != nullptr;
        if (f == nullptr)
            continue;
        std::fclose(f);
        m_pCanvas->LoadThumbnail(path + ".thumb", *m_pThumbnails[i]);
    }
}

// The thumbnail is read back into the slot's texture so the new save shows at once; the logged
// size is -1 when the file cannot be opened.
void CanvasPage::SaveSlot()
{
    std::string const path = SlotPath(m_iSlot);
    if (path.empty()) {
        hv::AutomationPrintf("CanvasPage: no player, nothing saved\n");
        return;
    }
    m_pCanvas->Save(path);
    m_pCanvas->SaveThumbnail(path + ".thumb");
    m_pCanvas->LoadThumbnail(path + ".thumb", *m_pThumbnails[m_iSlot]);
    m_bThumbnail[m_iSlot] = true;
    FILE* f = std::fopen(path.c_str(), "rb");
    long size = -1;
    if (f != nullptr) {
        std::fseek(f, 0, SEEK_END);
        size = std::ftell(f);
        std::fclose(f);
    }
    hv::AutomationPrintf("CanvasPage: saved slot %d (%ld bytes)\n", m_iSlot, size);
}

// Buttons act only on the press: pressed keeps the bits held now but not on the last call, so held
// 0b0101 after 0b0001 gives 0b0100. With no pad, held is 0.
void CanvasPage::ReadPad()
{
    hv::Controller const* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    uint32_t const held = pad != nullptr ? pad->m_uHeld : 0;
    uint32_t const pressed = held & ~m_uLastHeld;
    m_uLastHeld = held;
    if (pressed & hv::Controller::kUp) {
        m_iTool = (m_iTool + 1) % eToolCount;
        hv::AutomationPrintf("CanvasPage: tool %s\n", kToolNames[m_iTool]);
    }
    if (pressed & hv::Controller::kDown) {
        m_iColour = (m_iColour + 1) % kColourCount;
        hv::AutomationPrintf("CanvasPage: colour %s\n", kColours[m_iColour].name);
    }
    if (pressed & hv::Controller::kLeft) {
        m_pCanvas->Undo();
        hv::AutomationPrintf("CanvasPage: undo\n");
    }
    if (pressed & hv::Controller::kRight) {
        m_pCanvas->CacheUndo();
        m_pCanvas->BeginPaint();
        m_pCanvas->Clear(hv::Vector3(Fixed(1), Fixed(1), Fixed(1)), Fixed(1));
        m_pCanvas->EndPaint();
        hv::AutomationPrintf("CanvasPage: clear\n");
    }
    if (pressed & hv::Controller::kFaceA)
        SaveSlot();
    // The picture being left is cached before the slot changes; if the new slot is empty,
    // ClearToWhite then caches the white page over it.
    if (pressed & hv::Controller::kFaceB) {
        m_iSlot = (m_iSlot + 1) % kSlots;
        m_pCanvas->CacheUndo();
        LoadSlot();
    }
}

// A double-tap release during a stroke fills; a lifted finger ends the stroke; a finger that is
// down starts a stroke or paints when it moves, and the points tool paints on every update.
void CanvasPage::ReadTouch()
{
    hv::Screen const* screen = hv::ScreenManager::Get();
    if (screen == nullptr || screen->m_TouchStates.empty())
        return;
    hv::Screen::MultiTouchState const& touch = screen->m_TouchStates.front();
    hv::Vector3 const p = ToCanvas(touch.m_vCurrent);
    // The release stays in the touch state for more than one update: only the first counts.
    if (touch.m_bReleased != 0 && touch.m_iTapCount == 2 && m_bStroking) {
        // Pen and brush taps leave no mark, so the fill sees the picture under the finger.
        m_pCanvas->CacheUndo();
        m_pCanvas->FloodFillSolid(p, ColourOf(m_iColour));
        hv::AutomationPrintf("CanvasPage: fill at %d,%d, %u texels\n", p.x.ToInt(), p.y.ToInt(),
                             unsigned(m_pCanvas->GetFillCount()));
        m_bStroking = false;
        return;
    }
    if (touch.m_bDown == 0) {
        if (m_bStroking)
            hv::AutomationPrintf("CanvasPage: %s stroke ends\n", kToolNames[m_iTool]);
        m_bStroking = false;
        return;
    }
    bool const starts = !m_bStroking;
    // Only x and y are compared with the last painted point; moved is false on a stroke's first
    // update.
    bool const moved = !starts && (p.x != m_vLast.x || p.y != m_vLast.y);
    if (starts)
        m_pCanvas->CacheUndo();
    if (!starts && !moved && m_iTool != ePoints)
        return;
    hv::Vector3 const colour = ColourOf(m_iColour);
    m_pCanvas->BeginPaint();
    switch (m_iTool) {
    // Pen and pattern draw from the last point to this one, so a stroke is a chain of segments,
    // and its first update draws nothing.
    case ePen:
        if (moved)
            m_pCanvas->DrawLine(m_vLast, p, Fixed(kPenWidth), colour, Fixed(1), false);
        break;
    case ePattern:
        if (moved)
            m_pCanvas->DrawTexturedLine(m_vLast, p, Fixed(kBrushWidth), Fixed(1), false);
        break;
    case ePoints:
        m_pCanvas->DrawPoint(p, Fixed(kPointSize), colour, Fixed(1), false);
        break;
    // Drawn once, at the stroke's start: a tip 16 above the touch and two corners 14 to each side
    // and 10 below, in canvas units, with 0.75 where the other tools pass 1.
    case eTriangle:
        if (starts)
            m_pCanvas->DrawSolidTriangle(p + hv::Vector3(Fixed(0), Fixed(16), Fixed(0)),
                                         p + hv::Vector3(Fixed(-14), Fixed(-10), Fixed(0)),
                                         p + hv::Vector3(Fixed(14), Fixed(-10), Fixed(0)), colour, Fixed(0.75), false);
        break;
    case eStamp:
        if (starts && m_pStamp)
            m_pCanvas->DrawAnimation(p, m_pStamp.get(), Fixed(1));
        break;
    default:
        break;
    }
    m_pCanvas->EndPaint();
    if (starts)
        hv::AutomationPrintf("CanvasPage: %s at %d,%d\n", kToolNames[m_iTool], p.x.ToInt(), p.y.ToInt());
    m_bStroking = true;
    m_vLast = p;
}

// The pad is read before the touch, so a tool or colour picked in this update already applies to
// this update's touch.
void CanvasPage::Update(uint32_t dt)
{
    if (!IsShown())
        return;
    if (m_pStamp)
        m_pStamp->Update(dt);
    ReadPad();
    ReadTouch();
}

void CanvasPage::Draw()
{
    if (!IsShown())
        return;
    hv::GLTexture& picture = *m_pCanvas->GetCurrentTexture();
    Fixed const screenH = Fixed(int32_t(ScreenHeight()));
    // With a 256-texel picture on a 272-pixel screen, the picture covers rows 16 to 272.
    Fixed const w(int32_t(picture.GetWidth())), h(int32_t(picture.GetHeight()));
    // Texel row 0 on the bottom row of the screen, as the canvas paints it.
    hv::DrawTexture(picture, hv::Vector3(Fixed(0), screenH - h, Fixed(0)), hv::Vector3(w, screenH, Fixed(0)),
                    hv::Vector2(Fixed(0), Fixed(1)), hv::Vector2(Fixed(1), Fixed(0)));

    // The current colour at the top-left, the saved slots' thumbnails at the top-right.
    PageColour const& c = kColours[m_iColour];
    // Channels are truncated to bytes: yellow's 0.85 gives 216.
    uint8_t const swatch[4] = {uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255};
    m_Swatch.Update(1, 1, hv::PixelFormat::eRGBA8888, swatch);
    // The swatch grows with the tool index, from 10 pixels for the pen to 26 for the stamp, so its
    // size shows the current tool.
    Fixed const side(int32_t(10 + 4 * m_iTool));
    hv::DrawTexture(m_Swatch, hv::Vector3(Fixed(2), Fixed(2), Fixed(0)), hv::Vector3(side, side, Fixed(0)),
                    hv::Vector2(), hv::Vector2(Fixed(1), Fixed(1)));
    Fixed const tw(int32_t(m_pCanvas->GetWidth() / hvfw::Canvas::kThumbnailStep));
    Fixed const th(int32_t(m_pCanvas->GetHeight() / hvfw::Canvas::kThumbnailStep));
    Fixed const u = tw / Fixed(int32_t(hvfw::Canvas::kThumbnailTextureWidth));
    Fixed const v = th / Fixed(int32_t(hvfw::Canvas::kThumbnailTextureHeight));
    // The row is right-aligned to the canvas width, with 4 units after each thumbnail; x advances
    // for empty slots too, so each slot keeps its place.
    Fixed x = Fixed(int32_t(m_pCanvas->GetWidth())) - Fixed(kSlots) * (tw + Fixed(4));
    for (int i = 0; i < kSlots; ++i, x += tw + Fixed(4)) {
        if (!m_bThumbnail[i])
            continue;
        hv::DrawTexture(*m_pThumbnails[i], hv::Vector3(x, Fixed(2), Fixed(0)), hv::Vector3(x + tw, Fixed(2) + th, Fixed(0)),
                        hv::Vector2(Fixed(0), v), hv::Vector2(u, Fixed(0)));
    }
}

} // namespace sandbox

/*
 * A playing instance of a TileAnimData. It holds the current sequence and frame, advances the
 * frame on a clock in Update, fades its colour, and keeps per-instance layer states and marker
 * values. Play and Hold choose the sequence, frame and direction, and PlayAnimSequence resets the
 * clock and re-reads the bounds and anchor series. Every frame change refills the marker buffer
 * and recomputes the world origin. Points and rectangles are mapped between animation and world
 * space through mirroring, anchor, turns and scale. Drawing first makes the frame holder load the
 * current frame, then walks its block and tile cursors, adding one quad per tile of each visible
 * layer.
 */
#include "engine/animation/TileAnimation.h"

#include <algorithm>

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/PointSeries.h"
#include "engine/animation/RectSeries.h"
#include "engine/animation/RenderBuffer2D.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimFrame.h"
#include "engine/display/Screen.h"

namespace hv {

namespace {

// The frame duration of a rate that never advances.
constexpr int32_t kNeverRaw = 0x7FFFFFFF;

// Colour channels and alphas go through this before they are scaled to bytes, so out-of-range
// values cannot wrap.
Fixed Clamp01(Fixed v)
{
    return std::min(std::max(v, Fixed(0)), Fixed(1));
}

// Turns about one axis, with the cosine and sine of the angle taken by the caller.
void TurnY(Vector3& v, Fixed c, Fixed s)
{
    // The new x is held aside because z must still be computed from the old x.
    Fixed const x = v.x * c + v.z * s;
    v.z = v.z * c - v.x * s;
    v.x = x;
}

void TurnX(Vector3& v, Fixed c, Fixed s)
{
    Fixed const y = v.y * c - v.z * s;
    v.z = v.z * c + v.y * s;
    v.y = y;
}

void TurnZ(Vector3& v, Fixed c, Fixed s)
{
    Fixed const x = v.x * c - v.y * s;
    v.y = v.y * c + v.x * s;
    v.x = x;
}

// The first frame of a start request: frame mod F, or counted back from the end for a
// negative frame. An empty sequence has only frame 0; a negative multiple of F lands on
// frame 0 rather than one past the last.
uint16_t StartFrame(int32_t frame, uint16_t count)
{
    if (count == 0)
        return 0;
    // Widened so that negating the lowest int32 cannot overflow. With 5 frames: 7 gives 2, -1
    // gives (5 - 1) % 5 = 4, the last frame, and -5 gives (5 - 0) % 5 = 0.
    int64_t const f = frame;
    if (f >= 0)
        return static_cast<uint16_t>(f % count);
    return static_cast<uint16_t>((count - (-f) % count) % count);
}

Rectangle ToRectangle(RectSeries::Entry const& e)
{
    return Rectangle(Fixed(e.left), Fixed(e.top), Fixed(e.right), Fixed(e.bottom));
}

bool Inside(Rectangle const& r, Vector2 const& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Inclusive: rectangles that share an edge overlap.
bool Overlap(Rectangle const& a, Rectangle const& b)
{
    return b.right >= a.left && b.left <= a.right && b.bottom >= a.top && b.top <= a.bottom;
}

} // namespace

// Shared by all instances and read by each constructor, so changing it affects only animations
// made afterwards.
Fixed TileAnimation::DefaultFPS = Fixed(12);

TileAnimation::TileAnimation(TileAnimData* pData)
    : m_pData(pData)
    , m_uCurrentFrame(0)
    , m_rSpeed(1)
    , m_rBaseSpeed(1)
    , m_bEnded(false)
    , m_bRelativeLayering(true)
    , m_bPlaybackForward(true)
    , m_rHScale(1)
    , m_rVScale(1)
    , m_iHFlip(1)
    , m_iVFlip(1)
    , m_pFrameHolder(pData->GetNewFrameHolder())
    , m_pBoundsSeries(nullptr)
    , m_uCurrentSequenceIndex(0)
    , m_rAlpha(1)
    , m_vColour(Fixed(1), Fixed(1), Fixed(1))
    , m_uFadeElapsed(0)
    , m_uFadeDuration(0)
    , m_bAnchorEnabled(false)
    , m_bLoop(false)
    , m_uCurrentSequenceHash(0)
    , m_uAnchorHash(0)
    , m_pAnchorSeries(nullptr)
{
    // Sets both the current and the base speed; Play later restores the current speed from the
    // base one.
    SetFramesPerSecond(DefaultFPS);
    SetPlaybackSpeed(Fixed(1));
    // Marker slots are sized to the largest marker-series count of any sequence, so every sequence
    // fits. With no markers the vectors stay empty and FillCallbackBuffer returns at once.
    uint16_t const markers = pData->GetMaxMarkerCount();
    if (markers != 0) {
        m_MarkerTypes.assign(markers, 0u);
        m_MarkerValues.assign(markers, 0u);
    }
    uint32_t const layers = pData->GetNumLayers();
    m_LayerStates.reserve(layers);
    for (uint32_t i = 0; i < layers; ++i) {
        // The cast picks the index overload; a uint32_t argument would select the name-hash lookup
        // instead.
        AnimFile::LayerEntry const* e = pData->GetLayerEntry(static_cast<uint16_t>(i));
        // Each layer starts at the data's default depth, full alpha and enabled. Later depth
        // changes on the shared data do not reach an instance already built.
        m_LayerStates.push_back(LayerState{e->m_uNameHash, e->m_rDefaultDepth, Fixed(1), true});
    }
}

TileAnimation::~TileAnimation() = default;

// --- Time ------------------------------------------------------------------

void TileAnimation::SetDefaultFramesPerSecond(Fixed fps)
{
    DefaultFPS = fps;
}

void TileAnimation::SetFramesPerSecond(Fixed fps)
{
    m_rFramesPerSecond = fps;
    // Example: 12 fps gives 1000 / 12, about 83.3 per frame, in the same units as Update's dt. A
    // rate of zero or less gets the never value, which Update checks so that it never steps.
    m_rFrameDuration = fps > Fixed(0) ? Fixed(1000) / fps : Fixed::FromRaw(kNeverRaw);
    // A rate so small that the duration overflows 16.16 is as good as never.
    if (m_rFrameDuration <= Fixed(0))
        m_rFrameDuration = Fixed::FromRaw(kNeverRaw);
}

void TileAnimation::SetPlaybackSpeed(Fixed speed)
{
    m_rSpeed = speed;
    m_rBaseSpeed = speed;
}

void TileAnimation::Play(uint32_t hash, int32_t frame)
{
    // Kept even when the data has no such sequence, because Play(bool, bool) and Hold(bool, bool)
    // replay by this hash.
    m_uCurrentSequenceHash = hash;
    // One lookup that may complain: PlayAnimSequence's.
    uint16_t const count =
        m_pData->GetSequenceFrameCount(m_pData->HasSequence(hash) ? m_pData->GetSequenceIndexByName(hash) : 0);
    // A missing sequence counts the frames of sequence 0, matching the index
    // GetSequenceIndexByName falls back to. For example, -1 on an 8-frame sequence starts on frame
    // 7.
    uint16_t const start = StartFrame(frame, count);
    // A negative start frame also plays the sequence backwards.
    SetPlaybackForward(frame >= 0);
    if (m_bAnchorEnabled)
        m_pAnchorSeries = GetPointSeries(m_uAnchorHash, hash);
    // Undoes a previous Hold's zero speed. This must happen before PlayAnimSequence, because
    // FillCallbackBuffer does nothing at zero speed.
    m_rSpeed = m_rBaseSpeed;
    PlayAnimSequence(hash);
    // PlayAnimSequence has put the frame at 0; this moves it to the start frame and refills
    // markers and position for that frame.
    SetCurrentFrame(start);
}

void TileAnimation::Play(uint32_t hash, int32_t frame, bool hFlip, bool vFlip)
{
    Play(hash, frame);
    SetHFlip(hFlip);
    SetVFlip(vFlip);
}

void TileAnimation::Play(bool hFlip, bool vFlip)
{
    // The current frame is never negative, so replaying through here always sets forward playback.
    Play(m_uCurrentSequenceHash, GetCurrentFrame(), hFlip, vFlip);
}

void TileAnimation::Hold(uint32_t hash, int32_t frame, bool hFlip, bool vFlip)
{
    Play(hash, frame, hFlip, vFlip);
    // Set after Play, so the held frame's markers are already in the buffer, but GetCallback
    // reports 0 for every type while the speed stays 0.
    m_rSpeed = Fixed(0);
}

void TileAnimation::Hold(bool hFlip, bool vFlip)
{
    Hold(m_uCurrentSequenceHash, GetCurrentFrame(), hFlip, vFlip);
}

void TileAnimation::Hold(uint32_t hash)
{
    Hold(hash, 0, GetHFlip(), GetVFlip());
}

void TileAnimation::PlayAnimSequence(uint32_t hash)
{
    m_uCurrentFrame = 0;
    // An unknown hash gives index 0 along with a diagnostic.
    m_uCurrentSequenceIndex = m_pData->GetSequenceIndexByName(hash);
    // HasRectSeries with CurrentSequence reads the index just set, so this step must come after
    // the index update. The series is cached for GetCellBoundingRect.
    m_pBoundsSeries = HasRectSeries(DefaultBoundsRect, CurrentSequence)
                          ? m_pData->GetRectSeries(m_uCurrentSequenceIndex, DefaultBoundsRect)
                          : nullptr;
    m_pAnchorSeries = m_uAnchorHash != 0 ? m_pData->GetPointSeries(m_uCurrentSequenceIndex, m_uAnchorHash) : nullptr;
    m_bEnded = false;
    // The clock restarts, so the new sequence's first frame lasts a full duration.
    m_rFrameClock = Fixed(0);
    FillCallbackBuffer();
    // The new sequence's anchor point goes on the position at once, not at the next step.
    UpdateWorldPosition();
}

void TileAnimation::SetCurrentFrame(uint16_t frame)
{
    // Clears the ended flag, so a finished non-looping animation runs again from the frame that
    // was set.
    m_bEnded = false;
    m_uCurrentFrame = frame;
    FillCallbackBuffer();
    UpdateWorldPosition();
}

uint16_t TileAnimation::GetTotalFrames()
{
    return m_pData->GetSequenceFrameCount(m_uCurrentSequenceIndex);
}

void TileAnimation::Update(uint32_t dt)
{
    // At zero speed the clock stands still; speed scales only frame time, not the colour fade
    // below.
    m_rFrameClock += Fixed(dt) * m_rSpeed;
    // Only one frame is stepped per call. Example: with a duration of 83.3 and a clock of 200, the
    // frame advances once and the modulo leaves 33.4 for the next frame.
    if (m_rFrameDuration.GetRaw() != kNeverRaw && m_rFrameClock >= m_rFrameDuration) {
        uint16_t const count = GetTotalFrames();
        // An empty sequence is treated as the single frame 0.
        uint16_t const last = count == 0 ? 0 : static_cast<uint16_t>(count - 1);
        if (IsPlaybackForward()) {
            if (m_uCurrentFrame < last) {
                ++m_uCurrentFrame;
                FillCallbackBuffer();
            } else if (m_bLoop) {
                m_uCurrentFrame = 0;
                FillCallbackBuffer();
            } else {
                // The frame stays on the last one; only the flag records the end.
                m_bEnded = true;
            }
        } else {
            if (m_uCurrentFrame > 0) {
                --m_uCurrentFrame;
                FillCallbackBuffer();
            } else if (m_bLoop) {
                m_uCurrentFrame = last;
                FillCallbackBuffer();
            } else {
                m_bEnded = true;
            }
        }
        // Time beyond one frame is dropped: a long update slows the animation down
        // rather than skipping frames and their markers.
        m_rFrameClock = Fixed::FromRaw(m_rFrameClock.GetRaw() % m_rFrameDuration.GetRaw());
        // Anchor points can differ per frame, so the origin follows each step.
        UpdateWorldPosition();
    }

    // The colour fade runs on unscaled dt, even while the animation is held.
    if (m_uFadeDuration != 0) {
        if (m_uFadeElapsed >= m_uFadeDuration) {
            m_uFadeDuration = 0;
            m_vColour = m_vFadeEnd;
        } else {
            // elapsed / duration as a 16.16 fraction, without the 16.16 range limit.
            Fixed const t = Fixed::FromRaw(
                static_cast<int32_t>((static_cast<int64_t>(m_uFadeElapsed) << 16) / m_uFadeDuration));
            m_vColour = m_vFadeStart * (Fixed(1) - t) + m_vFadeEnd * t;
            // Elapsed time is advanced after the blend, so the first update shows the start colour
            // exactly.
            m_uFadeElapsed += dt;
        }
    }
}

void TileAnimation::ModulateColor(Vector3 const& start, Vector3 const& end, uint32_t duration)
{
    m_vFadeStart = start;
    m_vFadeEnd = end;
    m_uFadeElapsed = 0;
    // A duration of 0 starts no fade and leaves the current colour unchanged rather than jumping
    // to the end colour.
    m_uFadeDuration = duration;
}

// --- Markers ---------------------------------------------------------------

void TileAnimation::FillCallbackBuffer()
{
    // At zero speed the slots keep what they held.
    if (m_rSpeed == Fixed(0) || m_MarkerTypes.empty())
        return;
    AnimFile::SequenceEntry const* e = m_pData->GetSequenceEntry(m_uCurrentSequenceIndex);
    // An index past the table gives no entry; it is then treated as having no series, so every
    // slot is zeroed.
    size_t const series = e != nullptr ? e->m_uMarkerSeries : 0;
    for (size_t i = 0; i < m_MarkerTypes.size(); ++i) {
        if (i < series) {
            uint16_t const index = static_cast<uint16_t>(i);
            m_MarkerTypes[i] = m_pData->GetCallbackName(m_uCurrentSequenceIndex, index);
            m_MarkerValues[i] = m_pData->GetCallbackValue(m_uCurrentSequenceIndex, index, m_uCurrentFrame);
        } else {
            // Slots beyond this sequence's series count are cleared, so an earlier sequence's
            // markers do not linger.
            m_MarkerTypes[i] = 0;
            m_MarkerValues[i] = 0;
        }
    }
}

uint32_t TileAnimation::GetCallback(uint32_t type) const
{
    if (m_rSpeed == Fixed(0))
        return 0;
    // The first slot whose name matches wins.
    for (size_t i = 0; i < m_MarkerTypes.size(); ++i)
        if (m_MarkerTypes[i] == type)
            return m_MarkerValues[i];
    return 0;
}

void TileAnimation::ClearPendingCallback(uint32_t type)
{
    // Every slot of that type is cleared, so a marker is read once until the next frame change
    // refills the buffer.
    for (size_t i = 0; i < m_MarkerTypes.size(); ++i) {
        if (m_MarkerTypes[i] == type) {
            m_MarkerTypes[i] = 0;
            m_MarkerValues[i] = 0;
        }
    }
}

// --- Layers ----------------------------------------------------------------

TileAnimation::LayerState* TileAnimation::FindLayer(uint32_t hash)
{
    // Linear search by name hash; unknown layers give null, which the setters ignore.
    for (LayerState& l : m_LayerStates)
        if (l.m_uHash == hash)
            return &l;
    return nullptr;
}

TileAnimation::LayerState const* TileAnimation::FindLayer(uint32_t hash) const
{
    return const_cast<TileAnimation*>(this)->FindLayer(hash);
}

bool TileAnimation::AnimationHasLayer(uint32_t layer) const
{
    return m_pData->GetLayerEntry(layer) != nullptr;
}

void TileAnimation::SetLayerEnabled(uint32_t layer, bool enabled)
{
    if (LayerState* l = FindLayer(layer))
        l->m_bEnabled = enabled;
}

bool TileAnimation::GetLayerEnabled(uint32_t layer) const
{
    LayerState const* l = FindLayer(layer);
    return l != nullptr && l->m_bEnabled;
}

void TileAnimation::SetLayerValue(uint32_t layer, Fixed LayerState::*field, Fixed value)
{
    if (LayerState* l = FindLayer(layer))
        l->*field = value;
}

Fixed TileAnimation::GetLayerValue(uint32_t layer, Fixed LayerState::*field) const
{
    LayerState const* l = FindLayer(layer);
    // An unknown layer gives the never value. LayerDrawn only calls this after GetLayerEnabled has
    // found the layer, so it never sees that value.
    return l != nullptr ? l->*field : Fixed::FromRaw(kNeverRaw);
}

void TileAnimation::SetLayerDepth(uint32_t layer, Fixed depth)
{
    SetLayerValue(layer, &LayerState::m_rDepth, depth);
}

Fixed TileAnimation::GetLayerDepth(uint32_t layer) const
{
    return GetLayerValue(layer, &LayerState::m_rDepth);
}

void TileAnimation::SetLayerAlpha(uint32_t layer, Fixed alpha)
{
    SetLayerValue(layer, &LayerState::m_rAlpha, alpha);
}

Fixed TileAnimation::GetLayerAlpha(uint32_t layer) const
{
    return GetLayerValue(layer, &LayerState::m_rAlpha);
}

bool TileAnimation::HasSequence(uint32_t hash) const
{
    return m_pData->HasSequence(hash);
}

// --- Placement -------------------------------------------------------------

void TileAnimation::SetPosition(Vector3 const& position)
{
    m_Position = position;
    UpdateWorldPosition();
}

void TileAnimation::SetDepth(Fixed depth)
{
    // Depth is the position's z and goes through SetPosition, so the world origin is recomputed.
    SetPosition(Vector3(m_Position.x, m_Position.y, depth));
}

void TileAnimation::SetScale(Fixed scale)
{
    // No origin update is needed, because UpdateWorldPosition does not use scale.
    m_rHScale = scale;
    m_rVScale = scale;
}

void TileAnimation::SetHFlip(bool flip)
{
    // Stored as signs. The origin is recomputed because mirroring moves the anchor offset to the
    // other side.
    m_iHFlip = flip ? -1 : 1;
    UpdateWorldPosition();
}

void TileAnimation::SetVFlip(bool flip)
{
    m_iVFlip = flip ? -1 : 1;
    UpdateWorldPosition();
}

void TileAnimation::SetAnchor(uint32_t hash)
{
    AnimInfo* info = GetAnimInfo();
    if (info == nullptr) {
        m_bAnchorEnabled = false;
        return;
    }
    // The anchor is looked up in the current sequence and is enabled only when that sequence has
    // the series.
    m_pAnchorSeries = info->GetPointSeries(hash, CurrentSequence);
    if (m_pAnchorSeries != nullptr) {
        info->SetAnchorHash(hash);
        m_bAnchorEnabled = true;
    } else {
        m_bAnchorEnabled = false;
        info->SetAnchorHash(0);
    }
    UpdateWorldPosition();
}

void TileAnimation::SetAnchorEnabled(bool enabled)
{
    // Enabling has no effect without an anchor hash.
    m_bAnchorEnabled = enabled && m_uAnchorHash != 0;
    UpdateWorldPosition();
}

void TileAnimation::JoinAnimationEngine(AnimationEngine* engine)
{
    if (engine != nullptr)
        engine->AddAnimation(this);
}

void TileAnimation::LeaveAnimationEngine(AnimationEngine* engine)
{
    if (engine != nullptr)
        engine->RemoveAnimation(this);
}

bool TileAnimation::AnySequenceHasRectSeries(uint32_t series) const
{
    if (m_pData == nullptr)
        return false;
    uint32_t const n = m_pData->GetNumSequences();
    // Series lookups take a 16-bit sequence index, so the scan stops at 0xFFFF.
    for (uint32_t i = 0; i < n && i <= 0xFFFFu; ++i) {
        if (m_pData->GetRectSeries(static_cast<uint16_t>(i), series) != nullptr)
            return true;
    }
    return false;
}

void TileAnimation::UpdateWorldPosition()
{
    // The anchor point is placed on the position. Example: position (100, 50) with anchor (8, 20)
    // gives an origin of (92, 30), and with a horizontal flip the x becomes 108.
    m_vWorldOrigin = m_Position;
    if (m_bAnchorEnabled) {
        Vector3 const a = GetAnimationPoint(m_pAnchorSeries, -1);
        m_vWorldOrigin.x = m_iHFlip > 0 ? m_Position.x - a.x : m_Position.x + a.x;
        m_vWorldOrigin.y = m_iVFlip > 0 ? m_Position.y - a.y : m_Position.y + a.y;
    }
}

Vector3 TileAnimation::FlippedAnchor(int32_t frame) const
{
    // The frame's anchor point, mirrored like the tiles are.
    Vector3 a = GetAnimationPoint(m_pAnchorSeries, frame);
    if (m_iHFlip < 0)
        a.x = -a.x;
    if (m_iVFlip < 0)
        a.y = -a.y;
    return a;
}

// Order: mirror, move the anchor to the centre, turn about Y, X then Z, scale, then move back and
// add the world origin. Turns therefore act about the anchor. VectorWorldSpaceToAnimation undoes
// these steps in reverse.
Vector3 TileAnimation::VectorAnimationSpaceToWorld(Vector3 const& point, int32_t frame) const
{
    Vector3 const a = FlippedAnchor(frame);
    Vector3 v = point;
    if (m_iHFlip < 0)
        v.x = -v.x;
    if (m_iVFlip < 0)
        v.y = -v.y;
    v -= a;
    if (m_rYRotation != Fixed(0))
        TurnY(v, cos(m_rYRotation), sin(m_rYRotation));
    if (m_rXRotation != Fixed(0))
        TurnX(v, cos(m_rXRotation), sin(m_rXRotation));
    if (m_rZRotation != Fixed(0))
        TurnZ(v, cos(-m_rZRotation), sin(-m_rZRotation));
    if (m_rHScale != Fixed(1))
        v.x *= m_rHScale;
    if (m_rVScale != Fixed(1))
        v.y *= m_rVScale;
    return v + a + m_vWorldOrigin;
}

Vector3 TileAnimation::VectorWorldSpaceToAnimation(Vector3 const& point, int32_t frame) const
{
    Vector3 const a = FlippedAnchor(frame);
    Vector3 v = point - m_vWorldOrigin - a;
    // A zero scale maps to 0 instead of dividing by zero.
    v.x = m_rHScale == Fixed(0) ? Fixed(0) : v.x / m_rHScale;
    v.y = m_rVScale == Fixed(0) ? Fixed(0) : v.y / m_rVScale;
    if (m_rZRotation != Fixed(0))
        TurnZ(v, cos(m_rZRotation), sin(m_rZRotation));
    if (m_rXRotation != Fixed(0))
        TurnX(v, cos(-m_rXRotation), sin(-m_rXRotation));
    if (m_rYRotation != Fixed(0))
        TurnY(v, cos(-m_rYRotation), sin(-m_rYRotation));
    v += a;
    if (m_iHFlip < 0)
        v.x = -v.x;
    if (m_iVFlip < 0)
        v.y = -v.y;
    return v;
}

// --- Series queries --------------------------------------------------------

uint16_t TileAnimation::SequenceIndex(uint32_t sequence) const
{
    // CurrentSequence means the playing sequence's index. Any other hash is looked up by name and
    // falls back to 0 with a diagnostic.
    return sequence == CurrentSequence ? m_uCurrentSequenceIndex : m_pData->GetSequenceIndexByName(sequence);
}

uint16_t TileAnimation::FrameIndex(int32_t frame) const
{
    // Any negative frame means the current frame.
    return frame < 0 ? m_uCurrentFrame : static_cast<uint16_t>(frame);
}

bool TileAnimation::HasPointSeries(uint32_t name, uint32_t sequence) const
{
    return GetPointSeries(name, sequence) != nullptr;
}

PointSeries const* TileAnimation::GetPointSeries(uint32_t name, uint32_t sequence) const
{
    return m_pData->GetPointSeries(SequenceIndex(sequence), name);
}

bool TileAnimation::HasPoint(uint32_t name, int32_t frame, uint32_t sequence) const
{
    PointSeries const* s = GetPointSeries(name, sequence);
    return s != nullptr && !s->GetEntry(FrameIndex(frame)).IsNil();
}

Vector3 TileAnimation::GetAnimationPoint(PointSeries const* pSeries, int32_t frame) const
{
    if (pSeries == nullptr)
        return Vector3();
    PointSeries::Entry const e = pSeries->GetEntry(FrameIndex(frame));
    // Series points are 2D, so z is 0; a nil entry gives the zero vector.
    return e.IsNil() ? Vector3() : Vector3(Fixed(e.x), Fixed(e.y), Fixed(0));
}

Vector3 TileAnimation::GetPoint(PointSeries const* pSeries, int32_t frame) const
{
    // A missing point gives the zero vector, not the world origin.
    if (pSeries == nullptr || pSeries->GetEntry(FrameIndex(frame)).IsNil())
        return Vector3();
    // The world origin carries the depth, so the point comes out at the animation's depth.
    return VectorAnimationSpaceToWorld(GetAnimationPoint(pSeries, frame), -1);
}

Vector3 TileAnimation::GetPoint(uint32_t name, int32_t frame, uint32_t sequence) const
{
    return GetPoint(GetPointSeries(name, sequence), frame);
}

bool TileAnimation::HasRectSeries(uint32_t name, uint32_t sequence) const
{
    return m_pData->GetRectSeries(SequenceIndex(sequence), name) != nullptr;
}

bool TileAnimation::HasRect(uint32_t name, int32_t frame, uint32_t sequence) const
{
    RectSeries const* s = m_pData->GetRectSeries(SequenceIndex(sequence), name);
    if (s == nullptr)
        return false;
    RectSeries::Entry const e = s->GetEntry(FrameIndex(frame));
    // Presence is decided by a nonzero width here, not by IsNil as in the other rectangle queries.
    return e.left != e.right;
}

Rectangle TileAnimation::GetLocalRect(RectSeries const* pSeries, int32_t frame) const
{
    if (pSeries == nullptr)
        return Rectangle();
    RectSeries::Entry const e = pSeries->GetEntry(FrameIndex(frame));
    return e.IsNil() ? Rectangle() : ToRectangle(e);
}

Rectangle TileAnimation::GetLocalRect(uint32_t name, int32_t frame, uint32_t sequence) const
{
    return GetLocalRect(m_pData->GetRectSeries(SequenceIndex(sequence), name), frame);
}

Rectangle TileAnimation::GetRect(RectSeries const* pSeries, int32_t frame) const
{
    if (pSeries == nullptr)
        return Rectangle();
    RectSeries::Entry const e = pSeries->GetEntry(FrameIndex(frame));
    if (e.IsNil())
        return Rectangle();
    Rectangle const local = ToRectangle(e);
    // All four corners are mapped and their enclosing box is taken, so a turned rectangle yields
    // its axis-aligned bounds.
    Vector3 const corners[4] = {
        VectorAnimationSpaceToWorld(Vector3(local.left, local.top, Fixed(0)), frame),
        VectorAnimationSpaceToWorld(Vector3(local.right, local.top, Fixed(0)), frame),
        VectorAnimationSpaceToWorld(Vector3(local.left, local.bottom, Fixed(0)), frame),
        VectorAnimationSpaceToWorld(Vector3(local.right, local.bottom, Fixed(0)), frame),
    };
    Rectangle box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (Vector3 const& c : corners) {
        box.left = std::min(box.left, c.x);
        box.top = std::min(box.top, c.y);
        box.right = std::max(box.right, c.x);
        box.bottom = std::max(box.bottom, c.y);
    }
    return box;
}

Rectangle TileAnimation::GetRect(uint32_t name, int32_t frame, uint32_t sequence) const
{
    return GetRect(m_pData->GetRectSeries(SequenceIndex(sequence), name), frame);
}

Rectangle TileAnimation::GetCellBoundingRect() const
{
    if (m_pBoundsSeries == nullptr)
        return Rectangle(m_Position.x, m_Position.y, m_Position.x + Fixed(1), m_Position.y + Fixed(1));
    return GetRect(m_pBoundsSeries, -1);
}

// --- Tests -----------------------------------------------------------------

Rectangle TileAnimation::Bounds() const
{
    // Looks up the default bounds series on every call, rather than using the series cached by
    // PlayAnimSequence.
    return GetRect(DefaultBoundsRect, -1, CurrentSequence);
}

bool TileAnimation::IsOnScreen(Rectangle const& screen) const
{
    // Inclusive, so a box touching the screen edge counts as on screen.
    return Overlap(Bounds(), screen);
}

bool TileAnimation::HitTestBounds(Vector2 const& point) const
{
    return Inside(Bounds(), point);
}

bool TileAnimation::HitTestBounds(Vector2 const& point, uint32_t name) const
{
    return Inside(GetRect(name, -1, CurrentSequence), point);
}

bool TileAnimation::HitTest(Vector2 const& point) const
{
    return IsPointInFrameTiles(&point);
}

bool TileAnimation::IsPointInFrameTiles(Vector2 const* pPoint) const
{
    TileAnimFrame& holder = *m_pFrameHolder;
    // The frame tested is whichever one the holder last loaded in PrepareFrame; a holder that has
    // loaded nothing yet misses.
    if (pPoint == nullptr || holder.GetSequenceEntry() == nullptr)
        return false;
    // One rectangle test first, so a touch far away costs nothing more.
    if (!Inside(Bounds(), *pPoint))
        return false;
    // Mapped back into animation pixels, where tile positions are stored.
    Vector3 const q = VectorWorldSpaceToAnimation(Vector3(pPoint->x, pPoint->y, Fixed(0)), -1);
    int32_t const px = q.x.ToInt(), py = q.y.ToInt();
    int32_t const w = m_pData->GetHeader().m_uTileWidth, h = m_pData->GetHeader().m_uTileHeight;
    // Every block counts, drawn or not; a tile reaches one pixel past its last column and row.
    for (holder.ResetCursors(); holder.HasLayer(); holder.NextLayer()) {
        TexFile::FrameLayer const layer = holder.GetLayer();
        for (uint32_t i = 0, n = layer.GetTileCount(); i < n; ++i) {
            int32_t const x = layer.GetTileX(i), y = layer.GetTileY(i);
            // Example: a 16-wide tile at x 16 accepts any px from 16 to 32.
            if (x <= px && px <= x + w && y <= py && py <= y + h)
                return true;
        }
    }
    return false;
}

bool TileAnimation::IntersectsTileAnim(TileAnimation const& other) const
{
    return Overlap(Bounds(), other.Bounds());
}

bool TileAnimation::IntersectsTileAnim(TileAnimation const& other, uint32_t name) const
{
    // The same named rectangle is compared on both sides, each taken from its own current
    // sequence.
    return Overlap(GetRect(name, -1, CurrentSequence), other.GetRect(name, -1, CurrentSequence));
}

bool TileAnimation::GetOverlap(TileAnimation const& other, Rectangle& overlap) const
{
    Rectangle const a = Bounds(), o = other.Bounds();
    if (!Overlap(a, o)) {
        overlap = Rectangle();
        return false;
    }
    // Boxes that only share an edge give a zero-width overlap and still return true.
    overlap = Rectangle(std::max(a.left, o.left), std::max(a.top, o.top), std::min(a.right, o.right),
                        std::min(a.bottom, o.bottom));
    return true;
}

void TileAnimation::UnloadOffscreenResources()
{
    m_pFrameHolder->UnloadOffscreenResources();
}

// --- Drawing ---------------------------------------------------------------

bool TileAnimation::PrepareFrame()
{
    TileAnimFrame& holder = *m_pFrameHolder;
    // Loaded (and uploaded) even when it is not going to be seen.
    if (!holder.LoadFrame(m_uCurrentSequenceIndex, m_uCurrentFrame) || m_rAlpha <= Fixed(0))
        return false;
    // Earlier draws or hit tests may have left the cursors past the last block.
    holder.ResetCursors();
    return holder.HasLayer();
}

bool TileAnimation::LayerDrawn(uint32_t layer, Fixed& alpha, Fixed& depth) const
{
    if (!GetLayerEnabled(layer))
        return false;
    Fixed const layerAlpha = GetLayerAlpha(layer);
    if (layerAlpha <= Fixed(0))
        return false;
    // Example: an instance alpha of 1.5 clamps to 1, and times a layer alpha of 0.5 gives 0.5.
    alpha = Clamp01(Clamp01(m_rAlpha) * layerAlpha);
    depth = GetLayerDepth(layer);
    return true;
}

TileAnimation::TexInsets TileAnimation::GetTexInsets() const
{
    Fixed const qU = m_pData->GetQuarterTexelU(), qV = m_pData->GetQuarterTexelV();
    // Two quarter texels make a half-texel inset.
    return TexInsets{qU + qU, qV + qV, m_pFrameHolder->GetTileUSize(), m_pFrameHolder->GetTileVSize()};
}

Vector3 TileAnimation::ClampedColour() const
{
    return Vector3(Clamp01(m_vColour.x), Clamp01(m_vColour.y), Clamp01(m_vColour.z));
}

void TileAnimation::DrawBuffered(RenderBuffer2D& buffer)
{
    if (PrepareFrame())
        InnerDrawBuffered(buffer);
}

void TileAnimation::InnerDrawBuffered(RenderBuffer2D& buffer)
{
    TileAnimFrame& holder = *m_pFrameHolder;
    buffer.SetTexture(holder.GetTexture());

    // With relative layering, layer depths are offsets from the animation's z; otherwise they are
    // absolute.
    Fixed const baseZ = m_bRelativeLayering ? m_Position.z : Fixed(0);
    // Vertices are placed relative to the anchor, so the anchor point lands on the position.
    Vector3 const a = GetAnimationPoint(m_pAnchorSeries, -1);
    bool const turnY = m_rYRotation != Fixed(0), turnX = m_rXRotation != Fixed(0), turnZ = m_rZRotation != Fixed(0);
    // The cosines and sines are computed once per draw instead of once per corner.
    Fixed const cy = cos(m_rYRotation), sy = sin(m_rYRotation);
    Fixed const cx = cos(m_rXRotation), sx = sin(m_rXRotation);
    Fixed const cz = cos(-m_rZRotation), sz = sin(-m_rZRotation);
    Fixed const w(m_pData->GetHeader().m_uTileWidth), h(m_pData->GetHeader().m_uTileHeight);
    TexInsets const insets = GetTexInsets();
    Vector3 const colour = ClampedColour();
    Fixed const byteScale(255);

    // Mirroring and scaling act before the turns here; whole pixels at the end.
    auto corner = [&](Fixed x, Fixed y, Fixed depth, Fixed u, Fixed v, uint8_t const rgba[4]) {
        Vector3 p(x - a.x, y - a.y, depth);
        if (m_iHFlip < 0)
            p.x = -p.x;
        if (m_iVFlip < 0)
            p.y = -p.y;
        if (m_rHScale != Fixed(1))
            p.x *= m_rHScale;
        if (m_rVScale != Fixed(1))
            p.y *= m_rVScale;
        if (turnY)
            TurnY(p, cy, sy);
        if (turnX)
            TurnX(p, cx, sx);
        if (turnZ)
            TurnZ(p, cz, sz);
        RenderBuffer2D::Vertex out;
        out.x = Screen::ToWholePixel(p.x + m_Position.x);
        out.y = Screen::ToWholePixel(p.y + m_Position.y);
        // The layer depth, changed by any X or Y turn, plus the base depth.
        out.z = p.z + baseZ;
        out.u = u;
        out.v = v;
        std::copy(rgba, rgba + 4, out.rgba);
        return out;
    };

    // Continues from the first block where PrepareFrame left the cursor. Skipped layers still
    // advance the cursor.
    for (; holder.HasLayer(); holder.NextLayer()) {
        TexFile::FrameLayer const layer = holder.GetLayer();
        Fixed alpha, depth;
        if (!LayerDrawn(layer.GetLayerHash(), alpha, depth))
            continue;
        // Built per layer, because alpha depends on the layer.
        uint8_t const rgba[4] = {static_cast<uint8_t>((colour.x * byteScale).ToInt()),
                                 static_cast<uint8_t>((colour.y * byteScale).ToInt()),
                                 static_cast<uint8_t>((colour.z * byteScale).ToInt()),
                                 static_cast<uint8_t>((alpha * byteScale).ToInt())};
        for (uint32_t i = 0, n = layer.GetTileCount(); i < n; ++i) {
            Fixed const x(layer.GetTileX(i)), y(layer.GetTileY(i));
            TileTexCoords const t = insets.Apply(layer.GetTileU(i), layer.GetTileV(i));
            // Corners in order: top-left, top-right, bottom-left, bottom-right.
            buffer.AddQuad(corner(x, y, depth, t.m_rLeft, t.m_rTop, rgba),
                           corner(x + w, y, depth, t.m_rRight, t.m_rTop, rgba),
                           corner(x, y + h, depth, t.m_rLeft, t.m_rBottom, rgba),
                           corner(x + w, y + h, depth, t.m_rRight, t.m_rBottom, rgba));
        }
    }
}

void TileAnimation::Draw()
{
    // Both direct draws go through DrawDirect and differ only in the billboard flag.
    DrawDirect(false);
}

void TileAnimation::DrawBillboarded()
{
    DrawDirect(true);
}

} // namespace hv

/*
 * A touchable door volume whose level attributes set its type, destination area, entry, walk side
 * and arrival facing. Touching it sets the scene's walk target and walks the heroine either to the
 * volume's authored walk-to points or to a point computed by WalktoPointFrom. OnReached then asks
 * the scene to change area, passing the destination, the computed point and the facing.
 */
#include "src/common/activity/adventure/Transition.h"

#include "engine/animation/TileAnimation.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Settings.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"

HV_DEFINE_RTTI(game::Transition, "Transition", game::AdventureInteractable)

namespace game {

constexpr char Transition::kElementName[];
constexpr char Transition::kDefaultAnimData[];

namespace {

// Fixed-point absolute value, with the default Fixed as zero.
hv::Fixed DoorAbs(hv::Fixed v)
{
    return v < hv::Fixed() ? hv::Fixed() - v : v;
}

} // namespace

// Highlighting is off when no settings exist or "Disable Door Highlights" is set; a "sparkles"
// attribute can change it afterwards.
Transition::Transition(hv::ContextPool& pool, hv::TileAnimData* data)
    : InteractiveVolume(pool, data, 0), m_uType(kSideDoor), m_uArena(0), m_uEntry(kDefaultEntry), m_uWalkSide(0),
      m_uFacing(0)
{
    hv::Settings const* settings = hv::Settings::s_pSettings;
    if (settings == nullptr || settings->GetBoolValue("Disable Door Highlights"))
        DelayedDisableHighlighting();
    else
        DelayedEnableHighlighting();
}

Transition::~Transition() = default;

bool Transition::HandleAction(uint32_t key, uint32_t value)
{
    // Door attributes are consumed here and never reach InteractiveVolume.
    switch (key) {
    case kKeyType:
        m_uType = value;
        return true;
    case kKeyArena:
        m_uArena = value;
        return true;
    case kKeySp:
        m_uEntry = value;
        return true;
    case kKeyWt:
        m_uWalkSide = value;
        return true;
    case kKeyFd:
        m_uFacing = value;
        return true;
    case kKeySparkles:
        if (value == 0)
            DelayedDisableHighlighting();
        else
            DelayedEnableHighlighting();
        return true;
    default:
        return InteractiveVolume::HandleAction(key, value);
    }
}

void Transition::OnCollide(hv::RTTIBase*) {}

hv::Vector2 Transition::WalktoPointFrom(hv::Vector2 const& p, hv::Fixed halfHeight) const
{
    hvfw::Volume const& volume = GetVolume();
    hv::Vector3 const c = volume.GetPosition();
    hv::Fixed const half(0.5);
    hv::Fixed const w = volume.GetWidth();
    hv::Fixed const h = volume.GetHeight();
    hv::Fixed const left = c.x - w * half, right = c.x + w * half;
    hv::Fixed const top = c.y - h * half, bottom = c.y + h * half;
    hv::Vector2 s, d;
    hv::Fixed t, extent;
    // Example side door, walk side 0, centre (100,50), 40 wide, 20 high: s = (120,50), d = (-1,0).
    // From x = 130, t = 10 gives (110,50); from x = 300, t = 170 is capped at 40 + 30 = 70, giving
    // (50,50).
    if (m_uType == kSideDoor) {
        s = hv::Vector2(m_uWalkSide == 0 ? right : left, top + h * half);
        d = hv::Vector2(hv::Fixed(m_uWalkSide == 0 ? -1 : 1), hv::Fixed());
        t = DoorAbs(s.x - p.x);
        extent = w;
    } else if (m_uType == kTopBottomDoor) {
        s = hv::Vector2(left + w * half, m_uWalkSide == 0 ? top : bottom);
        d = hv::Vector2(hv::Fixed(), hv::Fixed(m_uWalkSide == 0 ? 1 : -1));
        t = DoorAbs(s.y - p.y);
        extent = h;
    } else {
        // Any other door type yields the zero vector.
        return hv::Vector2();
    }
    hv::Fixed const cap = extent + hv::Fixed(kOvershoot);
    if (t > cap)
        t = cap;
    hv::Vector2 point(s.x + d.x * t, s.y + d.y * t);
    // Only side doors shift the point down by half the heroine's height.
    if (m_uType == kSideDoor)
        point.y = point.y + halfHeight;
    return point;
}

hv::Vector2 Transition::GetMyWalktoPoint()
{
    AdventureWalker* walker = GetWalker();
    // With no walker the point is computed from the origin with zero height.
    if (walker == nullptr)
        return WalktoPointFrom(hv::Vector2(), hv::Fixed());
    hv::Vector3 const at = walker->GetPosition();
    hv::Fixed halfHeight;
    if (hv::TileAnimation* body = walker->GetTileAnimation()) {
        hv::Rectangle const r = body->GetRect(kBoundsSeries, -1, hv::TileAnimation::CurrentSequence);
        // Half the height of her current "_bounds" rectangle; stays zero without a body animation.
        halfHeight = (r.bottom - r.top) * hv::Fixed(0.5);
    }
    return WalktoPointFrom(hv::Vector2(at.x, at.y), halfHeight);
}

void Transition::OnTouch(hv::Vector2 point)
{
    AdventureScene* scene = GetAdventureScene();
    if (scene != nullptr)
        scene->SetWalkTarget(this, AdventureScene::kNoId);
    hv::Vector2 const w0 = GetWalkToPoint(0);
    hv::Vector2 const w1 = GetWalkToPoint(1);
    // Authored walk-to points take precedence; only when both are zero is the computed door point
    // used.
    if (w0 != hv::Vector2() || w1 != hv::Vector2()) {
        GoWalkTo(AdventureScene::kNoId);
    } else if (AdventureWalker* walker = GetWalker()) {
        walker->WalkTo(GetMyWalktoPoint(), false);
    }
    AdventureCharacter::OnTouch(point);
}

void Transition::OnHeld(hv::Vector2 point)
{
    AdventureCharacter::OnHeld(point);
}

void Transition::OnRelease(hv::Vector2 point)
{
    AdventureCharacter::OnRelease(point);
}

void Transition::OnReached()
{
    // Computed from where she stopped, so the point passed to the scene reflects her arrival.
    hv::Vector2 const p = GetMyWalktoPoint();
    // Zero means unset; a top/bottom door with walk side 0 keeps zero.
    if (m_uFacing == 0) {
        // Derived once, then kept: the way she walks through the door.
        if (m_uType == kSideDoor)
            m_uFacing = m_uWalkSide == 0 ? 1 : 3;
        else if (m_uType == kTopBottomDoor && m_uWalkSide != 0)
            m_uFacing = 2;
    }
    if (AdventureScene* scene = GetAdventureScene())
        scene->TransitionToArena(m_uArena, m_uEntry, p, m_uFacing);
}

void Transition::OnRub() {}

} // namespace game

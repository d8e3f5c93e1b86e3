// The riding field: the obstacles and pickups, what is sent toward the runner and
// when, collecting pickups and the automatic jump's look-ahead.
#include <cstdio>

#include "engine/animation/TileAnimation.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "src/common/activity/minigames/a1/A1Collectible.h"
#include "src/common/activity/minigames/a1/A1Obstacle.h"
#include "src/common/activity/minigames/a1/A1Scene.h"
#include "src/common/activity/shell/SoundCategory.h"

namespace game {

namespace {

typedef A1Collectible::State FieldPickupState;

// The two question-manager states the field tells apart: the demonstration, and the ride proper
// where obstacles are sent.
constexpr uint32_t kFieldDemonstration = hvfw::QuestionManager::eInstruction;
constexpr uint32_t kFieldRide = hvfw::QuestionManager::eWaitForAnswer;
// An obstacle at or left of this x is past; both obstacles must reach it before the pair is freed.
hv::Fixed const kFieldGone(-200);
// The centre x of a trail's arch; an obstacle's arch is centred this far beyond the obstacle's
// offset.
hv::Fixed const kFieldSpawn(600);
// Every parked pickup is set to this y before an arch is laid, and the arch's rise is shifted onto
// it.
hv::Fixed const kFieldArchBase(125);
// A wisp shortens the round by this share of the speed gained (0.075 as the ride
// has always had it).
hv::Fixed const kFieldWispShortening = hv::Fixed::FromRaw(4915);
// The y shift for each of the five arch slots, symmetric about the middle one.
int32_t const kFieldArchRise[5] = {0, -20, -40, -20, 0};

uint32_t FieldDraw(uint32_t bound)
{
    return hv::GameHost::GetRandomU32(bound);
}

// With no settings object every value reads 0, so pickups then add no points.
uint32_t FieldSetting(char const* name)
{
    return hv::Settings::s_pSettings != nullptr ? hv::Settings::s_pSettings->GetU32Value(name) : 0;
}

// Without a sound manager nothing plays and nothing fails.
void FieldPlayCopy(std::string const& name, uint32_t category)
{
    if (hv::SoundManager* sounds = hv::SoundManager::sm_pInstance) {
        hv::StreamingSound sound(name, true);
        sounds->Play(&sound, category, true);
    }
}

// Queue marks a pickup as parked, which makes it free for any send and skipped by the collision
// and range checks. A null slot never counts as parked.
bool FieldParked(A1Collectible const* c)
{
    return c != nullptr && c->GetState() == FieldPickupState::Queue;
}

// Edges touching count.
bool FieldTouches(hv::Rectangle const& p, hv::Rectangle const& b)
{
    // For example, p.right == b.left == 100 counts as a touch.
    return p.right >= b.left && p.left <= b.right && p.bottom >= b.top && p.top <= b.bottom;
}

} // namespace

// Builds both obstacles and the six pickups from the pool. It must run before any send, because
// the senders use every slot without a null check.
void A1Scene::BuildField()
{
    hv::ContextPool& pool = *GetContextPool();
    hv::TileAnimData* obstacles = GetAnimDataMap().GetAnimData("A1_Obstacle");
    for (A1Obstacle*& o : m_pObstacles)
        o = new A1Obstacle(pool, obstacles);
    hv::TileAnimData* wisps = GetAnimDataMap().GetAnimData("A2_Wisps");
    hv::TileAnimData* charms = GetAnimDataMap().GetAnimData("A2_Charms");
    char name[32];
    for (int i = 0; i < kCollectibleCount; ++i) {
        bool const wisp = i < kFirstCharm;
        m_pCollectibles[i] = new A1Collectible(pool, wisp ? wisps : charms);
        // The charm index restarts at the first charm, so i = 4 plays "Charm1".
        std::snprintf(name, sizeof name, wisp ? "Wisp%d" : "Charm%d", wisp ? i : i - kFirstCharm);
        m_pCollectibles[i]->PlayAnim(hv::HashString(name));
    }
}

// Each pickup goes back to Queue, so any slot can be sent again; m_bObstacleActive is left as it
// is.
void A1Scene::RemoveEverything()
{
    for (A1Obstacle* o : m_pObstacles)
        o->Remove();
    for (A1Collectible* c : m_pCollectibles)
        c->SetState(FieldPickupState::Queue);
}

// Scrolls placed obstacles left by d. While no obstacle is active nothing moves, except in the
// demonstration.
void A1Scene::MoveObstacles(hv::Fixed d)
{
    if (m_bObstacleActive == 0 && m_QuestionManager.GetState() != kFieldDemonstration)
        return;
    for (A1Obstacle* o : m_pObstacles) {
        if (o->IsPlaced()) {
            hv::Vector3 p = o->GetPosition();
            p.x -= d;
            o->SetPosition(p);
        }
        // Only while the runner runs on the ground; a hit one waits for its next placing.
        if (!o->IsActive() && m_Bear.m_eState == A1Bear::eIdle && !o->IsHit())
            o->Arm();
    }
}

// Jumps for the child only from the ground: for an obstacle in reach, or for a pickup in reach
// unless the pickups were sent by SendLockedPattern or SendLockedCollectable.
void A1Scene::AutoJump()
{
    if (m_bAutoJump == 0 || m_Bear.m_eState != A1Bear::eIdle)
        return;
    if (IsBearInRangeOfObstacle() || (IsBearInRangeOfBonus() && m_bBonusWithObstacle == 0))
        m_Bear.SetState(A1Bear::eJump);
}

// t is unused; the demonstration and the ride each have their own sender.
void A1Scene::SendStep(uint32_t, uint32_t s)
{
    if (m_QuestionManager.GetState() == kFieldDemonstration)
        SendInDemonstration();
    else
        SendInPlay(s);
}

void A1Scene::SendInPlay(uint32_t s)
{
    // Second 0 would pass the divisibility test below for any r, so it is skipped; a leaving
    // runner gets nothing new.
    if (s == 0 || m_bBearLeaving != 0)
        return;
    // Unsigned: with a round under five seconds the limit wraps and never holds back.
    uint32_t const last = static_cast<uint32_t>(m_rCompletionTime.ToInt()) - 5u;
    bool obstacleSent = false;
    // An obstacle only in the ride proper, while none is active and no hint plays.
    if (m_bObstacleActive == 0 && m_bHintPlaying == 0 && m_QuestionManager.GetState() == kFieldRide) {
        // r is drawn afresh each frame, and an obstacle goes out when s is a multiple of it; with
        // r = 3 that is s = 3, 6, 9 and so on.
        uint32_t const r = FieldDraw(6) + 2;
        if (s % r == 0 && s < last && m_rCompletionTime > hv::Fixed(5) && CanSendNewObject()) {
            m_bObstacleActive = 1;
            PlaceObstacle();
            // Each obstacle reopens the trails; up to three may follow before the next obstacle.
            m_bTrailsAllowed = 1;
            m_uTrailCount = 0;
            obstacleSent = true;
        }
    }
    // A trail is tried only on a frame that sent no obstacle.
    if (!obstacleSent && m_bTrailsAllowed != 0 && CanSendNewObject() && s < last) {
        // Only a draw with remainder 1 by 3 sends a trail.
        if (FieldDraw(6) % 3 == 1) {
            CreateATrailOfBonuses();
            m_uTrailCount = static_cast<uint8_t>(m_uTrailCount + 1);
            // After the third trail none are sent until the next obstacle resets the count.
            if (m_uTrailCount >= 3) {
                m_uTrailCount = 0;
                m_bTrailsAllowed = 0;
            }
        }
    }
    // Runs on every frame past second 0, whether or not anything was sent.
    RecycleObstacles();
}

bool A1Scene::ObstaclesPassed()
{
    return m_pObstacles[0]->GetPosition().x <= kFieldGone && m_pObstacles[1]->GetPosition().x <= kFieldGone;
}

// Frees the pair for the next PlaceObstacle and clears the flag that kept AutoJump from jumping
// for pickups.
void A1Scene::RecycleObstacles()
{
    if (!ObstaclesPassed())
        return;
    m_bObstacleActive = 0;
    m_pObstacles[0]->SetPlaced(false);
    m_pObstacles[1]->SetPlaced(false);
    m_bBonusWithObstacle = 0;
}

// The demonstration's sender: it records whether the obstacle was hit, frees the pair once it has
// passed, sends another after the child's first jump, and then a charm once an obstacle has been
// jumped.
void A1Scene::SendInDemonstration()
{
    // A stumble or recovery at any time during the pass marks the obstacle as hit, so passing it
    // then does not count as a jump over.
    if (m_Bear.m_eState == A1Bear::eStumble || m_Bear.m_eState == A1Bear::eRecover)
        m_bHTPObstacleHit = 1;
    if (ObstaclesPassed()) {
        m_bObstacleActive = 0;
        m_pObstacles[0]->SetPlaced(false);
        m_pObstacles[1]->SetPlaced(false);
        if (m_bHTPObstacleHit == 0)
            m_bUserJumpOverObstacle = 1;
    }
    // Obstacles keep coming until one is cleared; each new try starts unhit.
    if (m_bObstacleActive == 0 && m_bUserJumpOverObstacle == 0 && m_bUserCompletedJump != 0 &&
        m_QuestionManager.CanSendObjectDuringHTP()) {
        m_bHTPObstacleHit = 0;
        m_bObstacleActive = 1;
        PlaceObstacle();
    }
    // Only slot 3 is tested, and SendCharm floats the first parked charm.
    if (m_bUserCompletedJumpOverObstacle != 0 && m_bUserCollectBonus == 0) {
        CheckForCollectable();
        if (FieldParked(m_pCollectibles[kFirstCharm]))
            SendCharm();
    }
}

bool A1Scene::CanSendNewObject()
{
    hv::Fixed const f = m_Bear.GetTotalSpeedIncreasePercent();
    // The gap shrinks as the runner speeds up: with m_rObjectGap 300 and f = 1.5, the gap is 300 -
    // 300 * 0.5 = 150.
    hv::Fixed const gap = m_rObjectGap - m_rObjectGap * (f - hv::Fixed(1));
    if (m_bHintPlaying != 0 || m_Bear.m_eState != A1Bear::eIdle)
        return false;
    // Anything placed or sent that is still right of the gap holds back the next send.
    for (A1Obstacle* o : m_pObstacles)
        if (o->IsPlaced() && o->GetPosition().x > gap)
            return false;
    for (A1Collectible* c : m_pCollectibles)
        if (!FieldParked(c) && c->GetPosition().x > gap)
            return false;
    return true;
}

void A1Scene::PlaceOne(A1Obstacle* obstacle, hv::Fixed offset)
{
    // One of two obstacle types is drawn for each placing.
    obstacle->SetType(static_cast<A1Obstacle::ObstacleTypes>(FieldDraw(2)));
    obstacle->Place(offset);
    ObstacleBonus(offset);
}

// Sends one obstacle, or a pair when the draw is 1; the demonstration always sends one. Each
// obstacle goes into the first free slot.
void A1Scene::PlaceObstacle()
{
    uint32_t pair = FieldDraw(2);
    if (m_QuestionManager.GetState() == kFieldDemonstration) {
        m_bObstacleActive = 1;
        pair = 0;
    }
    // A random whole-pixel offset, used for the first obstacle placed.
    hv::Fixed const off(static_cast<int32_t>(FieldDraw(50)));
    A1Obstacle* first = m_pObstacles[0];
    A1Obstacle* second = m_pObstacles[1];
    if (pair == 0) {
        if (!first->IsPlaced())
            PlaceOne(first, off);
        else if (!second->IsPlaced())
            PlaceOne(second, off);
        return;
    }
    if (!first->IsPlaced()) {
        PlaceOne(first, off);
        hv::Fixed const f = m_Bear.GetTotalSpeedIncreasePercent();
        // The second of a pair trails by the minimum distance plus the per-speed distance times
        // the speed gained; min 200, per-speed 100 and f = 1.5 give 250.
        hv::Fixed const off2 = hv::Fixed(static_cast<int32_t>(m_uMinObstacleDistance)) +
                               hv::Fixed(static_cast<int32_t>(m_uDistancePerSpeed)) * (f - hv::Fixed(1));
        if (!second->IsPlaced())
            PlaceOne(second, off2);
    } else if (!second->IsPlaced()) {
        PlaceOne(second, off);
    }
}

// Sends either one pickup near the obstacle or, failing that draw, possibly an arch beyond it, and
// never both.
void A1Scene::ObstacleBonus(hv::Fixed x)
{
    // In the demonstration the draws are made but nothing rides with the obstacle.
    bool const demonstration = m_QuestionManager.GetState() == kFieldDemonstration;
    // The comparison includes the chance itself.
    if (FieldDraw(100) <= m_uBonusOnObstacleChance && !demonstration) {
        SendLockedCollectable(x);
        return;
    }
    if (FieldDraw(100) <= m_uBonusPatternChance && !demonstration)
        SendLockedPattern(kFieldSpawn + x);
}

void A1Scene::SendLockedCollectable(hv::Fixed x)
{
    m_bBonusWithObstacle = 1;
    // The variance is read as a signed 16-bit value v. With v = 10 the span is 21 and the shift
    // runs from -10 to 10; a negative v gives a non-positive span and no shift.
    int32_t const v = static_cast<int16_t>(m_uBonusXVariance);
    int32_t const span = 2 * v + 1;
    int32_t const shift = span > 0 ? static_cast<int32_t>(FieldDraw(static_cast<uint32_t>(span))) - v : 0;
    x += hv::Fixed(shift);
    // An even draw sends a wisp and an odd draw a charm.
    if (FieldDraw(4) % 2 == 0)
        SendLockedWisp(x);
    else
        SendLockedCharm(x);
}

// Locks the first parked wisp at x; with all three out, nothing is sent.
void A1Scene::SendLockedWisp(hv::Fixed x)
{
    for (int i = 0; i < kFirstCharm; ++i) {
        A1Collectible* c = m_pCollectibles[i];
        if (FieldParked(c)) {
            hv::AutomationPrintf("A1Scene::SendLockedWisp() Wisp sent");
            c->SetState(FieldPickupState::Lock);
            c->ShiftXPos(x);
            return;
        }
    }
}

// Locks the first parked charm at x; with all three out, nothing is sent.
void A1Scene::SendLockedCharm(hv::Fixed x)
{
    for (int i = kFirstCharm; i < kCollectibleCount; ++i) {
        A1Collectible* c = m_pCollectibles[i];
        if (FieldParked(c)) {
            hv::AutomationPrintf("A1Scene::SendLockedCharm() Charm sent");
            c->SetState(FieldPickupState::Lock);
            c->ShiftXPos(x);
            return;
        }
    }
}

// All parked pickups are moved to (x, base) first. Then up to five are locked into slots n = 0 to
// 4, at x shifts of -120, -60, 0, 60 and 120 plus that slot's rise. Fewer than five go out when
// fewer are parked.
void A1Scene::SendLockedPattern(hv::Fixed x)
{
    m_bBonusWithObstacle = 1;
    for (A1Collectible* c : m_pCollectibles)
        if (FieldParked(c))
            c->SetPosition(hv::Vector2(x, kFieldArchBase));
    int n = 0;
    for (int step = 0; step < 10 && n < 5; ++step) {
        // The steps walk the wisp and charm pairs 0, 1, 2, 0, 1 and so on, taking each pair in a
        // random order.
        int const i = step % 3;
        A1Collectible* wisp = m_pCollectibles[i];
        A1Collectible* charm = m_pCollectibles[kFirstCharm + i];
        bool const wispFirst = FieldDraw(2) == 1;
        A1Collectible* const order[2] = {wispFirst ? wisp : charm, wispFirst ? charm : wisp};
        for (A1Collectible* c : order) {
            // At most five: the count is tested before each send.
            if (n >= 5 || !FieldParked(c))
                continue;
            c->SetState(FieldPickupState::Lock);
            c->ShiftXPos(hv::Fixed((n - 2) * 60));
            c->ShiftYPos(hv::Fixed(kFieldArchRise[n]));
            ++n;
        }
    }
}

void A1Scene::CreateATrailOfBonuses()
{
    // This sets m_bBonusWithObstacle just as an obstacle's arch does.
    SendLockedPattern(kFieldSpawn);
}

// Floats the first parked charm; with none parked, nothing happens.
void A1Scene::SendCharm()
{
    for (int i = kFirstCharm; i < kCollectibleCount; ++i) {
        if (FieldParked(m_pCollectibles[i])) {
            hv::AutomationPrintf("A1Scene::SendCharm() Charm sent");
            m_pCollectibles[i]->SetState(FieldPickupState::Float);
            return;
        }
    }
}

// Floats the first parked wisp; with none parked, nothing happens.
void A1Scene::SendWisp()
{
    for (int i = 0; i < kFirstCharm; ++i) {
        if (FieldParked(m_pCollectibles[i])) {
            hv::AutomationPrintf("A1Scene::SendWisp() Wisp sent");
            m_pCollectibles[i]->SetState(FieldPickupState::Float);
            return;
        }
    }
}

void A1Scene::RemoveObstacle()
{
    // Removes only the first obstacle.
    m_pObstacles[0]->Remove();
}

void A1Scene::RemoveCharm()
{
    // Parks only the first charm slot.
    m_pCollectibles[kFirstCharm]->SetState(FieldPickupState::Queue);
}

// Speaks a line on collections 1, 6, 11, 16, 21 and 26. Past 25 the count restarts and the lines
// are reshuffled, so the next collection, as count 1, speaks again.
void A1Scene::CollectRemark()
{
    m_uCollectCount = static_cast<uint8_t>(m_uCollectCount + 1);
    if (m_uCollectCount % 5 == 1 && m_CollectLines.GetCount() != 0)
        FieldPlayCopy(m_CollectLines.GetNext(), eVoiceCategory);
    if (m_uCollectCount > 25) {
        m_uCollectCount = 0;
        m_CollectLines.Shuffle();
    }
}

// Each pickup that is out and touches the runner's hotspot is collected. Wisps speed the runner
// up, shorten the round and score the setting's points. Charms only score, except in the
// demonstration, where they show 20 and mark the bonus once the obstacle jump is done.
void A1Scene::CheckForCollectable()
{
    hv::Rectangle const bear = m_Bear.GetHotspot();
    for (int i = 0; i < kFirstCharm; ++i) {
        A1Collectible* wisp = m_pCollectibles[i];
        if (FieldParked(wisp) || !FieldTouches(wisp->GetHotspot(), bear))
            continue;
        FieldPlayCopy(m_Sfx.m_sWispCollect, eEffectCategory);
        CollectRemark();
        wisp->SetState(FieldPickupState::Collect);
        m_Bear.WispCollected();
        // With a completion time of 60 and a speed factor of 1.2 after the wisp, a = 0.2 * 60 =
        // 12, so the round loses 12 * 0.075 = 0.9.
        hv::Fixed const a = (m_Bear.m_rSpeedFactor - hv::Fixed(1)) * m_rCompletionTime;
        m_rCompletionTime -= a * kFieldWispShortening;
        m_QuestionManager.AddPoints(static_cast<int32_t>(FieldSetting("Wisps are worth: ")));
        DrawScore(m_QuestionManager.GetPoints());
    }
    for (int i = kFirstCharm; i < kCollectibleCount; ++i) {
        A1Collectible* charm = m_pCollectibles[i];
        if (FieldParked(charm) || !FieldTouches(charm->GetHotspot(), bear))
            continue;
        charm->SetState(FieldPickupState::Collect);
        FieldPlayCopy(m_Sfx.m_sCharmCollect, eEffectCategory);
        CollectRemark();
        if (m_QuestionManager.GetState() == kFieldDemonstration) {
            if (m_bUserCompletedJumpOverObstacle != 0)
                m_bUserCollectBonus = 1;
            DrawScore(20);
        } else {
            m_QuestionManager.AddPoints(static_cast<int32_t>(FieldSetting("Charms are worth: ")));
            DrawScore(m_QuestionManager.GetPoints());
        }
    }
}

// Scales 25 pixels by the runner's speed over the default: 25 at the default speed, 50 at double.
hv::Fixed A1Scene::LookAhead()
{
    // The default speed is read as at least 1, so this never divides by nothing.
    hv::Fixed const q = hv::Fixed(25) / m_rDefaultSpeed;
    return m_Bear.m_rSpeed * q;
}

// An obstacle ahead is in range when its near edge (x minus half its width), less the runner's
// front (x plus half the hotspot width), is under the look-ahead plus 25. With reach 50, a runner
// at 100 with half-width 20 and an obstacle at 200 with half-width 20, the result is 60, so it is
// not in range.
bool A1Scene::IsBearInRangeOfObstacle()
{
    hv::Fixed const reach = LookAhead() + hv::Fixed(25);
    hv::Fixed const bx = m_Bear.GetPosition().x;
    hv::Rectangle const hot = m_Bear.GetHotspot();
    hv::Fixed const halfBear = (hot.right - hot.left) / hv::Fixed(2);
    for (A1Obstacle* o : m_pObstacles) {
        hv::Fixed const x = o->GetPosition().x;
        if (x > bx && o->IsPlaced() && x - o->GetWidth() / hv::Fixed(2) - bx - halfBear < reach)
            return true;
    }
    return false;
}

// Pickups are measured from their centre, not an edge, against the plain look-ahead.
bool A1Scene::IsBearInRangeOfBonus()
{
    hv::Fixed const reach = LookAhead();
    hv::Fixed const bx = m_Bear.GetPosition().x;
    hv::Rectangle const hot = m_Bear.GetHotspot();
    hv::Fixed const halfBear = (hot.right - hot.left) / hv::Fixed(2);
    for (int i = 0; i < kFirstCharm; ++i) {
        for (A1Collectible* c : {m_pCollectibles[i], m_pCollectibles[kFirstCharm + i]}) {
            hv::Fixed const x = c->GetPosition().x;
            if (x > bx && !FieldParked(c) && x - bx - halfBear < reach)
                return true;
        }
    }
    return false;
}

} // namespace game

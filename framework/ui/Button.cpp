/*
 * Wraps one tile animation per button. The state string is hashed to pick the sequence to play,
 * and position, visibility and hit-testing read the animation when it exists. Every method checks
 * for the animation first, so a button whose data did not load stays inert and keeps its position
 * in m_vPosition.
 */
#include "framework/ui/Button.h"

#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"

namespace hvfw {

namespace {
// Names hashed at compile time; Hotspot0 is the named rectangle HitTest checks, and Origin is the
// anchor the animation is placed by.
constexpr uint32_t kPrompt = hv::HashString("Prompt");
constexpr uint32_t kOrigin = hv::HashString("Origin");
constexpr uint32_t kHotspot = hv::HashString("Hotspot0");
} // namespace

Button::Button(hv::TileAnimData* pData, hv::AnimationEngine& engine, hv::Vector3 const& position)
    : m_uId(0), m_rEngine(engine), m_bEnabled(0), m_bLocked(0), m_vPosition(position)
{
    if (pData == nullptr || !pData->IsLoaded()) {
        hv::AutomationPrintf("Button: animation \"%s\" not loaded; the button is left out\n",
                             pData != nullptr ? pData->GetName().c_str() : "(none)");
        return;
    }
    m_pAnimation = pData->CreateCellAnimation();
    m_rEngine.AddAnimation(m_pAnimation.get());
    m_pAnimation->SetPosition(position);
    m_pAnimation->SetAnchor(kOrigin);
}

Button::~Button()
{
    // The engine was given a raw pointer in the constructor, so it is removed there before the
    // unique_ptr frees the animation.
    if (m_pAnimation)
        m_rEngine.RemoveAnimation(m_pAnimation.get());
}

void Button::Enable()
{
    m_bEnabled = 1;
    SetState("Active");
}

void Button::Disable()
{
    m_bEnabled = 0;
    SetState("Inactive");
}

void Button::Prompt()
{
    if (!m_pAnimation)
        return;
    // Prompt already showing means this is a second call: replay the stored state's sequence,
    // which m_sState still holds because Prompt never writes it.
    if (m_pAnimation->GetCurrentSequenceHash() == kPrompt)
        SetState(std::string(m_sState));
    else
        m_pAnimation->Play(kPrompt, 0);
}

bool Button::IsActive() { return m_sState == "Active"; }

bool Button::IsTriggered() { return m_sState == "Trigger"; }

void Button::SetState(std::string const& state)
{
    m_sState = state;
    // The sequence played is the hash of the state name, e.g. SetState("Select") plays
    // HashString("Select"); m_sState is set even with no animation.
    if (m_pAnimation)
        m_pAnimation->Play(hv::HashString(m_sState), 0);
}

// Null becomes the empty state, for which IsActive and IsTriggered both return false.
void Button::SetState(char const* state) { SetState(std::string(state != nullptr ? state : "")); }

// Always false without an animation, so an inert button never reports an ended animation.
bool Button::Update(uint32_t /*dt*/) { return m_pAnimation && m_pAnimation->IsAnimEnded(); }

bool Button::HitTest(hv::Vector2 point, bool checkVisible, bool checkLocked)
{
    if (!m_pAnimation)
        return false;
    if (checkVisible && !m_pAnimation->m_bVisible)
        return false;
    if (checkLocked && IsLocked())
        return false;
    hv::Rectangle const r = m_pAnimation->GetRect(kHotspot, -1, hv::TileAnimation::CurrentSequence);
    // The test is closed on all four edges: a point exactly on r.left or r.bottom still hits.
    return r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom;
}

void Button::SetPosition(hv::Vector3 const& position)
{
    m_vPosition = position;
    if (m_pAnimation)
        m_pAnimation->SetPosition(position);
}

// The depth comes from GetPosition, which reads the animation when there is one.
void Button::SetPosition(hv::Vector2 const& position) { SetPosition(hv::Vector3(position, GetPosition().z)); }

void Button::SetPosition(hv::Fixed x, hv::Fixed y) { SetPosition(hv::Vector2(x, y)); }

// The animation's position wins when present; m_vPosition only answers for a button without art.
hv::Vector3 Button::GetPosition() const { return m_pAnimation ? m_pAnimation->GetPosition() : m_vPosition; }

void Button::SetVisible(bool visible)
{
    if (m_pAnimation)
        m_pAnimation->SetVisible(visible);
}

bool Button::IsVisible() const { return m_pAnimation && m_pAnimation->m_bVisible; }

} // namespace hvfw

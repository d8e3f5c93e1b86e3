/*
 * Wires the room's small agents into the engine and runs them. SetupPhysics, RegisterFactories and
 * Start are expected in that order, and Stop undoes Start. The widget reports collisions to this
 * object through its event source, and a collision lights the lamp. The left shoulder queues
 * commands that can put it out, and Draw shows its state. A repeating timer calls the static Ring
 * with this object as its context, so the object must outlive the timer, which Stop and the
 * destructor both release.
 */
#include "tests/support/modules/sandbox/SandboxGadgets.h"

#include <GLES/gl.h>

#include "engine/agents/AgentFactoryManager.h"
#include "engine/core/HashString.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/SoundManager.h"
#include "framework/extras/SoundAgent.h"
#include "framework/sound/FrameworkSoundType.h"

namespace sandbox {

namespace {

// The widget stands on the floor in the hero's way to the first platform.
const int32_t kWidgetX = 75;
const int32_t kWidgetY = 220;
const int32_t kLampSize = 12;

} // namespace

// Every command is reported as handled. Only kLampOff changes state, through the gadgets' lamp
// flag bound by reference; kReport only produces the log line.
bool SandboxCommands::HandleCommand(uint32_t command)
{
    hv::AutomationPrintf("SandboxCommands: command %u\n", static_cast<unsigned>(command));
    if (command == kLampOff)
        m_rLamp = false;
    return true;
}

// m_bLamp is declared before m_Commands, so the flag exists when the commands bind their reference
// to it.
SandboxGadgets::SandboxGadgets() : m_bLamp(false), m_Commands(m_bLamp), m_uRings(0) {}

SandboxGadgets::~SandboxGadgets()
{
    // Stop is safe to repeat: it skips the widget once it is gone, and resetting an empty timer
    // does nothing.
    Stop();
}

void SandboxGadgets::SetupPhysics(hv::CollisionPoolMap& pools)
{
    pools.AddDefinition("Widget", 0xFFFFFF40u, false);
    // Widget hulls only notify on contact with the hero pool, which is what raises the widget's
    // collision event handled in OnEventOccurred.
    pools.SetInteraction(hv::HashString("Widget"), hv::HashString("Hero"), hv::InteractionType::eNotify);
}

void SandboxGadgets::RegisterFactories(hv::AgentFactoryManager& factories)
{
    factories.Register(new hvfw::SoundAgentFactory());
    factories.Register(new hvfw::VolumeTriggerFactory());
    factories.Register(new hvfw::WidgetFactory());
}

void SandboxGadgets::Start(hv::ContextPool& pool)
{
    m_pWidget.reset(new hvfw::Widget(pool));
    // The widget is 12 wide and 40 tall and sits in the "Widget" pool defined in SetupPhysics, so
    // SetupPhysics must run first.
    m_pWidget->HandleAction(hvfw::Volume::kKeyWidth, 12);
    m_pWidget->HandleAction(hvfw::Volume::kKeyHeight, 40);
    m_pWidget->HandleAction(hvfw::Volume::kKeyPool, hv::HashString("Widget"));
    m_pWidget->SetPosition(hv::Vector3(hv::Fixed(kWidgetX), hv::Fixed(kWidgetY), hv::Fixed(0)));
    // The base is named explicitly to pick the Widget event source's listener list for this
    // object.
    m_pWidget->hv::EventSource<hvfw::Widget>::AddEventListener(this);
    m_pWidget->Init();
    // The timer is created with a period of 2 and the flag true, and it hands this object back to
    // Ring as the void* context.
    m_pBell.reset(new hvfw::TimerAgent(pool, hv::Fixed(2), true, &SandboxGadgets::Ring, this));
    m_pBell->Init();
}

void SandboxGadgets::Stop()
{
    if (m_pWidget) {
        // The listener is removed while the widget still exists, before it is deinitialised and
        // destroyed.
        m_pWidget->hv::EventSource<hvfw::Widget>::RemoveEventListener(this);
        m_pWidget->Deinit();
        m_pWidget.reset();
    }
    m_pBell.reset();
}

void SandboxGadgets::Update(uint32_t dt)
{
    hv::Controller const* pad = hv::Input::s_pInput != nullptr ? hv::Input::s_pInput->GetController(0) : nullptr;
    // m_uTriggered makes this fire once per press: a held shoulder does not queue the two commands
    // again on later frames.
    if (pad != nullptr && (pad->m_uTriggered & hv::Controller::kLeftShoulder) != 0) {
        m_Commands.Run(SandboxCommands::kLampOff);
        m_Commands.Run(SandboxCommands::kReport);
    }
    m_Commands.Update(dt);
    // The bell exists only between Start and Stop.
    if (m_pBell)
        m_pBell->Update(dt);
}

void SandboxGadgets::OnEventOccurred(hvfw::Widget*, hv::EventData const* data)
{
    // Only collision events count, and only while the lamp is off, so the log line appears once
    // per lighting. After a kLampOff command, the next collision lights it again.
    if (data->m_uEventId != hvfw::Widget::kEventCollision || m_bLamp)
        return;
    m_bLamp = true;
    hv::AutomationPrintf("SandboxGadgets: the lamp is on\n");
}

// The timer id is ignored; context is the SandboxGadgets passed to the timer in Start.
void SandboxGadgets::Ring(void* context, uint32_t)
{
    SandboxGadgets* self = static_cast<SandboxGadgets*>(context);
    ++self->m_uRings;
    hv::AutomationPrintf("SandboxGadgets: bell %u\n", static_cast<unsigned>(self->m_uRings));
    if (hv::SoundManager::sm_pInstance != nullptr)
        hv::SoundManager::sm_pInstance->PlayFromGroup("SandboxBell", hvfw::FrameworkSoundType::Action, 60);
}

void SandboxGadgets::Draw() const
{
    if (!m_pWidget)
        return;
    // The lamp is a 12-unit square centred over the widget, 60 above it: x from 69 to 81, y from
    // 160 to 172. The raw fixed-point values go to GL as GL_FIXED.
    GLfixed const l = hv::Fixed(kWidgetX - kLampSize / 2).GetRaw();
    GLfixed const r = hv::Fixed(kWidgetX + kLampSize / 2).GetRaw();
    GLfixed const t = hv::Fixed(kWidgetY - 60).GetRaw();
    GLfixed const b = hv::Fixed(kWidgetY - 60 + kLampSize).GetRaw();
    // In triangle-strip order, top-left, top-right, bottom-left and bottom-right make two
    // triangles that cover the square.
    GLfixed const v[8] = {l, t, r, t, l, b, r, b};
    if (m_bLamp)
        glColor4ub(255, 236, 64, 255);
    else
        glColor4ub(70, 60, 30, 255);
    glVertexPointer(2, GL_FIXED, 0, v);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Restores white so later drawing is not tinted by the lamp colour.
    glColor4ub(255, 255, 255, 255);
}

} // namespace sandbox

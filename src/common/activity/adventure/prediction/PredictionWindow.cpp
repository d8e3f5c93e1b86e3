/*
 * Runs the prediction pop-up as a seven-state machine whose states are built with the window as
 * their owner and call back into its helpers. The constructor wires the transitions and starts in
 * Closed; SetState refuses to open on a question that cannot be asked, and Update hands time to
 * the current state. LoadAnims creates the panel and one picture per answer in the animation
 * engine, AlignAnims pins the pictures to the panel's choice points, and UnloadAnims removes and
 * frees them. WordToVO maps answer words to spoken clips through a static table filled on first
 * use, and EmitCompletedQuestion tells listeners the question is done.
 */
#include "src/common/activity/adventure/prediction/PredictionWindow.h"

#include <map>

#include "engine/agents/AnimationContext.h"
#include "engine/agents/ContextPool.h"
#include "engine/animation/AnimDataMap.h"
#include "engine/animation/AnimationEngine.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/display/Screen.h"
#include "engine/display/ScreenManager.h"
#include "engine/platform/Debug_pf.h"
#include "framework/app/Title.h"
#include "src/common/activity/adventure/prediction/PredictionWindowAskQuestionState.h"
#include "src/common/activity/adventure/prediction/PredictionWindowClosedState.h"
#include "src/common/activity/adventure/prediction/PredictionWindowClosingState.h"
#include "src/common/activity/adventure/prediction/PredictionWindowFeedbackCAState.h"
#include "src/common/activity/adventure/prediction/PredictionWindowFeedbackWAState.h"
#include "src/common/activity/adventure/prediction/PredictionWindowOpeningState.h"
#include "src/common/activity/adventure/prediction/PredictionWindowWaitForAnswerState.h"
#include "src/common/activity/shell/AnimNames.h"

HV_DEFINE_RTTI(game::PredictionWindow, "PredictionWindow", hv::Window)

namespace game {

// State ids are hashes of their names; kCompleted is not a state but the event id listeners
// receive from EmitCompletedQuestion.
uint32_t const PredictionWindow::kClosed = hv::HashString("Closed");
uint32_t const PredictionWindow::kOpening = hv::HashString("Opening");
uint32_t const PredictionWindow::kAskQuestion = hv::HashString("AskQuestion");
uint32_t const PredictionWindow::kWaitForAnswer = hv::HashString("WaitForAnswer");
uint32_t const PredictionWindow::kFeedbackCA = hv::HashString("FeedbackCA");
uint32_t const PredictionWindow::kFeedbackWA = hv::HashString("FeedbackWA");
uint32_t const PredictionWindow::kClosing = hv::HashString("Closing");
uint32_t const PredictionWindow::kCompleted = hv::HashString("Completed");

namespace {

constexpr uint32_t kPwHud = hv::HashString("HUD");
// Rect id under which GetSlide reads the panel's bounds.
constexpr uint32_t kPwBounds = 0x8150602Fu;
// Sequence argument passed with every point and rect lookup on the panel, in AlignAnims and
// GetSlide.
constexpr uint32_t kPwCurrentSequence = 0xB88B88E1u;
// Scene depths given to the panel and to each answer picture.
const int32_t kPwPanelDepth = 3;
const int32_t kPwPictureDepth = 2;

// Creates a state with the window as owner, lists the ids it may switch to, and hands it to the
// machine.
template <class T>
void AddPwState(hv::StateMachine& machine, hv::RTTIBase& owner, uint32_t id, std::initializer_list<uint32_t> to)
{
    T* state = new T(owner, id);
    for (uint32_t next : to)
        state->AddTransition(next);
    machine.AddState(state);
}

// Function-local static, so the word table is built on first use and shared by every window;
// WordToVO fills it and ClearWordToVOTable empties it.
std::map<std::string, std::string>& PwWordTable()
{
    static std::map<std::string, std::string> wordtovomap;
    return wordtovomap;
}

struct PwWordRow {
    char const* word;
    char const* clip;
};

// Answer word to clip name. A null clip is resolved by locale when the table is filled; a word
// listed more than once keeps the clip of its last row.
PwWordRow const kPwWords[] = {
    {"Mouse", "KVNAVS0031"},       {"Flower", "KVNAVS0032"},        {"Butterfly", "KVNAVS0033"},
    {"Raspberries", "KVNAVS0042"}, {"Onion", "KVNAVS0043"},         {"Corn", "KVNAVS0044"},
    {"Peas", "KVNAVS0037"},        {"Potatoes", "KVNAVS0038"},      {"Garlic", "KVNAVS0039"},
    {"Ice", "KVNAVS0052"},         {"Rocks", "KVNAVS0053"},         {"WaterStaySame", "KVNAVS0054"},
    {"LessWater", "KVNAVS0047"},   {"MoreWater", "KVNAVS0048"},     {"SameWater", "KVNAVS0049"},
    {"Wood", "KVNAVS0057"},        {"Flint", "KVNAVS0058"},         {"Leaves", "KVNAVS0059"},
    {"Salmon", "KVNA0200"},        {"Rabbit", "KVNA0201"},          {"Lichen", "KVNA0204"},
    {"Bird", "KVNA0205"},          {"Frog", "KVNA0206"},            {"Caterpillar", "KVNA0209"},
    {"Carrot", "KVNA0210"},        {"Potato", "KVNA0211"},          {"BabyBird", "KVNA0214"},
    {"Fish", "KVNA0215"},          {"Worm", "KVNA0218"},            {"Branches", "KVNA0221"},
    {"Water", "KVNA0222"},         {"L2_Rocks", "KVNA0221b"},       {"Rock", "KVNA0225"},
    {"BladeOfGrass", "KVNA0226"},  {"OnATree", "KVNA0228"},         {"OnAFrog", "KVNA0229"},
    {"OnASalmon", "KVNA0230"},     {"Acorn", "KVNA0233"},           {"YoungOak", "KVNA0234"},
    {"Seedling", "KVNA0235"},      {"Pupa", "KVNA0238"},            {"Larva", "KVNA0241"},
    {"Snake", "KVNA0308"},         {"Fern", "KVNA0340"},            {"Pig", "KVNA0338"},
    {"Duckling", "KVNA0335"},      {"Woodpecker", "KVNA0332"},      {"Badger", "KVNA0333"},
    {"Stream_Overflowing", "KVNA0327"}, {"Stream_Empty", "KVNA0328"}, {"Stream_Ice", "KVNA0329"},
    {"Forest_Sunny", "KVNA0322"},  {"Forest_Dark", "KVNA0323"},     {"River", "KVNA0324"},
    {"Cocoon", "KVNA0319"},        {"Old_Oak", "KVNA0315"},         {"Young_Oak", "KVNA0234"},
    {"Tadpole", "KVNA0310"},       {"Froglet", "KVNA0311"},         {"Thistle", "KVNA0343"},
    {"Bat", "KVNA0415"},           {"Spider", "KVNA0244"},          {"InACave", "KVNA0419"},
    {"InAStream", "KVNA0420"},     {"InANest", "KVNA0421"},         {"Bucket_Ice", "KVNA0493"},
    {"Bucket_Water", "KVNA0494"},  {"Bucket_Flower", "KVNA0495"},   {"Bucket_High_Waterline", "KVNAVS0048"},
    {"Bucket_Same_Waterline", "KVNAVS0049"}, {"Bucket_Low_Waterline", "KVNAVS0047"}, {"Caterpiller", "KVNA0209"},
    {"Ladybug", nullptr},          {"Moth", "KVNA0243"},            {"Spider", "KVNA0244"},
};

} // namespace

PredictionWindow::PredictionWindow(hv::ContextPool& pool, hv::AnimationEngine& engine)
    : hv::Window(),
      hv::EventSource<PredictionWindow>(),
      m_question(),
      m_stateMachine(),
      m_contextPool(pool),
      m_pHud(nullptr),
      m_pChoices{nullptr, nullptr, nullptr},
      m_animationEngine(engine),
      m_strWrongAnswer()
{
    // With this flag set the machine is told to delete the states added below.
    m_stateMachine.m_bDeleteStates = true;
    hv::RTTIBase& owner = *this;
    // Transitions: Closed to Opening to AskQuestion; asking leads to either feedback or to
    // waiting, waiting to either feedback or back to asking; a wrong answer asks again, a correct
    // one goes to Closing, which returns to Closed.
    AddPwState<PredictionWindowClosedState>(m_stateMachine, owner, kClosed, {kOpening});
    AddPwState<PredictionWindowOpeningState>(m_stateMachine, owner, kOpening, {kAskQuestion});
    AddPwState<PredictionWindowAskQuestionState>(m_stateMachine, owner, kAskQuestion,
                                                 {kFeedbackCA, kFeedbackWA, kWaitForAnswer});
    AddPwState<PredictionWindowWaitForAnswerState>(m_stateMachine, owner, kWaitForAnswer,
                                                   {kFeedbackCA, kFeedbackWA, kAskQuestion});
    AddPwState<PredictionWindowFeedbackCAState>(m_stateMachine, owner, kFeedbackCA, {kClosing});
    AddPwState<PredictionWindowFeedbackWAState>(m_stateMachine, owner, kFeedbackWA, {kAskQuestion});
    AddPwState<PredictionWindowClosingState>(m_stateMachine, owner, kClosing, {kClosed});
    // The window starts closed, so IsOpen is false until SetState(kOpening) succeeds.
    m_stateMachine.InitStateMachine(kClosed);
}

PredictionWindow::~PredictionWindow()
{
    // Frees the panel and pictures first; the state machine is a member and is destroyed only
    // after this body, so the current state is still alive for the log call below.
    UnloadAnims();
    // A window destroyed while open (the child left through Home) still ends its record.
    if (PredictionWindowState* state = GetCurrentState())
        state->LogLeaveIfNecessary();
}

PredictionWindowState* PredictionWindow::GetCurrentState() const
{
    // The downcast relies on each state in the machine being a PredictionWindowState.
    return static_cast<PredictionWindowState*>(m_stateMachine.GetCurrentState());
}

void PredictionWindow::Update(uint32_t dt)
{
    m_stateMachine.Update(dt);
}

bool PredictionWindow::HandleInput()
{
    PredictionWindowState* state = GetCurrentState();
    // No current state means no input is taken.
    return state != nullptr && state->HandleInput();
}

bool PredictionWindow::OnHintPressed()
{
    PredictionWindowState* state = GetCurrentState();
    return state != nullptr && state->OnHintPressed();
}

std::string PredictionWindow::GetAnimationSFX()
{
    return m_question.m_animationSFX;
}

uint32_t PredictionWindow::GetQuestionLoggingId()
{
    // The default record's id of -1 comes out as 0xFFFFFFFF.
    return static_cast<uint32_t>(m_question.m_loggingId);
}

uint32_t PredictionWindow::GetState() const
{
    hv::StateBase const* state = m_stateMachine.GetCurrentState();
    // With no current state the window reports itself closed.
    return state != nullptr ? state->GetId() : kClosed;
}

void PredictionWindow::SetState(uint32_t id)
{
    // Only a fresh switch into Opening is checked: a question without three answers and a correct
    // one is refused and the machine is left as it was, while asking for Opening again while
    // already opening passes through.
    if (id == kOpening && GetState() != kOpening && !m_question.IsAskable()) {
        hv::AutomationPrintf("PredictionWindow: no question \"%s\" to ask in this zone; the window stays closed\n",
                             m_question.m_name.c_str());
        return;
    }
    // Unknown ids are refused rather than passed to the machine.
    if (!m_stateMachine.ContainsState(id)) {
        hv::AutomationPrintf("PredictionWindow: no state 0x%08x\n", static_cast<unsigned>(id));
        return;
    }
    m_stateMachine.SwitchToState(id);
}

void PredictionWindow::SetQuestion(std::string const& name)
{
    // Looks the name up in the bank for the zone the scene is playing; an unknown name leaves a
    // record that SetState will refuse to open.
    m_question = PredictionData(name);
}

void PredictionWindow::SetQuestion(PredictionData const& data)
{
    // Goes through PredictionData's own assignment, which points the correct and wrong answers
    // into this window's copy of the answers.
    m_question = data;
}

hv::AnimDataMap* PredictionWindow::GetAnimDataMap() const
{
    // Prefers the second animation context when one is set, falling back to the first; null when
    // neither exists or the chosen one has no map.
    hv::AnimationContext const* context = m_contextPool.m_pSecondAnimationContext != nullptr
                                              ? m_contextPool.m_pSecondAnimationContext
                                              : m_contextPool.m_pAnimationContext;
    return context != nullptr ? context->m_pAnimDataMap : nullptr;
}

void PredictionWindow::LoadAnims()
{
    hv::AnimDataMap* cache = GetAnimDataMap();
    // Needs the map and at least three answers; otherwise nothing is created and the animation
    // pointers stay as they were.
    if (cache == nullptr || m_question.m_answers.size() < kChoices) {
        hv::AutomationPrintf("PredictionWindow: nothing to show for \"%s\"\n", m_question.m_name.c_str());
        return;
    }
    // The panel comes from the fixed PredictionHUD data and the pictures from the question's
    // asset; each picture plays the sequence named by its answer word, so the asset needs one
    // sequence per word.
    hv::TileAnimData* panel = cache->GetAnimData("PredictionHUD");
    hv::TileAnimData* pictures = cache->GetAnimData(m_question.m_assetName);
    // Each animation created here is added to the engine and later removed and freed in
    // UnloadAnims.
    m_pHud = new hv::TileAnimation(panel);
    m_pHud->Play(kPwHud, 0);
    m_pHud->SetAnchor(anim::kOrigin);
    m_pHud->SetAnchorEnabled(true);
    m_pHud->SetDepth(hv::Fixed(kPwPanelDepth));
    m_animationEngine.AddAnimation(m_pHud);
    for (uint32_t k = 0; k < kChoices; ++k) {
        hv::TileAnimation* picture = new hv::TileAnimation(pictures);
        picture->Play(hv::HashString(m_question.m_answers[k].c_str()), 0);
        picture->SetAnchor(anim::kOrigin);
        picture->SetAnchorEnabled(true);
        picture->SetDepth(hv::Fixed(kPwPictureDepth));
        m_animationEngine.AddAnimation(picture);
        m_pChoices[k] = picture;
    }
    // Pictures take their positions from the panel's choice points as it stands now.
    AlignAnims();
}

void PredictionWindow::UnloadAnims()
{
    // Each pointer is removed from the engine before deletion and then nulled, so a second call,
    // such as from the destructor after Closed has already unloaded, does nothing.
    hv::TileAnimation** all[] = {&m_pHud, &m_pChoices[0], &m_pChoices[1], &m_pChoices[2]};
    for (hv::TileAnimation** anim : all) {
        if (*anim == nullptr)
            continue;
        m_animationEngine.RemoveAnimation(*anim);
        delete *anim;
        *anim = nullptr;
    }
}

void PredictionWindow::AlignAnims()
{
    // Ids run 1..3 to build Choice1..Choice3 while the picture array is indexed 0..2; e.g. k = 2
    // puts m_pChoices[1] at the panel's Choice2 point.
    for (uint32_t k = 1; k <= kChoices; ++k) {
        if (m_pChoices[k - 1] == nullptr || m_pHud == nullptr)
            continue;
        std::string const name = "Choice" + std::to_string(k);
        hv::Vector3 const p = m_pHud->GetPoint(hv::HashString(name.c_str()), -1, kPwCurrentSequence);
        m_pChoices[k - 1]->SetPosition(p);
    }
}

void PredictionWindow::HighlightAnswer(unsigned int index, bool on)
{
    // Out-of-range indexes and pictures not yet loaded are ignored.
    if (index >= kChoices || index >= m_question.m_answers.size() || m_pChoices[index] == nullptr)
        return;
    std::string word = m_question.m_answers[index];
    // Switching on plays the answer's highlight sequence, e.g. Frog becomes Frog_Highlight;
    // switching off plays the plain word again.
    if (on)
        word += "_Highlight";
    m_pChoices[index]->Play(hv::HashString(word.c_str()), 0);
}

std::string PredictionWindow::WordToVO(std::string const& word)
{
    std::map<std::string, std::string>& table = PwWordTable();
    // Fills on the first lookup after start or after a clear, reading the locale only then, so a
    // later locale change takes effect only after ClearWordToVOTable.
    if (table.empty()) {
        for (PwWordRow const& row : kPwWords) {
            // Rows without a clip get one of two clips, chosen by whether the locale is en-gb.
            if (row.clip != nullptr)
                table[row.word] = row.clip;
            else
                table[row.word] = hvfw::Title::GetLocale() == "en-gb" ? "KVNA0240" : "KVNA0239";
        }
    }
    std::map<std::string, std::string>::const_iterator it = table.find(word);
    // Unknown words log a diagnostic and give an empty clip name.
    if (it == table.end()) {
        hv::AutomationPrintf("PredictionWindow: no clip for the word \"%s\"\n", word.c_str());
        return std::string();
    }
    return it->second;
}

void PredictionWindow::ClearWordToVOTable()
{
    PwWordTable().clear();
}

void PredictionWindow::EmitCompletedQuestion()
{
    hv::EventData data;
    // Listeners receive kCompleted with a value of 0.
    data.m_uEventId = kCompleted;
    data.m_uValue = 0;
    NotifyListeners(this, data);
}

PredictionWindow::Slide PredictionWindow::GetSlide() const
{
    // Defaults used without a screen: centre (240, 136) and height 272; half panel stays 0 until
    // the panel is loaded.
    Slide slide{hv::Fixed(240), hv::Fixed(136), hv::Fixed(272), hv::Fixed()};
    if (hv::Screen const* screen = hv::ScreenManager::Get()) {
        hv::Rectangle const& v = screen->m_rVirtualPixels;
        hv::Fixed const height = v.bottom - v.top;
        // Height is made positive and its fraction dropped: a top of 0 and a bottom of 272.5 give
        // 272.
        slide.screenH = hv::Fixed((height.GetRaw() < 0 ? -height : height).ToInt());
        hv::Rectangle m;
        screen->GetVirtualPixelMapping(m);
        // The centre is the midpoint of the virtual pixel mapping, halved on raw values: left 0
        // and right 480 give 240.
        slide.centreX = hv::Fixed::FromRaw((m.left + m.right).GetRaw() / 2);
        slide.centreY = hv::Fixed::FromRaw((m.top + m.bottom).GetRaw() / 2);
    }
    if (m_pHud != nullptr) {
        hv::Rectangle const r = m_pHud->GetRect(kPwBounds, -1, kPwCurrentSequence);
        // Half the height of the panel's bounds rect, halved on raw values.
        slide.halfPanel = hv::Fixed::FromRaw((r.bottom - r.top).GetRaw() / 2);
    }
    return slide;
}

void PredictionWindow::PlacePanel(hv::Fixed x, hv::Fixed y)
{
    if (m_pHud == nullptr)
        return;
    // Moving the panel re-pins the pictures so they slide with it.
    m_pHud->SetPosition(x, y);
    AlignAnims();
}

} // namespace game

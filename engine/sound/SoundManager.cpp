/*
 * Runs the single sound manager: categories by id, each with a slot count, a list of recorded
 * sounds and a list of rules. Play takes a sound through the rule stages: pre-slot check,
 * replacement check when the category is full, then pre-play. It then records the sound, or a copy
 * the category owns, and starts it. Post-play rules run from the category's listener when the
 * sound stops, fails or ends. Stop, pause and resume act on a category's recorded sounds. Update
 * ticks each recorded sound and the background music once per frame under shared duck settings.
 */
#include "engine/sound/SoundManager.h"

#include <set>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/platform/Debug_pf.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/StreamingSound.h"

namespace hv {

SoundManager* SoundManager::sm_pInstance = nullptr;

namespace {
typedef std::map<uint32_t, std::unique_ptr<SoundCategoryData>> CategoryMap;

bool Matches(SoundRule const* rule, uint32_t stage, Sound* sound)
{
    // A sound type of kAny lets a rule apply to every sound type at its stage.
    return rule->m_uStage == stage && (rule->m_uSoundType == SoundRule::kAny || rule->m_uSoundType == sound->GetType());
}
} // namespace

SoundManager::SoundManager() : m_pBackgroundMusic(nullptr) {}

SoundManager::~SoundManager()
{
    // Stopping first empties every category, deleting owned copies, while the rules those stops
    // trigger are still alive.
    StopAll();
    // Each rule still attached is freed once, and only when it was made with new.
    std::set<SoundRule*> rules;
    for (CategoryMap::iterator it = m_mCategories.begin(); it != m_mCategories.end(); ++it)
        for (SoundRule* rule : it->second->m_lRules)
            rules.insert(rule);
    for (SoundRule* rule : rules)
        if (SoundRule::IsOnHeap(rule))
            delete rule;
    m_mCategories.clear();
}

void SoundManager::Create(uint32_t count, uint32_t* ids, uint32_t* slots)
{
    // A second Create is ignored; the first categories and slot counts stay.
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new SoundManager();
    sm_pInstance->Initialise(count, ids, slots);
}

void SoundManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void SoundManager::Initialise(uint32_t count, uint32_t* ids, uint32_t* slots)
{
    // ids and slots must each hold count entries. A repeated id replaces the earlier category, and
    // the old category's destructor unhooks and removes its records.
    for (uint32_t i = 0; i < count; ++i)
        m_mCategories[ids[i]].reset(new SoundCategoryData(ids[i], slots[i]));
}

SoundCategoryData* SoundManager::GetCategory(uint32_t id)
{
    CategoryMap::iterator it = m_mCategories.find(id);
    return it == m_mCategories.end() ? nullptr : it->second.get();
}

void SoundManager::AddRule(SoundRule* rule)
{
    if (rule == nullptr)
        return;
    // Only the categories that exist at this call get the rule.
    if (rule->m_uCategory == SoundRule::kAny) {
        for (CategoryMap::iterator it = m_mCategories.begin(); it != m_mCategories.end(); ++it)
            it->second->m_lRules.push_back(rule);
        return;
    }
    SoundCategoryData* category = GetCategory(rule->m_uCategory);
    // A rule for an unknown category is dropped. Adding the same rule twice lists it twice, and it
    // then runs twice per stage.
    if (category != nullptr)
        category->m_lRules.push_back(rule);
}

void SoundManager::RemoveRule(SoundRule* rule)
{
    for (CategoryMap::iterator it = m_mCategories.begin(); it != m_mCategories.end(); ++it)
        it->second->m_lRules.remove(rule);
}

bool SoundManager::RunStage(uint32_t stage, Sound* sound, SoundCategoryData* category)
{
    // One deny from any rule and target decides the result, but every matching rule still runs.
    bool denied = false;
    // Copies: a rule may add or remove rules, or categories, while it is asked.
    std::vector<SoundRule*> rules(category->m_lRules.begin(), category->m_lRules.end());
    for (SoundRule* rule : rules) {
        if (!Matches(rule, stage, sound))
            continue;
        std::vector<SoundCategoryData*> targets;
        // With kAny the rule is applied once per category, the sound's own included. With three
        // categories, one matching rule runs three times.
        if (rule->m_uTargetCategory == SoundRule::kAny) {
            for (CategoryMap::iterator it = m_mCategories.begin(); it != m_mCategories.end(); ++it)
                targets.push_back(it->second.get());
        } else if (SoundCategoryData* target = GetCategory(rule->m_uTargetCategory)) {
            targets.push_back(target);
        }
        for (SoundCategoryData* target : targets) {
            // A fresh result for each application, so one target's deny does not carry into the
            // next.
            SoundRuleResult result = {0, 0, false};
            rule->Apply(sound, category, target, result);
            if (result.m_bDeny)
                denied = true;
        }
    }
    return !denied;
}

bool SoundManager::ExecutePreSlotCheckRules(Sound* sound, SoundCategoryData* category)
{
    return RunStage(SoundRule::kPreSlotCheck, sound, category);
}

bool SoundManager::ExecuteReplacementCheckRules(Sound* sound, SoundCategoryData* category)
{
    // The lowest priority not above the new sound's; of equals, the one admitted last.
    uint32_t running = sound->GetPriority();
    Sound* choice = nullptr;
    for (SoundData const& record : category->m_lSounds) {
        uint32_t priority = record.m_pSound->GetPriority();
        if (priority <= running) {
            choice = record.m_pSound;
            running = priority;
        }
    }
    if (choice != nullptr) {
        // The chosen sound's stop normally drops its record through the category's listener. That
        // is why the size is checked again here rather than assumed.
        choice->Stop();
        if (category->m_lSounds.size() < category->m_uSlots)
            return true;
    }
    std::vector<SoundRule*> rules(category->m_lRules.begin(), category->m_lRules.end());
    // Replacement rules are reached only when no stop freed a slot. They are asked in order until
    // one reports freed slots and the category really has room.
    for (SoundRule* rule : rules) {
        if (!Matches(rule, SoundRule::kReplacementCheck, sound))
            continue;
        SoundRuleResult result = {0, 0, false};
        // Unlike RunStage, the target here is always the sound's own category.
        rule->Apply(sound, category, category, result);
        if (result.m_uSlotsFreed != 0 && category->m_lSounds.size() < category->m_uSlots)
            return true;
    }
    return false;
}

void SoundManager::ExecutePrePlayRules(Sound* sound, SoundCategoryData* category)
{
    RunStage(SoundRule::kPrePlay, sound, category);
}

void SoundManager::ExecutePostPlayRules(Sound* sound, SoundCategoryData* category)
{
    RunStage(SoundRule::kPostPlay, sound, category);
}

bool SoundManager::Play(Sound* sound, uint32_t categoryId, bool copy)
{
    // A zero volume is refused before any rule is asked.
    if (sound == nullptr || sound->GetVolume() == 0)
        return false;
    SoundCategoryData* category = GetCategory(categoryId);
    if (category == nullptr)
        return false;
    // A copy the manager recorded dies with its record, and the record goes with the
    // copy's stop, which a rule, the replacement or the stop before the start may
    // bring: it is held here until the play is done.
    HeldCopy held(*this, sound);
    // held's destructor runs on every return below, so a denial still hands ownership back or
    // deletes the copy.
    if (!ExecutePreSlotCheckRules(sound, category))
        return false;
    // Replacement is asked only when the records have reached the slot count. With 2 slots and 2
    // records it runs; with 1 record it is skipped.
    if (category->m_lSounds.size() >= category->m_uSlots && !ExecuteReplacementCheckRules(sound, category))
        return false;
    // The pre-play result is ignored; a deny counts only at the pre-slot stage.
    ExecutePrePlayRules(sound, category);
    // If the sound is already recorded, this stop reaches its category's listener and drops the
    // old record. For a held copy that does not delete it.
    sound->Stop();
    // With copy, the category records and owns the copy, and the caller's sound stays unrecorded.
    Sound* played = copy ? sound->Copy() : sound;
    SoundData record = {played, copy};
    category->Add(record);
    played->Play();  // a refusal comes back as event 3 and removes the record
    return true;
}

SoundData* SoundManager::FindRecord(Sound* sound, bool ownedOnly)
{
    for (CategoryMap::iterator it = m_mCategories.begin(); it != m_mCategories.end(); ++it)
        for (SoundData& record : it->second->m_lSounds)
            if (record.m_pSound == sound && (record.m_bOwned || !ownedOnly))
                return &record;
    return nullptr;
}

SoundManager::HeldCopy::HeldCopy(SoundManager& manager, Sound* sound)
    : m_manager(manager), m_pSound(sound), m_bHeld(false)
{
    // Only an owning record is taken over. Its flag is cleared so that Remove does not delete the
    // sound during the play.
    if (SoundData* record = manager.FindRecord(sound, true)) {
        record->m_bOwned = false;
        m_bHeld = true;
    }
}

SoundManager::HeldCopy::~HeldCopy()
{
    if (!m_bHeld)
        return;
    // Still (or again) recorded: that record owns it once more. Otherwise it is done.
    if (SoundData* record = m_manager.FindRecord(m_pSound, false))
        record->m_bOwned = true;
    else
        delete m_pSound;
}

bool SoundManager::PlayFromGroup(std::string const& name, uint32_t category, uint32_t volume)
{
    MemorySound* sound = SoundGroup::FindSound(name);
    if (sound == nullptr)
        return false;
    // The group's own sound keeps this volume after the play; a volume of 0 makes Play refuse.
    sound->SetVolume(volume);
    return Play(sound, category, true);
}

bool SoundManager::PlayFromGroup(char const* name, uint32_t category, uint32_t volume)
{
    // A null name becomes the empty string and is looked up like any other name.
    return PlayFromGroup(std::string(name != nullptr ? name : ""), category, volume);
}

void SoundManager::Stop(uint32_t categoryId)
{
    SoundCategoryData* category = GetCategory(categoryId);
    if (category == nullptr)
        return;
    // Each turn takes at least one record out, so the loop ends even for a record
    // whose sound does not report its stop; the bound guards against rules that
    // keep playing into the category.
    for (uint32_t turns = 0; !category->m_lSounds.empty(); ++turns) {
        // Past the bound, the remaining records are removed without stopping their sounds, though
        // owned ones are still deleted.
        if (turns == 100000) {
            AutomationPrintf("Sound category %u does not empty; %u records dropped\n", categoryId,
                             static_cast<unsigned>(category->m_lSounds.size()));
            while (!category->m_lSounds.empty())
                category->Remove(category->m_lSounds.front().m_pSound);
            break;
        }
        Sound* sound = category->m_lSounds.front().m_pSound;
        sound->Stop();
        // If the listener already removed the record, the front is another sound or the list is
        // empty, and nothing more is done.
        if (!category->m_lSounds.empty() && category->m_lSounds.front().m_pSound == sound)
            category->Remove(sound);
    }
}

void SoundManager::StopAll()
{
    std::vector<uint32_t> ids;
    // The ids are gathered first because stops can run rules that change the category map.
    for (CategoryMap::iterator it = m_mCategories.begin(); it != m_mCategories.end(); ++it)
        ids.push_back(it->first);
    for (uint32_t id : ids)
        Stop(id);
}

std::vector<Sound*> SoundManager::SoundsOf(uint32_t categoryId)
{
    // A copy: pausing or resuming may end a sound and drop its record.
    std::vector<Sound*> sounds;
    if (SoundCategoryData* category = GetCategory(categoryId))
        for (SoundData const& record : category->m_lSounds)
            sounds.push_back(record.m_pSound);
    return sounds;
}

void SoundManager::Pause(uint32_t categoryId)
{
    for (Sound* sound : SoundsOf(categoryId))
        sound->Pause();
}

void SoundManager::Resume(uint32_t categoryId)
{
    for (Sound* sound : SoundsOf(categoryId))
        if (sound->IsPaused())
            sound->Resume();
}

bool SoundManager::IsPlaying(uint32_t categoryId)
{
    SoundCategoryData* category = GetCategory(categoryId);
    if (category == nullptr)
        return false;
    for (SoundData const& record : category->m_lSounds)
        if (record.m_pSound->IsPlaying())
            return true;
    return false;
}

Sound* SoundManager::GetSound(uint32_t categoryId)
{
    SoundCategoryData* category = GetCategory(categoryId);
    if (category == nullptr || category->m_lSounds.empty())
        return nullptr;
    // The front record is the oldest sound the category still holds.
    return category->m_lSounds.front().m_pSound;
}

void SoundManager::SetBackgroundMusic(StreamingSound* music) { m_pBackgroundMusic = music; }

void SoundManager::PlayBackgroundMusic(std::string const& name, bool restart)
{
    StreamingSound* music = m_pBackgroundMusic;
    if (music == nullptr)
        return;
    // Without a settings object the music keeps its current volume.
    if (Settings::s_pSettings != nullptr)
        music->SetVolume(Settings::s_pSettings->GetU32Value("Background Music Level"));
    music->SetIsDucked(false);
    // Example: name "" while "a" plays: the music stops, the names differ, and Load("") runs with
    // no Play. The same name with restart stops and then plays again, since it is no longer
    // playing.
    if (restart || name.empty())
        music->Stop();
    if (name != music->GetName()) {
        music->Load(name);
        if (!name.empty())
            music->Play();
    } else if (!name.empty() && !music->IsPlaying()) {
        music->Play();
    }
}

void SoundManager::StopBackgroundMusic()
{
    if (m_pBackgroundMusic != nullptr)
        m_pBackgroundMusic->Stop();
}

void SoundManager::Update(uint32_t elapsedMs)
{
    // The duck settings are read once for the whole frame.
    Sound::DuckSettings settings = Sound::ReadDuckSettings();
    // The previous pointer is restored on the way out because settings lives on this stack frame
    // and must not be reached after the call.
    Sound::DuckSettings const* previous = Sound::sm_pFrameDuckSettings;
    Sound::sm_pFrameDuckSettings = &settings;
    // Collected first so that the walk does not run over record lists the updates may change.
    std::vector<Sound*> sounds;
    for (CategoryMap::iterator it = m_mCategories.begin(); it != m_mCategories.end(); ++it)
        for (SoundData const& record : it->second->m_lSounds)
            sounds.push_back(record.m_pSound);
    for (Sound* sound : sounds)
        sound->Update(elapsedMs);
    if (m_pBackgroundMusic != nullptr)
        m_pBackgroundMusic->Update(elapsedMs);
    Sound::sm_pFrameDuckSettings = previous;
}

} // namespace hv

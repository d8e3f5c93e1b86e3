#ifndef HVFW_CURRICULUM_SAVEGAMEDATA_H
#define HVFW_CURRICULUM_SAVEGAMEDATA_H

#include <cstdint>
#include <iterator>

#include "framework/curriculum/SaveField.h"

namespace hvfw {

// The framework's part of a title's save record, over the counts of activities,
// badges, scenes and random-exhaust slots. Only the layout below exists.
template <int kActivities, int kBadges, int kScenes, int kRandomSlots>
class SaveGameData;

// The first 316 bytes of the record and of the save file: a little-endian byte image
// whose first word identifies the title. The title's record holds this as its first
// member and adds its own part after it.
template <>
class SaveGameData<8, 35, 45, 1> {
public:
    static constexpr uint32_t kSize = 316;
    static constexpr uint32_t kActivities = 8;
    static constexpr uint32_t kBadges = 35;
    static constexpr uint32_t kScenes = 45;
    static constexpr uint32_t kRandomSlots = 1;
    // Activity levels index the question manager's table of sublevel counts (levels 1 to 40).
    static constexpr uint32_t kMaxLevel = 40;

    // Checked against the title's identifier, not by a rule.
    static constexpr SaveField kIdent = SaveField::Of<uint32_t>("Ident", 0);
    // As the player profile last gave it; 255: none; 99: set by a reset.
    static constexpr SaveField kGrade = SaveField::Of<uint8_t>("Grade", 4);
    static constexpr SaveField kActivityLevel =
        SaveField::Of<uint8_t>("ActivityLevel", 5, kActivities).Range(1, kMaxLevel, 1);
    static constexpr SaveField kActivitySublevel =
        SaveField::Of<uint8_t>("ActivitySublevel", 13, kActivities).Range(1, 255, 1);
    static constexpr SaveField kActivityRound = SaveField::Of<uint16_t>("ActivityRound", 22, kActivities);
    static constexpr SaveField kActivityCa = SaveField::Of<uint16_t>("ActivityCa", 38, kActivities);
    static constexpr SaveField kActivityWa = SaveField::Of<uint16_t>("ActivityWa", 54, kActivities);
    static constexpr SaveField kActivityPlayedTutorial =
        SaveField::Of<uint8_t>("ActivityPlayedTutorial", 70, kActivities).Flag();
    // How often each scene was finished.
    static constexpr SaveField kSceneCount = SaveField::Of<uint16_t>("SceneCount", 78, kScenes);
    static constexpr SaveField kSceneUnlocked = SaveField::Of<uint8_t>("SceneUnlocked", 168, kScenes).Flag();
    static constexpr SaveField kSceneCompleted = SaveField::Of<uint8_t>("SceneCompleted", 213, kScenes).Flag();
    static constexpr SaveField kBadge = SaveField::Of<uint8_t>("Badge", 258, kBadges).Flag();
    static constexpr SaveField kRandomExhaustSeed = SaveField::Of<uint32_t>("RandomExhaustSeed", 296, kRandomSlots);
    // A position in a list whose length only its user knows; the list checks it on restore.
    static constexpr SaveField kRandomExhaustIndex = SaveField::Of<uint32_t>("RandomExhaustIndex", 300, kRandomSlots);
    static constexpr SaveField kUnlockedCount = SaveField::Of<uint8_t>("UnlockedCount", 304);
    static constexpr SaveField kLastSeenUnlockedCount = SaveField::Of<uint8_t>("LastSeenUnlockedCount", 305);
    static constexpr SaveField kFirstActivation = SaveField::Of<uint8_t>("FirstActivation", 306).Flag();
    // Whole seconds.
    static constexpr SaveField kPlayTime = SaveField::Of<uint32_t>("PlayTime", 308);
    static constexpr SaveField kModCount = SaveField::Of<uint32_t>("ModCount", 312);

    static constexpr SaveField kFields[] = {
        kIdent, kGrade, kActivityLevel, kActivitySublevel, kActivityRound, kActivityCa, kActivityWa,
        kActivityPlayedTutorial, kSceneCount, kSceneUnlocked, kSceneCompleted, kBadge,
        kRandomExhaustSeed, kRandomExhaustIndex, kUnlockedCount, kLastSeenUnlockedCount,
        kFirstActivation, kPlayTime, kModCount,
    };
    static constexpr size_t kFieldCount = std::size(kFields);

    // Fields of this part only; the title's record reaches its own part itself.
    int64_t Get(SaveField const& field, uint32_t index = 0) const
    {
        return field.End() <= kSize ? field.Read(Bytes(), index) : 0;
    }
    void Set(SaveField const& field, uint32_t index, int64_t value)
    {
        if (field.End() <= kSize)
            field.Write(Bytes(), index, value);
    }
    void Set(SaveField const& field, int64_t value) { Set(field, 0, value); }

    uint8_t const* Bytes() const { return m_bytes; }
    uint8_t* Bytes() { return m_bytes; }

private:
    uint8_t m_bytes[kSize];
};

static_assert(sizeof(SaveGameData<8, 35, 45, 1>) == SaveGameData<8, 35, 45, 1>::kSize,
              "the framework part is its byte image");
static_assert(SaveField::IsSoundLayout(SaveGameData<8, 35, 45, 1>::kFields, SaveGameData<8, 35, 45, 1>::kFieldCount,
                                       0, SaveGameData<8, 35, 45, 1>::kSize),
              "framework save fields overlap, are out of order or leave the record");

} // namespace hvfw

#endif

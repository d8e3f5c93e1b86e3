/*
 * Sets up a simulated device with player 1 at grade 3 and a path registry, and derives the main
 * save path and its ".bak" copy in the player's data folder. Fresh replaces the save-game
 * singleton and makes it read its files, so a test can lay files down with Put first.
 * DistinctRecord fills a whole record image with DistinctValue, salted by each field's position,
 * so any swapped or misplaced field shows as a mismatch.
 */
#include "tests/game/save/SaveGameFixture.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "engine/core/PathRegistry.h"

void GameSaveTest::SetUp()
{
    DeviceTest::SetUp();
    device::SetPlayer(1);
    device::SetGrade(1, 3);
    hv::PathRegistry::Create();
    // Needs the registry created on the line before, since the player data path comes from its
    // instance.
    m_sMain = hv::PathRegistry::sm_pInstance->m_sPlayerDataPath + "/SaveGame.bin";
    m_sBak = m_sMain + ".bak";
}

void GameSaveTest::TearDown()
{
    // Teardown runs in reverse order of creation.
    game::GameSaveGame::Destroy();
    hv::PathRegistry::Destroy();
    DeviceTest::TearDown();
}

game::GameSaveGame& GameSaveTest::Fresh(bool* readResult)
{
    // The old instance goes first, so the new one starts only from what is on disk.
    game::GameSaveGame::Destroy();
    game::GameSaveGame::Create();
    bool const read = Save().ReadAllData();
    if (readResult != nullptr)
        *readResult = read;
    return Save();
}

std::string GameSaveTest::DistinctRecord()
{
    std::string bytes(Data::kSize, '\x5A');
    uint8_t* image = reinterpret_cast<uint8_t*>(&bytes[0]);
    uint32_t salt = 0;
    // Salt is 1 for the first field and rises by one per field, so the order of AllFields decides
    // each field's values.
    for (SaveField const& field : AllFields()) {
        ++salt;
        for (uint32_t i = 0; i < field.GetCount(); ++i)
            field.Write(image, i, DistinctValue(field, i, salt));
    }
    // Written after the loop, so these override whatever distinct values ident and grade got.
    FrameworkData::kIdent.Write(image, 0, Data::kIdent);
    // The grade the profile gives, so loading keeps the activity levels.
    FrameworkData::kGrade.Write(image, 0, 3);
    return bytes;
}

int64_t GameSaveTest::DistinctValue(SaveField const& field, uint32_t index, uint32_t salt)
{
    // Example: salt 2, index 3 gives 2*131+3*7+1 = 284; a kRange field with low 1 and high 10 then
    // gets 1 + 284 % 10 = 5.
    int64_t const pattern = static_cast<int64_t>(salt * 131u + index * 7u + 1u);
    switch (field.GetRule()) {
    case SaveField::kAny: return field.IsSigned() ? -pattern : pattern;
    case SaveField::kFlag: return (index + salt) % 2;
    case SaveField::kZero: return 0;
    case SaveField::kRange:
        return field.GetLow() + pattern % (field.GetHigh() - field.GetLow() + 1);
    case SaveField::kMask: return pattern & field.GetLow();
    case SaveField::kOneOf: return field.GetHigh();
    }
    return 0;
}

void GameSaveTest::Put(std::string const& path, std::string const& bytes) const
{
    // The path must lie under Root(): the root and its separator are cut off to give WriteFile a
    // relative path.
    WriteFile(path.substr(Root().size() + 1), bytes);
}

std::string GameSaveTest::Contents(std::string const& path)
{
    struct stat st;
    // A failed stat gives a marker, so a missing file never compares equal to an empty one.
    if (stat(path.c_str(), &st) != 0)
        return "<missing>";
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<hvfw::SaveField> GameSaveTest::AllFields()
{
    // Framework fields come first, matching the salt order DistinctRecord relies on.
    std::vector<SaveField> all(std::begin(FrameworkData::kFields), std::end(FrameworkData::kFields));
    all.insert(all.end(), std::begin(Data::kFields), std::end(Data::kFields));
    return all;
}

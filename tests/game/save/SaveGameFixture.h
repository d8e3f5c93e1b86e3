#ifndef TESTS_GAME_SAVE_SAVEGAMEFIXTURE_H
#define TESTS_GAME_SAVE_SAVEGAMEFIXTURE_H

#include <string>
#include <vector>

#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/support/DeviceFixture.h"

// Player 1 at grade 3 with a data folder, and the save game's file paths. Each test
// makes the save game itself (Fresh), so it can lay files down first.
class GameSaveTest : public DeviceTest {
protected:
    typedef hvfw::SaveField SaveField;
    typedef game::GameSaveData Data;
    typedef Data::FrameworkData FrameworkData;

    void SetUp() override;
    void TearDown() override;

    // A new save game (the old one destroyed) that has read the files.
    game::GameSaveGame& Fresh(bool* readResult = nullptr);
    game::GameSaveGame& Save() { return *game::GameSaveGame::s_pSaveGame; }
    Data& Record() { return Save().GetData(); }
    std::string RecordBytes() { return std::string(reinterpret_cast<char const*>(Record().Bytes()), Data::kSize); }

    // A valid new-game record with every field set to a value of its own (in range)
    // and every padding byte 0x5A, as file bytes.
    std::string DistinctRecord();

    std::string const& MainPath() const { return m_sMain; }
    std::string const& BakPath() const { return m_sBak; }
    void Put(std::string const& path, std::string const& bytes) const;
    // The file's bytes, or "<missing>".
    static std::string Contents(std::string const& path);

    // Every field of both parts, framework first.
    static std::vector<SaveField> AllFields();
    // A value that field may hold and that differs for each element and field.
    static int64_t DistinctValue(SaveField const& field, uint32_t index, uint32_t salt);

private:
    std::string m_sMain;
    std::string m_sBak;
};

#endif

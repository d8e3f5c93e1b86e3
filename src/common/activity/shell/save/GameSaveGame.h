#ifndef GAME_SHELL_GAMESAVEGAME_H
#define GAME_SHELL_GAMESAVEGAME_H

#include <cstdint>
#include <memory>

#include "framework/curriculum/SaveGame.h"
#include "src/common/activity/shell/save/GameSaveData.h"

namespace hv {
class BackupFile;
}

namespace game {

// The title's save game: the player's record in memory, mirrored in "/SaveGame.bin" in
// the player's data folder. Without a signed-in player (id -1 or 3) it touches no file.
class GameSaveGame : public hvfw::SaveGame<8, 35, 45, 1> {
public:
    static GameSaveGame* s_pSaveGame;

    // Makes the one save game if there is none.
    static void Create();
    // Deletes it without writing.
    static void Destroy();

    ~GameSaveGame() override;

    uint32_t GetSaveGameDataIdent() const override;
    void InitializeData(Data* record, bool full, bool noPlayer) const override;
    void InitializeLevelData(Data* record, bool noPlayer) const override;

    void UnlockAdventureLog(bool unlocked);
    void UnlockBowAndArrow(bool unlocked);

    // The record, for the game's in-place reads and writes.
    GameSaveData& GetData() { return m_record; }
    GameSaveData const& GetData() const { return m_record; }
    // Null without a player or a data folder.
    hv::BackupFile* GetBackupFile() const { return m_pFile.get(); }

protected:
    uint32_t RepairData() override;

private:
    GameSaveGame();

    GameSaveData m_record;
    std::unique_ptr<hv::BackupFile> m_pFile;
};

} // namespace game

#endif

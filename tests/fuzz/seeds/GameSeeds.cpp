// Seeds of the game's save file: a record the game wrote, laid down in each of the
// target's three ways (main file, copy, both).
#include <fstream>
#include <iterator>

#include "device/Device.h"
#include "engine/core/PathRegistry.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/fuzz/seeds/Seeds.h"

FUZZ_SEEDS(SaveGameFuzz)
{
    // The device is fully set up before the path registry is created. The save path is then taken
    // from the registry's player data path.
    device::Reset();
    device::SetDebugEcho(false);
    device::SetRoot(out.Scratch());
    device::SetPackageId("Fuzz");
    device::SetPlayer(1);
    device::SetGrade(1, 3);
    hv::PathRegistry::Create();
    std::string const path = hv::PathRegistry::sm_pInstance->m_sPlayerDataPath + "/SaveGame.bin";
    game::GameSaveGame::Create();
    game::GameSaveGame& save = *game::GameSaveGame::s_pSaveGame;
    save.ReadAllData();
    save.SetData_Badge(2, true);
    save.SetData_SceneUnlocked(1, true);
    save.SetData_PlayTime(3600);
    bool const written = save.WriteAllData();
    // Both singletons are destroyed before the file is read back, whether or not the write
    // succeeded.
    game::GameSaveGame::Destroy();
    hv::PathRegistry::Destroy();
    // A failed write yields no seeds, which main reports for this target.
    if (!written)
        return;
    std::ifstream in(path, std::ios::binary);
    content::Bytes const record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading byte picks the layout: 0 and 1 carry the record once, and 2 carries it twice,
    // once for the main file and once for the copy.
    for (uint8_t mode : {0, 1, 2}) {
        content::Bytes seed = {mode};
        seed.insert(seed.end(), record.begin(), record.end());
        if (mode == 2)
            seed.insert(seed.end(), record.begin(), record.end());
        out.Add("mode-" + std::to_string(mode), seed);
    }
}

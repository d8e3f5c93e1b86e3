// Fuzz target: any bytes laid down as a player's save file and its ".bak" copy load as a
// whole, valid record with every field within its rule, or as a new game.
//
// The first input byte chooses what lies on disk: the rest as the main file, as the copy,
// or split in two at the second byte (main file, then copy).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "device/Device.h"
#include "engine/core/PathRegistry.h"
#include "src/common/activity/shell/save/GameSaveGame.h"
#include "tests/fuzz/FuzzDevice.h"

namespace {

using game::GameSaveData;
using game::GameSaveGame;

std::string const& SavePath()
{
    static std::string const path = [] {
        // Player 1 on a temporary device root, removed at exit.
        fuzz::FuzzDevice::Begin();
        device::SetGrade(1, 3);
        hv::PathRegistry::Create();
        return hv::PathRegistry::sm_pInstance->m_sPlayerDataPath + "/SaveGame.bin";
    }();
    return path;
}

void Lay(std::string const& path, uint8_t const* data, size_t size, bool present)
{
    std::remove(path.c_str());
    if (!present)
        return;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size != 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void CheckFields(GameSaveData const& record, hvfw::SaveField const* fields, size_t count)
{
    for (size_t f = 0; f < count; ++f) {
        for (uint32_t i = 0; i < fields[f].GetCount(); ++i)
            Check(fields[f].Allows(record.Get(fields[f], i)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string const& main = SavePath();
    std::string const bak = main + ".bak";
    if (size == 0)
        return 0;
    uint8_t const mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        Lay(main, data, size, true);
        Lay(bak, data, 0, false);
    } else if (mode == 1) {
        Lay(main, data, 0, false);
        Lay(bak, data, size, true);
    } else {
        size_t const split = size == 0 ? 0 : (size_t(data[0]) * 16) % size;
        Lay(main, data, split, true);
        Lay(bak, data + split, size - split, true);
    }

    GameSaveGame::Create();
    GameSaveGame& save = *GameSaveGame::s_pSaveGame;
    bool const read = save.ReadAllData();
    static_assert(sizeof(GameSaveData) == 1888, "the record is 1,888 bytes");
    Check(read == (save.GetSource() != GameSaveGame::kNewGame));
    Check(save.ValidateData());
    CheckFields(save.GetData(), GameSaveData::FrameworkData::kFields, GameSaveData::FrameworkData::kFieldCount);
    CheckFields(save.GetData(), GameSaveData::kFields, GameSaveData::kFieldCount);
    GameSaveGame::Destroy();
    device::ClearDebugLines();
    return 0;
}

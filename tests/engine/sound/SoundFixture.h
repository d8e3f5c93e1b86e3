#ifndef TESTS_ENGINE_SOUND_SOUNDFIXTURE_H
#define TESTS_ENGINE_SOUND_SOUNDFIXTURE_H

// A title folder with audio, the path registry, the settings the sounds read and a
// live sound player, all on the device's manual clock.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/Device.h"
#include "device/DeviceAudio.h"
#include "engine/core/EventListener.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/content/OggWriter.h"
#include "tests/support/content/WavWriter.h"

// Records the events a sound sends.
class SoundEvents : public hv::EventListener<hv::Sound> {
public:
    void OnEventOccurred(hv::Sound*, hv::EventData const* data) override { ids.push_back(data->m_uEventId); }
    std::vector<uint32_t> ids;
};

class SoundTestBase : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device::ResetAudio();
        hv::PathRegistry::Create();
        hv::Settings::Create();
        hv::Settings::s_pSettings->RegisterU32("Background Music Level", 60, 0, 100, 1, "1.Global");
        hv::Settings::s_pSettings->RegisterU32("Sound Duck Amount", 40, 0, 100, 1, "1.Global");
        hv::Settings::s_pSettings->RegisterU32("Sound Duck Step", 8, 0, 100, 1, "1.Global");
        hv::SoundPlayer::Create(16, false);
        hv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
        device::SetDebugEcho(false);
        device::ClearDebugLines();
    }

    void TearDown() override
    {
        hv::SoundPlayer::m_pSoundPlayer->Shutdown();
        hv::SoundPlayer::Destroy();
        hv::Settings::Destroy();
        hv::PathRegistry::Destroy();
        device::ResetAudio();
        DeviceTest::TearDown();
    }

    static hv::SoundPlayer& Player() { return *hv::SoundPlayer::m_pSoundPlayer; }

    // Advances the device clock (the mix follows it) and runs the player's frame.
    static void Frame(uint32_t ms)
    {
        device::AdvanceClock(ms);
        Player().Update(ms);
    }

    // A mono 16 kHz PCM file of ms milliseconds under Title/<relative>.
    std::string WriteWav(std::string const& relative, uint32_t ms, int16_t value = 1000) const
    {
        std::string path = TitleFolder() + "/" + relative;
        std::vector<int16_t> samples(ms * 16, value);
        EXPECT_TRUE(content::WriteFile(path, content::MakePcmWav(samples, 1, 16000)));
        return path;
    }

    // A mono 16 kHz Ogg file of ms milliseconds.
    static std::string WriteOggAt(std::string const& path, uint32_t ms)
    {
        EXPECT_TRUE(content::WriteOgg(path, content::Tone(ms * 16, 16000, 300.0), 1, 16000));
        return path;
    }
    std::string WriteOgg(std::string const& relative, uint32_t ms) const
    {
        return WriteOggAt(TitleFolder() + "/" + relative, ms);
    }

    static std::vector<std::string> DebugLinesWith(std::string const& part)
    {
        std::vector<std::string> out;
        for (std::string const& line : device::DebugLines())
            if (line.find(part) != std::string::npos)
                out.push_back(line);
        return out;
    }
};

#endif

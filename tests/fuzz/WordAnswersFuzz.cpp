// A player's word-list answer file ("CYOData.bin") from arbitrary bytes, under a
// three-word list whose statuses and completion the first input byte chooses: the quiz
// is ready (or every word is mastered), no word's count is above the completion
// parameter, answers go on being counted, and a ready quiz leaves a file of 128 bytes a
// word.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "device/Device.h"
#include "engine/core/GameHost.h"
#include "engine/core/PathRegistry.h"
#include "framework/extras/CYO.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/content/Content.h"

namespace {

std::string const& AnswerPath()
{
    static std::string const path = [] {
        fuzz::FuzzDevice::Begin();
        hv::PathRegistry::Create();
        hv::GameHost::Create();
        return hv::PathRegistry::sm_pInstance->m_sPlayerDataPath + "/CYOData.bin";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string const& path = AnswerPath();
    fuzz::FuzzDevice::Begin();
    hv::GameHost::SetRandomSeed(1);
    uint8_t const choice = size > 0 ? data[0] : 0;
    device::WordList list;
    list.id = "fuzz";
    list.completion = choice >> 4 & 3;
    for (int i = 0; i < 3; ++i)
        list.words.push_back({"w" + std::to_string(i), "", static_cast<uint32_t>(choice >> i & 1)});
    fuzz::Require(device::WriteWordList(1, list));
    std::remove((path + ".bak").c_str());
    fuzz::Require(content::WriteFile(path, content::Bytes(data + (size > 0 ? 1 : 0), data + size)));

    bool ready = false;
    {
        hvfw::CYO quiz;
        uint32_t const state = quiz.GetState();
        fuzz::Require(state == hvfw::CYO::eReady || state == hvfw::CYO::eAllMastered);
        ready = state == hvfw::CYO::eReady;
        fuzz::Require(ready == ((choice & 7) != 7));
        if (ready) {
            for (uint32_t i = 0; i < 3; ++i)
                fuzz::Require(quiz.GetAnswers().GetWordCACount(i) <= quiz.GetCompletionParam());
            for (int k = 0; k < 4; ++k) {
                hvfw::CYOStoreData const word = quiz.GetNextWordData();
                fuzz::Require(word.m_uIndex < 3);
                quiz.CurrWordSpelledCorrectly();
                fuzz::Require(quiz.GetAnswers().GetWordCACount(word.m_uIndex) <= quiz.GetCompletionParam());
            }
        }
    }
    struct stat st;
    if (ready)
        fuzz::Require(stat(path.c_str(), &st) == 0 && st.st_size == 384);
    return 0;
}

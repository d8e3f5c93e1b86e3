#ifndef GAME_A1_A1DIALOGUE_H
#define GAME_A1_A1DIALOGUE_H

#include <cstdint>
#include <string>

namespace game {

// The riding activity's voice clips, in the order the round flow and the scene number
// them: the demonstration's lines, the remarks on pickups and on stumbles, the end.
struct A1Dialogue {
    static constexpr uint32_t kCount = 21;
    static constexpr uint32_t kFirstCollectLine = 10;
    static constexpr uint32_t kFirstStumbleLine = 15;
    static constexpr uint32_t kLinesPerList = 5;
    static constexpr uint32_t kRoundEnd = 20;

    A1Dialogue();

    // Entry i (0 to 20); the last entry for a number past the table.
    std::string const& operator[](uint32_t i) const;

    std::string m_sHowToPlay1;
    std::string m_sHowToPlay2;
    std::string m_sHowToPlay3;
    std::string m_sUnused3;
    std::string m_sAfterPracticeJump;
    std::string m_sUnused5;
    std::string m_sAfterPracticeCharm;
    std::string m_sAfterPracticeJump2;
    std::string m_sUnused8;
    std::string m_sHowToPlayLast;
    std::string m_sCollect1;
    std::string m_sCollect2;
    std::string m_sCollect3;
    std::string m_sCollect4;
    std::string m_sCollect5;
    std::string m_sStumble1;
    std::string m_sStumble2;
    std::string m_sStumble3;
    std::string m_sStumble4;
    std::string m_sStumble5;
    std::string m_sRoundEnd;
};

} // namespace game

#endif

#ifndef HVFW_PLATFORM_LOGGER_PF_H
#define HVFW_PLATFORM_LOGGER_PF_H

#include <cstdint>

namespace hvfw {

// The usage logger's device part: one call per record kind, each building the
// device's record and appending it to the usage log. Texts may be null.
class Logger_pf {
protected:
    // False while no player is signed in.
    static bool IsProfileSet();

    static void AppendTitleStart(uint32_t productId, char const* partNumber, char const* packageVersion,
                                 uint8_t flag);
    static void AppendTitleExit(uint8_t code);
    static void AppendActivityStart(char const* activity, char const* detail, char const* extra);
    static void AppendActivityExit(int32_t value, uint8_t code);
    static void AppendAnswer(bool correct, uint32_t id, char const* question, char const* answer);
    static void AppendHintRequest(uint32_t id, char const* text);
    static void AppendTutorialStart(char const* text);
    static void AppendAchievement(uint16_t id);
    static void AppendLevelChange(bool up, char const* level);
};

} // namespace hvfw

#endif

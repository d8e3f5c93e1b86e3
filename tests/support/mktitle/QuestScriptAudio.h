#ifndef TESTS_SUPPORT_MKTITLE_QUESTSCRIPTAUDIO_H
#define TESTS_SUPPORT_MKTITLE_QUESTSCRIPTAUDIO_H

#include <string>

namespace mktitle {

// The lines and sounds the quests' script builders name themselves: the narrator's
// fixed lines, the quest-complete lines and the placement sound.
bool WriteQuestScriptAudio(const std::string& dir, std::string& error);

} // namespace mktitle

#endif

#ifndef TESTS_SUPPORT_MKTITLE_WALKERPOSESART_H
#define TESTS_SUPPORT_MKTITLE_WALKERPOSESART_H

#include <string>

namespace mktitle {

// The heroine's one-off art and the sounds of the characters' gestures and her script
// steps: the take poses ("TamsraTake": TakeLow, TakeMid and TakeHigh with "Target",
// "Origin" and "Pick"), the shoot poses and arrow hits ("TamsraShoot"), her mouth shapes
// ("TamsraLipFlap"), the quest-complete pop-up ("QuestComplete"), and the touch sound.
bool WriteWalkerPosesContent(const std::string& dir, std::string& error);

} // namespace mktitle

#endif

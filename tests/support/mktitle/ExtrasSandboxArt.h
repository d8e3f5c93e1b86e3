#ifndef TESTS_SUPPORT_MKTITLE_EXTRASSANDBOXART_H
#define TESTS_SUPPORT_MKTITLE_EXTRASSANDBOXART_H

#include <string>

namespace mktitle {

// The framework extras' sandbox: its level "Levels/Extras_Sandbox.fun" (ground and
// walls, a ladder, two one-way platforms, a ledge in the "Platform" pool, a hero and
// two guards), the labelled art "SandboxHero" and "SandboxGuard" (idle, walk, jump and
// climb, with sound and state markers, and the hero's "Head" point) and the two short
// sounds its markers play.
bool WriteExtrasSandbox(const std::string& dir, std::string& error);

} // namespace mktitle

#endif

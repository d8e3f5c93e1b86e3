#pragma once
// A player's profile file: <root>/Players/<id>/Profile.txt, lines "grade=N" and
// "badge=N". Unknown or damaged lines are skipped on reading.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace device {

struct Profile {
    int grade = 255;
    std::vector<uint32_t> badges;
};

// Held around a read-change-write of a profile.
std::mutex& ProfileMutex();
std::string ProfilePath(int32_t player);
Profile ReadProfile(int32_t player);
// Written atomically; false when it could not be stored.
bool WriteProfile(int32_t player, const Profile& profile);

}  // namespace device
